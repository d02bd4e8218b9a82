/*
 * Checks where Korean sentences pause, by running a phrase break step by hand over a sentence that
 * the front end has already analysed and printing each word with the number of its break. The
 * first test runs the complete step, exceptions and CRF together, the second the exception tree
 * alone. The last one needs no sentence: it fills in a word's morphemes itself. In the output 0 is
 * no pause, 1 a short and 2 a long one, and 255 marks a word that the exception tree left open.
 */
#include "frontend/pipeline/rows.h"
#include "languages/korean/sound.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

// Each word and the break after it, once `road` has run over the analysed sentence.
template <typename Road>
std::string BreaksAfter(FrontEnd& korean, std::string_view text, Road road) {
  ILanguage& language = korean.language();
  language.InputText(text);
  _eTypeResult result = language.SentenceBreak();
  // Each step runs only if the one before it succeeded, so `road` never sees a half analysed
  // sentence, and the error printed is the first that occurred.
  if (result == kResultOk) result = language.Process();
  if (result == kResultOk) result = road(language.GetUtterance(), language.GetLanguageData());
  std::string breaks;
  for (const CWord& word : language.GetUtterance().words()) {
    breaks += (breaks.empty() ? "" : " ") + word.text() + ":" +
              std::to_string(static_cast<int>(word.breakAfter));
  }
  // The words are already copied into `breaks`, so the sentence can go. This runs after a failure
  // too.
  language.GetLabel().Finalize();
  language.Reset();
  language.CleanText();
  return result == kResultOk ? breaks : "error " + std::to_string(result);
}

TEST(KoreanPhraseBreaks, ExceptionsThenTheCrf) {
  // An empty change list means the locale's own tree and CRF. Rows one and five read the same
  // sentence: without the tree, 학교에 and 친구의 go from 0 to 1, which shows what the exceptions add. A
  // tree has to answer every window, if only with X, which leaves the word to the CRF; with a rule
  // for 의 alone, 집을 finds no answer and the step fails.
  const struct {
    std::string_view why;
    voicekit::LanguageSources changes;
    std::string_view text, breaks;
  } kCases[] = {
      {"a topic pauses and the word after it does not; a genitive never pauses; the CRF pauses "
       "after a noun with a particle; the last word pauses long",
       {},
       "나는 학교에 친구의 집을 봐요",
       "나는:1 학교에:0 친구의:0 집을:1 봐요:2"},
      {"the exception after a topic overrides the CRF",
       {},
       "나는 집을 봐요",
       "나는:1 집을:0 봐요:2"},
      {"a pause that punctuation set stays, even a long one",
       {},
       "집을; 친구의 집을 봐요",
       "집을:2 친구의:0 집을:1 봐요:2"},
      {"the last word pauses long whatever the tree says", {}, "학교의", "학교의:2"},
      {"without the exception tree the CRF decides alone",
       {{"tree.1.txt", ""}},
       "나는 학교에 친구의 집을 봐요",
       "나는:1 학교에:1 친구의:1 집을:1 봐요:2"},
      {"without the CRF", {{"phrase_crf.txt", ""}}, "나는 집을 봐요", "error 14054"},
      {"an exception tree that does not answer every window",
       {{"tree.1.txt", "18=의 -> \"0\"\n"}},
       "친구의 집을 봐요",
       "error 15056"},
      {"a digit that is no break changes nothing",
       {{"tree.1.txt", "18=의 -> \"0\"\n18=을 -> \"7\"\n19=0..255 -> \"X\"\n"}},
       "친구의 집을 봐요",
       "친구의:0 집을:1 봐요:2"},
  };
  for (const auto& c : kCases) {
    FrontEnd korean = Locale("ko_KR", {}, c.changes);
    EXPECT_EQ(BreaksAfter(korean, c.text, korean::PhraseBreakByCrf), c.breaks) << c.why;
  }
}

// The exception tree sees a word's last ten morphemes, right-aligned, then the next two words'. Its
// last rule asks the last question, so that every other rule holds over it.
TEST(KoreanPhraseBreaks, ExceptionWindow) {
  // A morpheme fills two slots, its text and then its tag. Ten morphemes make 20 slots a word, so
  // the last morpheme of the word itself is at 18 and 19, of the next word at 38 and 39, and of
  // the one after at 58 and 59. A leaf of two digits sets two breaks: "21" gives 친구의 2 and 집 1.
  const struct {
    std::string_view why, tree, breaks;
  } kCases[] = {
      {"the next word's last morpheme", "38=집 -> \"1\"\n59=0..255 -> \"X\"\n",
       "친구의:1 집:255 봐요:255"},
      {"the word after that, by its tag", "58=봐요 59=81..81 -> \"1\"\n59=0..255 -> \"X\"\n",
       "친구의:1 집:255 봐요:255"},
      {"the morpheme before the last", "16=친구 17=81 -> \"21\"\n59=0..255 -> \"X\"\n",
       "친구의:2 집:1 봐요:255"},
      {"slots before the first morpheme are empty with tag 0",
       "14=\"\" 15=0 18=집 -> \"2\"\n59=0..255 -> \"X\"\n", "친구의:255 집:2 봐요:255"},
      {"past the sentence too", "38=\"\" 39=0 -> \"1\"\n59=0..255 -> \"X\"\n",
       "친구의:255 집:255 봐요:1"},
  };
  for (const auto& c : kCases) {
    FrontEnd korean = Locale("ko_KR", {}, {{"tree.1.txt", std::string(c.tree)}});
    // Tree 1 is the tree.1.txt replaced above. No CRF runs here, so a word answered with X keeps
    // 255.
    const auto exceptions = [](CUtterance& utterance, const CLanguageData& data) {
      return korean::PhraseBreakExceptions(utterance, data.decisionTree(1));
    };
    EXPECT_EQ(BreaksAfter(korean, "친구의 집 봐요", exceptions), c.breaks) << c.why;
  }
}

TEST(KoreanPhraseBreaks, OnlyTheLastTenMorphemes) {
  // The first slot holds the third of twelve morphemes, c with tag 18.
  FrontEnd korean =
      Locale("ko_KR", {}, {{"tree.1.txt", "0=c 1=18..18 -> \"1\"\n59=0..255 -> \"X\"\n"}});
  CUtterance utterance;
  CWord& word = utterance.AddWord("abcdefghijkl");
  for (uint8_t i = 0; i < 12; ++i) {
    // The tag grows with the position, so it identifies the morpheme: c is at index 2 and has tag
    // 16 + 2 = 18. With a and b outside the window, c lands in slots 0 and 1.
    word.morphemes.push_back({.offset = i, .size = 1, .tag = static_cast<uint8_t>(16 + i)});
  }
  // Starting undecided means that a short break afterwards can only have come from the tree.
  word.breakAfter = Break::Undecided;
  ASSERT_EQ(
      korean::PhraseBreakExceptions(utterance, korean.language().GetLanguageData().decisionTree(1)),
      kResultOk);
  EXPECT_EQ(word.breakAfter, Break::Short);
}

}  // namespace
}  // namespace zuv::test
