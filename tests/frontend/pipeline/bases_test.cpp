// The two European base classes, each under a language that adds almost nothing.
#include "frontend/pipeline/bases/european_language.h"
#include "frontend/pipeline/bases/stress_language.h"
#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::test {
namespace {

constexpr PhonemeId kGlide = 0x4001;

// Each letter is its own phoneme, except that e is a stressed a, o a less stressed one, and y has
// both stresses.
Bytes LetterData() {
  // e, o and y print as "a" and differ from 0x8001 in their stress bits alone, so stress has to
  // show in the marks and not in the name. The entries in spelling.txt are what a word falls back
  // on when it cannot be pronounced: k is read "k a" and t "t i".
  return voicekit::CompileLanguage({
      {"phones.txt",
       "0x8001 a\n 0x9001 a e\n 0xA001 a o\n 0xB001 a y\n 0x8002 i\n 0x9002 i1\n"
       "0x4001 j\n 0x4002 k\n 0x4003 s\n 0x4004 t"},
      {"tags.txt", "1 ANY NOUN"},
      {"letters.txt", "a a\n e e\n o o\n y y\n i i\n j j\n k k\n s s\n t t"},
      {"spelling.txt", "k k a\n s a s\n t t i"},
      {"lexicon.txt", "st s t"},
      {"word_lexicon.txt", "ts/NOUN t s\n ki k i1"},
      {"patterns.txt", "include common/basic_patterns.txt"},
  });
}

// 0x9001 is thus the vowel 0x8001 with primary stress, 0xA001 the same vowel with secondary
// stress, and 0xB001 has both bits.
constexpr PhonemeClasses kClasses{
    .vowel = 0x8000, .consonant = 0x4000, .primaryStress = 0x1000, .secondaryStress = 0x2000};

class StressLanguage : public CLanguageDependent_1 {
 public:
  using CLanguageDependent_1::CLanguageDependent_1;
  void _SetPhonemeInfo() override { SetPhonemeClasses(kClasses); }
  // In "akja" this makes the k move on together with the j; without it the k would stay in the
  // first syllable, as it does in "akstas".
  bool bYod(PhonemeId id) const override { return id == kGlide; }
};

TEST(StressLanguage, BuildsSyllablesAroundNuclei) {
  FrontEnd language(Only<StressLanguage>, kLanguageNlNl, LetterData());
  // "st" and "ts" are accepted without a vowel because a lexicon lists them. "kt" is in neither
  // lexicon, so its letters are spelled out and bring their own vowels.
  ExpectRows(language, Stage::Syllables,
             {
                 {"one consonant or none goes on", "kata ai", "k a . t a | a . i"},
                 {"the first of several stays", "asta akstas", "a s . t a | a k . s t a s"},
                 {"unless the glide follows", "akja", "a . k j a"},
                 {"stress moves out of the id", "ketota", "'k a . ,t a . t a"},
                 {"secondary stress wins, and leaves the other bit", "ky", ",k a"},
                 {"a known word needs no vowel", "st ts", "s t | t s"},
                 {"an unknown one is spelled", "kt", "k a . t i"},
             });
  // The phonetic string has no stress digits, although the syllables of the same word carry two
  // stress marks.
  EXPECT_EQ(language.Print(Stage::Phonetic, "ketota"), "k a t a t a .");
  // The zeros after "A:" are those of the stress labels; the default labels have x there for an
  // opening pause.
  EXPECT_TRUE(language.Print(Stage::Queue, "e").starts_with("x^x-pau+a=x@x_x/A:0_0_0/"));
}

// The using-declarations make these members of the base public, so that the last test can call
// them directly.
class European : public CLanguageDependentEU {
 public:
  using CLanguageDependentEU::CLanguageDependentEU;
  using CLanguageDependentEU::getPoSTagString;
  using CLanguageDependentEU::GetStressedPhoneme;
  using CLanguageDependentEU::hasMainPoSTag;
  using CLanguageDependentEU::hasPoSTagAttr;
  using CLanguageDependentEU::isWHQuestion;
  using CLanguageDependentEU::tagStrings_;

  void _SetPhonemeInfo() override { SetPhonemeClasses(kClasses); }
  // Matches "ki" at the start or after a comma and a blank, with any number of "et " before it,
  // and wants a blank or "?" after it.
  const char* getWhQuestionRegexString() const override { return R"((^|\,\s)(et\s)*ki(\s|\?))"; }
  // The blanks on both sides keep an "i" inside a word from counting.
  bool isAltQuestion(std::string_view text) const override { return text.find(" i ") != text.npos; }
  std::string_view getAltConjunction() const override { return "i"; }

  FullStop CheckRegexBreak(std::string_view before, std::string_view after) override {
    // Asked first, so "Next" after a mark ends the sentence even where the text before it ends in
    // "No 1".
    if (after.starts_with("Next")) return FullStop::EndsSentence;
    return before.ends_with("No 1") ? FullStop::Continues : FullStop::Undecided;
  }
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t at) override {
    // The position is that of the dot, so the text before it ends in the abbreviation itself.
    return !text.substr(0, at).ends_with("Dr");
  }
};

