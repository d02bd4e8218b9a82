/*
 * Turns text into phoneme names, either character by character or as one English word. For a word
 * the sources are tried in a fixed order, and the first that answers ends the search.
 */
#include "languages/common/phoneme_names.h"

#include "utilities/utf8.h"

namespace zuv {

std::string SpellNames(const CLanguageData& data, std::string_view text) {
  std::string names;
  for (const std::string_view character : SplitUtf8Chars(text)) {
    names += ConverToPhoneticString(data.phonemeSet(), data.characterReading().Lookup(character));
  }
  return names;
}

std::string G2P_English(const CLanguageData& data, std::string_view text,
                        std::span<const CG2PLexicon* const> lexicons) {
  // The model was trained with this language value for English words.
  constexpr auto kEnglishModel = static_cast<_eTypeLanguage>(0x4000);
  constexpr std::string_view kLastBoundary = " . ";
  // The size is in bytes, so a lone character of several bytes goes on to the lexicons, as does
  // any letter when the reading table is not loaded.
  if (text.size() == 1 && data.characterReading().loaded()) {
    return SpellNames(data, text).append(kLastBoundary);
  }
  for (const CG2PLexicon* lexicon : lexicons) {
    if (!lexicon->loaded()) continue;
    if (const auto found = lexicon->Lookup(text, IG2PLexicon::kGeneralTag)) {
      return ConverToPhoneticString(data.phonemeSet(), *found).append(kLastBoundary);
    }
  }
  std::string names = data.cart(0).Process(text, kEnglishModel, 1);
  // An empty result stays empty, so the caller can tell a word without a reading from a bare
  // boundary.
  return names.empty() ? names : names.append(kLastBoundary);
}

}  // namespace zuv
