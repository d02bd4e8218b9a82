// A parametric voice handed over as descriptors, with its cfg, trees and questions in one archive
// whose records may say wrong sizes; the large files come whole. It then speaks.
// Input: a byte of record sizes, then the cfg, the trees and the questions.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"

namespace zuv::fuzz {
namespace {

constexpr std::string_view kFiller = "filler!";
constexpr _eTypeVoiceFile kArchived[] = {kVoiceFileConfig, kVoiceFileTrees, kVoiceFileQuestions};

// Two bits for each archived record: its size as it is, none (to the end), one less or far more.
uint64_t DeclaredSize(uint8_t sizes, size_t record, uint64_t size) {
  switch ((sizes >> (2 * record)) & 3) {
    case 0:
      return size;
    case 1:
      return 0;
    case 2:
      return size > 0 ? size - 1 : 0;
    default:
      return size + (uint64_t{1} << 40);
  }
}

class VoiceDescriptors final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    std::vector<std::string> files;
    for (const char* extension : {".cfg", ".dt", ".qs"}) {
      files.emplace_back(AsText(voicekit::LoadBytes(stem_ + extension)));
    }
    return {JoinParts({std::string(1, '\0'), files[0], files[1], files[2]})};
  }

  bool Run(ByteSpan input) override {
    const std::vector<std::string> parts = SplitParts(input, 1 + std::size(kArchived));
    const uint8_t sizes = parts[0].empty() ? 0 : parts[0][0];
    voicekit::ByteWriter archive;
    std::vector<_VoiceDataFdInfo> records;
    for (size_t i = 0; i < std::size(kArchived); ++i) {
      const uint64_t offset = archive.text(kFiller).size();
      archive.text(parts[1 + i]);
      records.push_back({0, kArchived[i], 0, offset, DeclaredSize(sizes, i, parts[1 + i].size())});
    }
    const std::string archivePath = root_.write("archive", archive.data());
    const int descriptor = open(archivePath.c_str(), O_RDONLY);
    for (_VoiceDataFdInfo& record : records) record.descriptor = descriptor;
    records.push_back(WholeFile(kVoiceFileModel, stem_ + ".am"));
    records.push_back(WholeFile(kVoiceFileLanguageData, test::VoiceRoot() + "/zuv_en_US.lng"));

    const bool started = engine_.SetVoice(kModePlain, "en", "US", "f", 0, nullptr, records.data(),
                                          static_cast<int>(records.size())) == kResultOk &&
                         engine_.Initialize() == kResultOk;
    const bool spoke = started && SpeakByCallback(engine_, "Read it all. Now!");
    engine_.Finalize();
    // The engine closes those that it took; nothing has opened another since.
    for (const _VoiceDataFdInfo& record : records) {
      if (fcntl(record.descriptor, F_GETFD) != -1) close(record.descriptor);
    }
    return spoke;
  }

 private:
  static _VoiceDataFdInfo WholeFile(_eTypeVoiceFile kind, const std::string& path) {
    return {0, kind, open(path.c_str(), O_RDONLY), 0, std::filesystem::file_size(path)};
  }

  const std::string stem_ = test::VoiceRoot() + "/zuv_en_US_f00";
  IEngine engine_;
};

const Registered<VoiceDescriptors> registered("voice_descriptors");

}  // namespace
}  // namespace zuv::fuzz