TEST(EuropeanLanguage, BreaksSentences) {
  FrontEnd language(Only<European>, kLanguageFrFr, LetterData());
  // Ten words, followed in the table by a comma and 60 more. That is 70, past the limit of 64, and
  // the break falls at the comma and not after word 64.
  const std::string ten = Repeat("a ", 9) + "a";
  // The row with 65 words has two blanks after each, so it shows that words are counted and not
  // characters. A single word of 258 letters is cut after 256. A mark followed directly by a plain
  // letter does not end a sentence, but "?" before "é" does. Invalid UTF-8 gives an error instead
  // of sentences.
  ExpectRows(
      language, Stage::Sentences,
      {
          {"an ellipsis belongs to neither side", "  ...Wait... then… go", "Wait || then || go"},
          {"two dots", "So.. then", "So. || . then"},
          {"the class judges words", "Dr. X came. «So». Yes", "Dr. X came. || «So». || Yes"},
          {"numbers", "It is 3.14 or 5. Then", "It is 3.14 or 5. || Then"},
          {"brackets", "(see a). Then (b).c", "(see a). || Then (b).c"},
          {"the class's patterns come first", "No 1. is it.Next", "No 1. is it. || Next"},
          {"marks inside a word", "Hello!World! Yes?é", "Hello!World! || Yes? || é"},
          {"a line end, but no tab", "a\tb\nc", "a\tb || c"},
          {"64 words", Repeat("a  ", 65), Repeat("a  ", 63) + "a || a"},
          {"or the last comma before them", ten + "，" + Repeat(" b", 60),
           ten + "， || b" + Repeat(" b", 59)},
          {"a very long word", Repeat("a", 258), Repeat("a", 256) + " || aa"},
          {"invalid UTF-8", "a\xFF", "error 12106"},
      });
}

TEST(EuropeanLanguage, MarksTheKindOfQuestion) {
  FrontEnd language(Only<European>, kLanguageFrFr, LetterData(), {{"_synthesis_type", "UC_M"}});
  // " i " makes this an alternative question, which is typed "whquestion" as well. The word before
  // the conjunction is typed "question" and gets a comma. y has both stresses and is written a12.
  EXPECT_EQ(language.Print(Stage::Queue, "ke i ky?"), R"(<s type="whquestion">
 <div text="ke" POS="ANY" type="question">
  <phoneme alias="k|a1|," alphabet="custom">ke</phoneme>
 </div>
 <div text="i" POS="ANY">
  <phoneme alias="i|" alphabet="custom">i</phoneme>
 </div>
 <div text="ky" POS="ANY">
  <phoneme alias="k|a12|?" alphabet="custom">ky</phoneme>
 </div>
</s>
)");
  // "sa ki?" stays a plain question because its "ki" neither starts the text nor follows a comma.
  // The last two rows show that the pattern has no say without a question mark, and the first that
  // capitals do not matter.
  const std::pair<const char*, const char*> kTypes[] = {{"Ki?", "whquestion"},
                                                        {"sa, et ki a?", "whquestion"},
                                                        {"sa ki?", "question"},
                                                        {"ki a.", "affirmative"},
                                                        {"ki a!", "exclamation"}};
  for (const auto& [text, type] : kTypes) {
    const std::string markup = language.Print(Stage::Queue, text);
    EXPECT_EQ(markup.substr(0, markup.find('\n')), "<s type=\"" + std::string(type) + "\">")
        << text;
  }
}

TEST(EuropeanLanguage, AnswersAboutTagsAndStress) {
  FrontEnd frontEnd(Only<European>, kLanguageFrFr, LetterData());
  CUtterance& utterance = frontEnd.language().GetUtterance();
  // Works on the utterance and data of the front end, so words added to that utterance are the
  // ones this object is asked about.
  European language({frontEnd.language(), utterance, frontEnd.language().GetLanguageData()});
  CWord& tagged = utterance.AddWord("a");
  const CWord& untagged = utterance.AddWord("b");
  // One entry for two words: the first word gets it, and the second is left without a tag.
  language.tagStrings_ = {"NOUN:masc:sing"};

  EXPECT_TRUE(language.hasMainPoSTag(&tagged, "NOUN"));
  // Parts between colons are compared whole, so "NO" does not match "NOUN", and the main tag does
  // not count as an attribute.
  EXPECT_FALSE(language.hasMainPoSTag(&tagged, "NO"));
  EXPECT_TRUE(language.hasPoSTagAttr(&tagged, "sing"));
  EXPECT_FALSE(language.hasPoSTagAttr(&tagged, "NOUN"));
  EXPECT_FALSE(language.hasMainPoSTag(&untagged, "NOUN"));
  EXPECT_EQ(language.getPoSTagString(tagged.prev()), "");

  // 0x8002 with the primary stress bit 0x1000 is 0x9002, and removing the stress leads back. A
  // phoneme that is no vowel gives 0.
  EXPECT_EQ(language.GetStressedPhoneme(utterance.AddPhone(tagged, 0x8002), true), 0x9002);
  EXPECT_EQ(language.GetStressedPhoneme(utterance.AddPhone(tagged, 0x9002), false), 0x8002);
  EXPECT_EQ(language.GetStressedPhoneme(utterance.AddPhone(tagged, kGlide), true), 0);

  // The repeated group has to match 30,000 times here, which would exhaust the stack of a matcher
  // that recurses for each repetition.
  EXPECT_TRUE(language.isWHQuestion(Repeat("et ", 30000) + "ki?")) << "needs no deep stack";
}

}  // namespace
}  // namespace zuv::test
