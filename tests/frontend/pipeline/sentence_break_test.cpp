/*
 * Checks where a text is cut into sentences, printed with two bars between them. The fixture has
 * no language data, so it shows the default rules alone: punctuation, the limits on length, the
 * switch that turns breaking off, and SSML. The later tests put in classes that answer single
 * questions about a dot or a space, or that replace the break completely.
 */
#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/sentence_rules.h"
#include "frontend/pipeline/toy_language.h"
#include "zuv/switches.h"

namespace zuv::test {
namespace {

// A front end that was never initialised breaks by the default rules.
class SentenceBreak : public testing::Test {
 protected:
  void Expect(std::initializer_list<Row> rows) { ExpectRows(language_, Stage::Sentences, rows); }

  CLabel labels_;
  ILanguage language_{nullptr, nullptr, labels_};
};

// Blanks, commas and end marks left over after a cut are not carried into the next sentence, so a
// text of nothing else gives no sentence at all. An error does not take back what came before it:
// "Hi!" is still delivered ahead of the invalid byte.
TEST_F(SentenceBreak, Punctuation) {
  Expect({
      {"a mark before a blank ends", "Hi! x? y", "Hi! || x? || y"},
      {"a mark inside a word does not", "x?y z", "x?y z"},
      {"a closing mark goes to the next sentence", "a?) b", "a? || ) b"},
      {"full-width marks count as plain ones", "a！　b", "a！ || b"},
      {"only the language can judge a dot after letters", "Hello world. It", "Hello world. It"},
      {"a dot after a number ends unless one follows", "1. a 1. 2 b", "1. || a 1. 2 b"},
      {"dots that always end", "가. (a). b'. c", "가. || (a). || b'. || c"},
      {"ellipses are dropped", "A... b…c。d", "A || b || c || d"},
      {"two dots are no ellipsis", "..5", "..5"},
      {"an inverted mark begins a sentence", "a ¿b? ¡c! d", "a || ¿b? || ¡c! || d"},
      {"a line feed and a danda end, a tab does not", "a\tb\nc।d", "a\tb || c। || d"},
      {"nothing but marks", " ,!? \n", ""},
      {"invalid UTF-8", "Hi! there \xFF", "Hi! || error 12106"},
      {"the text ends at a NUL", std::string("a\0b", 3), "a"},
      {"the engine's markup is one sentence", "<s><div><phoneme>a! b</phoneme></div></s>",
       "<s><div><phoneme>a! b</phoneme></div></s>"},
  });
}

// Length is counted in characters, not bytes: 256 of the two-byte é fit. In the last row the text
// is too long, so it is cut at the comma; "c" and the 256 d are still too long together and part
// at the blank, and the d alone fit exactly.
TEST_F(SentenceBreak, Limits) {
  const std::string words = Repeat("a ", 127) + "a";
  Expect({
      {"128 words", words, words},
      {"129 words", words + " b", words + " || b"},
      {"a long word is cut", Repeat("é", 300), Repeat("é", 256) + " || " + Repeat("é", 44)},
      {"rather at a comma", "ab, c " + Repeat("d", 256), "ab, || c || " + Repeat("d", 256)},
  });
  language_.options().limits = {.words = 3, .characters = 10};
  // "abcd efgh" takes nine of the ten characters, so "ijkl" cannot be finished and moves on whole.
  Expect({
      {"a run of blanks counts once", "a  b\t\tc  d", "a  b\t\tc || d"},
      {"an unfinished word moves on", "abcd efgh ijkl", "abcd efgh || ijkl"},
  });
}

TEST_F(SentenceBreak, TheSwitchTakesAllThatIsLeft) {
  gOption_bDoNotILanguageUtteranceBreak = 1;
  Expect({{"only the begin rule holds", ", Hi! You", "Hi! You"}});
  // The switch is global and would stay on for the tests that run after this one.
  gOption_bDoNotILanguageUtteranceBreak = 0;
}

// Tags that merely surround a sentence are dropped, but an opening tag with its own reading, such
// as ph or an alias, is kept even if the text behind it starts with skipped blanks or marks.
// Inside such a phoneme neither "!" nor a line feed cuts, and the cut waits for the end of the
// element.
TEST_F(SentenceBreak, Ssml) {
  Expect({
      {"tags around a sentence are left", Speak("<prosody rate=\"slow\">Hi</prosody>"), "Hi"},
      {"tags inside stay", Speak("a <emphasis>b! c</emphasis> d"),
       "a <emphasis>b! || c</emphasis> d"},
      {"the rules look past tags", Speak("<emphasis>a!</emphasis> b"), "a! || b"},
      {"structure ends sentences", Speak("<p> <s>a</s> <s>b</s></p>c<audio/>d<voice>e</voice>"),
       "a || b || c || d || e"},
      {"a break directly after belongs before", Speak("a\n<break/>b"), "a\n<break/> || b"},
      {"at the end too", Speak("<s>a<break/></s>b"), "a<break/> || b"},
      {"a break after a blank begins", Speak("a! <break/>b"), "a! || <break/>b"},
      {"breaks alone", Speak("<break/> <break/>"), "<break/> || <break/>"},
      {"a break among skipped marks is kept", Speak("a! <break/>, b"), "a! || <break/>, b"},
      {"skipped text with an alias is kept", Speak("<sub alias=\"what\">?</sub>"),
       "<sub alias=\"what\">?"},
      {"a skip does not shorten the sentence", Speak("<phoneme ph=\"a\">  abc</phoneme>"),
       "<phoneme ph=\"a\">  abc"},
      {"given phonemes are not said twice", Speak("<phoneme ph=\"a\">b!\nc</phoneme> d"),
       "<phoneme ph=\"a\">b!\nc || d"},
      {"say-as", Speak("<say-as>1</say-as><s><say-as> 2</say-as></s>"), "<say-as>1 || 2"},
      {"nothing to say", Speak(" <p></p> "), ""},
  });
}

TEST_F(SentenceBreak, TheTypeIgnoresTags) {
  // The only "!" is in an attribute; taken from the raw text, the type would be an exclamation.
  const std::string text = Speak("a<sub alias=\"!\">b</sub>");
  language_.InputText(text);
  ASSERT_EQ(language_.SentenceBreak(), kResultOk);
  EXPECT_EQ(language_.GetUtterance().sentence().type, _eTypeSentence::Statement);
}

TEST(SentenceType, TheLastMarkDecides) {
  using enum _eTypeSentence;
  // A plain dot does not count as a mark, so "Is it? Yes." stays a question, while 。 does count
  // and makes a statement. "ā" ends in the same byte, 0x81, as the full-width ！, so marks have to
  // be compared as whole characters.
  const std::pair<std::string_view, _eTypeSentence> cases[] = {
      {"Is it? Yes.", Question}, {"¿Sí", Question}, {"Why? Wow！", Exclamation},
      {"a? Good。", Statement},  {"ā", Statement},  {"", Statement},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(FindSentenceType(text), type) << text;
}

struct EndsAtLatinDots : CLanguageDependent {
  using CLanguageDependent::CLanguageDependent;
  // The text begins at the current sentence and the dot is an offset into it. That is why "Dr" is
  // recognised after "One." has been cut off.
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t dot) override {
    return text.substr(0, dot) != "Dr";
  }
  bool UtteranceBreak_WhetherToBreak_HANGUL_SPACE(std::string_view text, size_t space) override {
    return text.substr(0, space).ends_with("다");
  }
};

TEST(SentenceHooks, TheClassJudgesDotsAndSpaces) {
  FrontEnd toy(Only<EndsAtLatinDots>, kLanguageEnUs, ToyData());
  ExpectRows(toy, Stage::Sentences,
             {{"offsets count from the sentence", "One. Dr. No. #. x", "One. || Dr. No. || #. x"},
              {"after Hangul", "가 간다 나", "가 간다 || 나"},
              {"in SSML too", Speak("One<emphasis>.</emphasis> Two"), "One<emphasis>. || Two"}});
}

struct TakesFourBytes : CLanguageDependent {
  using CLanguageDependent::CLanguageDependent;
  // On "#mama#    #no" this takes "mama", then four blanks, which give no sentence, and then asks
  // for four bytes where only "no" is left. The extent past the end still yields "no".
  _eTypeResult UtteranceBreak(std::string_view, SentenceExtent& sentence) override {
    sentence = {.begin = 1, .length = 4};
    return kResultOk;
  }
};

TEST(SentenceHooks, AClassOwnBreakKeepsOriginsAndLosesNoText) {
  FrontEnd toy(Only<TakesFourBytes>, kLanguageEnUs, ToyData());
  ExpectRows(toy, Stage::Origins,
             {{"with a blank sentence between", "#mama#    #no", "mama=mama || no=no"}});
}

}  // namespace
}  // namespace zuv::test
