// Greek. Its question mark is ";", and the spelling shows the stress of all but the shortest words.
#include "frontend/pipeline/bases/stress.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "frontend/pipeline/sentence_rules.h"
#include "languages/common/described_language.h"
#include "languages/factory.h"
#include "utilities/ascii.h"
#include "utilities/folding.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// Without a yod, since the first of two consonants stays with its vowel even before the glide.
constexpr LanguageDescription kGreek{.lexerMode = kLexerBasicLatin | kLexerGreekWords,
                                     .classes = kOneStressClasses,
                                     .vowelLetters = U"αεηιοωυάέήίόώύϊϋΐΰ"};

constexpr std::string_view kUnstressedWords[] = {
    "αχ",   "αν",  "ας",  "γι",   "για",  "δε",   "δεν",  "εκ",   "εξ",   "εν",    "θα",   "και",
    "κει",  "κι",  "μα",  "μας",  "με",   "μην",  "μου",  "μπες", "να",   "ντε",   "πως",  "που",
    "προς", "σας", "σε",  "σου",  "στην", "στον", "την",  "τις",  "του",  "τους",  "ζω",   "ως",
    "η",    "ο",   "οι",  "της",  "τον",  "στις", "ωτο",  "το",   "τα",   "αλλ",   "αμ",   "αντ",
    "απ",   "αφ",  "γαρ", "δα",   "δι",   "δια",  "εις",  "επ",   "επι",  "εφ",    "κατ",  "κυρ",
    "μετ",  "παρ", "πια", "πριν", "στα",  "στη",  "στης", "στο",  "στου", "στους", "στων", "τη",
    "τοις", "τω",  "των", "υπ",   "υφ",   "χει"};

class CGreek final : public CDescribedLanguage {
 public:
  explicit CGreek(const LanguageContext& context) : CDescribedLanguage(context, kGreek) {}

  // The limits are the default ones, whatever the voice's properties say.
  _eTypeResult Sentence_End(std::string_view text, size_t& length) override {
    return FindSentenceEnd(text, *this, SentenceLimits{}, length, Semicolon::Asks);
  }

  _eTypeResult Sentence_Type(_eTypeSentence& type, std::string_view sentence) override {
    type = FindSentenceType(sentence, Semicolon::Asks);
    return kResultOk;
  }

  // Before a small letter or a digit the full stop is that of an abbreviation: "π.χ. το".
  bool UtteranceBreak_WhetherToBreak_DOT_SPACE(std::string_view text, size_t offset) override {
    const size_t afterSpace = offset + 2;
    const Utf8Char next =
        afterSpace < text.size() ? DecodeUtf8(text.substr(afterSpace)) : Utf8Char{};
    if (!next) return false;
    if (FoldChar(next.codePoint) != next.codePoint) return true;
    return next.size == 1 && !IsAsciiAlnum(next.codePoint);
  }

  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                     size_t offset) override {
    return UtteranceBreak_WhetherToBreak_DOT_SPACE(text, offset);
  }

 private:
  // A word of one syllable is written without an accent, stressed or not.
  void AssignStress() override {
    for (CWord& word : utterance().words()) {
      if (word.syllables().size() != 1 || IsInMainLexicon(word)) continue;
      const bool weak = bArrayMemberCaseInsensitive(word.text(), kUnstressedWords);
      SetStress(*word.syllables().first(), weak ? kUnstressed : kPrimaryStress);
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(el_GR, CGreek)
