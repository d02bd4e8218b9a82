/*
 * Writes foreign-script text in Hangul and hands it on as new words. The origin tree, or failing
 * that a letter-to-sound model, turns the text into sounds joined by blanks, and a second tree
 * turns that string into Hangul. Nothing is kept between calls. Missing data or an empty reading
 * counts as success with nothing written, while an error from the second tree reaches the caller.
 */
#include "languages/korean/origin_words.h"

#include <array>
#include <vector>

#include "frontend/text/token_pattern.h"
#include "languages/korean/latin_words.h"
#include "utilities/utf8.h"

namespace zuv::korean {
namespace {

constexpr size_t kPhonemeToJamoTree = 4;  // tree 5
constexpr size_t kOriginTree = 5;         // tree 6
constexpr size_t kGreekCart = 1, kOtherScriptCart = 2;
constexpr auto kNoLocale = static_cast<_eTypeLanguage>(0);
constexpr int kOriginCartMode = 0;
constexpr size_t kNextTokens = 3;
constexpr uint8_t kForeignTag = 't';

std::string EnglishPhonemes(const CLanguageData& data, const CToken& token, std::string_view text,
                            uint16_t type, bool perCharacter) {
  // With fewer than three tokens after this one, the remaining slots stay empty texts, so the tree
  // is given five features in every case.
  std::array<std::string_view, kNextTokens> next;
  const CToken* after = token.next();
  for (size_t i = 0; i < next.size() && after; ++i, after = after->next()) next[i] = after->text;
  const std::vector<std::string_view> pieces =
      perCharacter ? SplitUtf8Chars(text) : std::vector<std::string_view>{text};
  std::string phonemes;
  for (const std::string_view piece : pieces) {
    const TreeFeature features[] = {perCharacter ? "c" : "e", next[0], next[1], next[2], piece};
    std::string_view leaf;
    std::string reading;
    // An empty leaf is an answer too: the model is then not asked, and the piece is skipped below.
    if (data.decisionTree(kOriginTree).Do(features, leaf) == kResultOk) {
      reading = leaf;
    } else if (type == kGreekType || type == kCyrillicOrDevanagariType) {
      // A letter that the tree does not know is read alone by its script's model.
      const size_t cart = type == kGreekType ? kGreekCart : kOtherScriptCart;
      reading = data.cart(cart).Process(piece, kNoLocale, kOriginCartMode);
    }
    // A piece of another type that the tree does not know also ends here; skipping it keeps double
    // blanks out of the string.
    if (reading.empty()) continue;
    if (!phonemes.empty()) phonemes += ' ';
    phonemes += reading;
  }
  return phonemes;
}

}  // namespace

bool ReadsOriginWords(const CLanguageData& data) {
  return data.decisionTree(kOriginTree).loaded() && data.cart(kGreekCart).IsValid();
}

_eTypeResult OriginWordInHangul(const CLanguageData& data, const CToken& token,
                                std::string_view text, uint16_t type, bool perCharacter,
                                std::string& out) {
  const CDecisionTree& toJamo = data.decisionTree(kPhonemeToJamoTree);
  const bool anyCart = data.cart(kGreekCart).IsValid() || data.cart(kOtherScriptCart).IsValid();
  // This returns success with `out` untouched, so the result alone does not tell whether there was
  // a reading. Either model is enough to pass, whatever the script of the text.
  if (!toJamo.loaded() || !anyCart || !data.decisionTree(kOriginTree).loaded()) return kResultOk;
  const std::string phonemes = EnglishPhonemes(data, token, text, type, perCharacter);
  return phonemes.empty() ? kResultOk : EnglishPhonemesToHangul(toJamo, phonemes, out);
}

_eTypeResult AddOriginWords(CUtterance& utterance, const CLanguageData& data,
                            const _sTypeParameterForAddNewWords& parameters) {
  std::string hangul;
  const bool perCharacter = parameters.kind == G2PKind::Spelled;
  if (const auto result = OriginWordInHangul(data, parameters.firstToken(), parameters.text,
                                             parameters.lidType, perCharacter, hangul)) {
    return result;
  }
  // The whole reading stands for the token it reads.
  const std::vector<uint8_t> sources(hangul.size(),
                                     parameters.sources.empty() ? 0 : parameters.sources.front());
  _sTypeParameterForAddNewWords copy = parameters;
  copy.text = hangul;
  // One source for each byte: a Hangul syllable of three UTF-8 bytes repeats the first source
  // three times.
  copy.sources = sources;
  if (copy.tag == 0) copy.tag = kForeignTag;
  return CTokenPattern::Normalize_AddNewWords(utterance, copy);
}

}  // namespace zuv::korean
