// A language file (.lang) of the port engine, whose entries are then read. Input: the file.
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "port/database/language_file.h"
#include "voicekit/unit_selection/language_file_writer.h"

namespace zuv::fuzz {
namespace {

class PortLanguage final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    return {voicekit::WriteLanguageFile(AsBytes("key"), {{{1, 2, 3}}, {{4, 5, 6, 7}, true}, {}})};
  }

  // Below getLangFileData, which keeps the first file of each name for good.
  bool Run(ByteSpan input) override {
    bool anyEntry = false;
    for (size_t index = 0; index <= UINT8_MAX; ++index) {
      const auto entry = port::ReadLanguageFileEntry(input, index);
      if (entry) Touch(AsText(*entry));
      anyEntry |= entry.has_value();
    }
    return anyEntry;
  }
};

const Registered<PortLanguage> registered("port_language");

}  // namespace
}  // namespace zuv::fuzz
