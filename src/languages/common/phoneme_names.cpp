#include "languages/common/phoneme_names.h"

#include "utilities/utf8.h"

namespace zuv {

std::string SpellNames(const CLanguageData& data, std::string_view text) {
  std::string names;
  for (const std::string_view character : SplitUtf8Chars(text)) {
    names += NamesOf(data.phonemeSet(), data.characterReading().Lookup(character));
  }
  return names;
}

}  // namespace zuv
