/*
 * Runs whole texts through a front end with toy data and compares the printed stages, from tokens
 * to the label queue or XML. Properties and toy parts decide how each front end is set up, and
 * some tests also replace steps by a derived class or listen for notations. Where the queue has to
 * be inspected directly, a test makes the calls for a sentence itself. The last test switches
 * global debug dumps on and has to switch them off again.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "zuv/switches.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

// The result is built directly in the caller's variable. That matters because the language inside
// is given the addresses of its sibling members, which a move would leave behind.
FrontEnd Toy(const voicekit::Properties& properties = {}, const ToyParts& parts = {}) {
  return FrontEnd(Only<CLanguageDependent>, kLanguageEnUs, ToyData(parts), properties);
}

const voicekit::Properties kPortVoice{{"_synthesis_type", "UC_M"}};

TEST(Pipeline, EveryStageOfPlainTextAndOfTheSameInSsml) {
  FrontEnd toy = Toy();
  // Both texts must print alike at each stage checked. The second starts with a UTF-8 byte order
  // mark, which must leave no token or shift any origin.
  for (const std::string& text :
       {std::string("Mama, 1 no? no"),
        "\xEF\xBB\xBF" + Speak("<p>Mama, <emphasis>1</emphasis> no? no</p>")}) {
    EXPECT_EQ(toy.Print(Stage::Tokens, text),
              "T_LATIN(Mama) T_COMMA T_NUMBER(1) T_LATIN(no) T_QUESTION_MARK || T_LATIN(no)");
    EXPECT_EQ(toy.Print(Stage::Origins, text), "Mama=Mama one=1 no=no || no=no");
    EXPECT_EQ(toy.Print(Stage::Phones, text), "m a1 m a , | w a1 n | n o1 || n o1");
    EXPECT_EQ(toy.Print(Stage::Syllables, text), "'m a1 . m a | 'w a1 n | 'n o1 || 'n o1");
    EXPECT_EQ(toy.Print(Stage::Phrases, text), "[Mama:1] [one no] || [no]");
    EXPECT_EQ(toy.Print(Stage::Phonetic, text), "m a1 m a , _ w a1 n _ n o1 ? || n o1 .");
  }
}

TEST(Pipeline, DefaultLabels) {
  // Everything after the five phoneme names is the same for the pauses at either end, as no
  // syllable, word or phrase describes them.
  const std::string pause =
      "@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:x+x+x/D:x_x/E:x+x@x+x&x+x#x+x/F:x_x/G:x_x"
      "/H:x=x@x=x|x/I:x=x/J:x+x-x\n";
  const std::string syllable =
      "/A:0_0_0/B:1-0-2@1-1&1-1#1-1$1-1!0-0;0-0|o1/C:0+0+0/D:0_0/E:N+1@1+1&1+1#0+0/F:0_0/G:0_0"
      "/H:1=1@1=1|Q/I:0=0/J:1+1-1\n";
  // Four labels: pause, n, o1, pause. Each names its phoneme with two neighbours on either side
  // and x where there is none, and "1_2" and "2_1" give its place in the syllable from both ends.
  EXPECT_EQ(Toy().Print(Stage::Queue, "no?"), "x^x-pau+n=o1" + pause + "x^pau-n+o1=pau@1_2" +
                                                  syllable + "pau^n-o1+pau=x@2_1" + syllable +
                                                  "n^o1-pau+x=x" + pause);
}

TEST(Pipeline, LabelsInTheVoicesFormatAlsoFromASharer) {
  FrontEnd toy = Toy({{"label-format", "(P_curr.identity)%(U.#W)"}});
  // The format asks for the phoneme and the number of words, which is 2 here. The pauses print x
  // for the latter.
  const std::string expected = "pau%x\nn%2\no1%2\nn%2\no1%2\npau%x\n";
  EXPECT_EQ(toy.Print(Stage::Queue, "no no"), expected);

  CLabel labels;
  // The sharer has its own queue and is given no properties, so it has to take the label format
  // from the language it shares with.
  ILanguage sharer(toy.language(), labels);
  EXPECT_EQ(PrintText(sharer, Stage::Queue, "no no"), expected);
}

TEST(Pipeline, XmlForAPortVoice) {
  FrontEnd toy = Toy(kPortVoice);
  const std::string markup =
      "<s>\n"
      " <div text=\"no\" sil_duration=\"300\">\n"
      "  <phoneme alias=\"n|o1|,\" alphabet=\"custom\">no</phoneme>\n"
      " </div>\n"
      " <div text=\"mama\" rate=\"75\" volume=\"100\">\n"
      "  <phoneme alias=\"m|a1|m|a|!\" alphabet=\"custom\">mama</phoneme>\n"
      " </div>\n"
      "</s>\n";
  // The break becomes the silence of the part before it, and the slow rate becomes 75 on a part of
  // its own. The second row feeds the expected markup back in and must get it unchanged.
  ExpectRows(toy, Stage::Queue,
             {
                 {"from SSML",
                  Speak("no<break time=\"300ms\"/><prosody rate=\"slow\">mama</prosody>!"), markup},
                 {"the markup itself passes untouched", " " + markup, " " + markup},
             });
}

TEST(Pipeline, XmlCarriesTheFirstWordsEmotionAndSpeaker) {
  voicekit::Properties properties = kPortVoice;
  properties.insert({{"emotion_index_normal", "4"},
                     {"emotion_index_happy", "7"},
                     {"multispeaker_2", "ann:bo"},
                     {"multispeaker_5", "bo"}});
  FrontEnd toy = Toy(properties);
  // "bo" is listed under 2 and 5, and 2 is expected. "17" is no listed name but a whole number, so
  // it is the index itself, while "1b" is neither and gives none. "calm" has no index and falls
  // back to the 4 of normal.
  const struct {
    std::string emotion, voice;
    std::optional<int> emotionIndex, speakerIndex;
  } cases[] = {{"happy", "bo", 7, 2}, {"calm", "17", 4, 17}, {"calm", "1b", 4, {}}};
  for (const auto& [emotion, voice, emotionIndex, speakerIndex] : cases) {
    const std::string text =
        Speak("<voice name=\"" + voice + "\"><express-as emotion=\"" + emotion + "\">no");
    // The steps are made by hand because PrintText clears the queue before it returns. Clearing it
    // here keeps the items of the previous case out of at(0).
    toy.labels().Finalize();
    toy.language().InputText(text);
    toy.language().SentenceBreak();
    ASSERT_EQ(toy.language().Process(), kResultOk);
    EXPECT_EQ(toy.labels().items().at(0).style.emotion, emotionIndex);
    EXPECT_EQ(toy.labels().items().at(0).style.speaker, speakerIndex);
    EXPECT_EQ(toy.labels().durations().size(), 3u);
  }
}

TEST(Pipeline, TheRewriterChangesTheSentence) {
  FrontEnd toy = Toy({}, {.rewriter = true});
  // The toy rewriter turns "&" into two words and removes "~". A sentence left with only blanks
  // still prints as an empty entry, while one left with nothing at all is an error.
  ExpectRows(toy, Stage::Phonetic,
             {
                 {"longer, and the type stays", "&?", "n o1 _ n o1 ?"},
                 {"shorter", "ma~ma", "m a1 m a ."},
                 {"to blanks, which drops the sentence", "~ ~\nno", " || n o1 ."},
                 {"to nothing", "~", "error 12107"},
                 {"without a transition", "^", "error 15015"},
                 {"SSML still applies after it", Speak("& <sub alias=\"mama\">x</sub>"),
                  "n o1 _ n o1 _ m a1 m a ."},
             });
  // Both words point to the single "&" they came from, although the rewritten sentence is longer
  // than the input.
  ExpectRows(toy, Stage::Origins, {{"origins stay inside the input", "&", "no=& no="}});
}

TEST(Pipeline, WithoutPatternsEachTokenIsAWord) {
  // A word without phonemes prints as "-", so only one of the seven words here has a
  // pronunciation.
  EXPECT_EQ(Toy({}, {.patterns = false}).Print(Stage::Phones, "no"),
            "- | - | - | n o1 | - | - | -");
}

struct Meddler : CLanguageDependent {
  using CLanguageDependent::CLanguageDependent;
  _eTypeResult PostNormalize() override {
    // An error here fails a sentence of exactly two words. For others, kResultNotHandled lets the
    // pipeline go on.
    return utterance().words().size() == 2 ? kResultNoTaggingTree : kResultNotHandled;
  }
  // Reporting success without doing anything takes the place of the built-in step, so no phrases
  // are made.
  _eTypeResult PhraseBreak() override { return kResultOk; }
  _eTypeResult GenerateLabel() override { return labels().Add("own"); }
  _eTypeResult PostGenerateLabel() override { return labels().Add("post"); }
};

TEST(Pipeline, AClassReplacesOrFailsSteps) {
  FrontEnd toy(Only<Meddler>, kLanguageEnUs, ToyData());
  // The first and third sentences print as nothing because there are no phrases, and only the
  // second, with two words, fails.
  ExpectRows(toy, Stage::Phrases, {{"one sentence fails", "no! no no! no", " || error 14007 || "}});
  // "own" stands in place of the usual labels, and "post" follows because that step runs after
  // them.
  EXPECT_EQ(toy.Print(Stage::Queue, "no"), "own\npost\n");
  toy.language().options().bAnalysisOnly = true;
  EXPECT_EQ(toy.Print(Stage::Queue, "no"), "");
}

// Makes the first word a verb with a long break, and gives the second its phonemes.
struct Annotator final : INotationListener {
  static CWord& FirstWord(void* language) {
    // The listener gets the language as an untyped pointer. The first word is dereferenced
    // unchecked, so the text needs at least one word, and two for PoS_Notation.
    return *static_cast<ILanguage*>(language)->GetUtterance().words().first();
  }
  // The test below still gets its normal output, so an error from this callback does not stop the
  // sentence.
  _eTypeResult Token_Notation(void*) override { return kResultBadState; }
  _eTypeResult Word_Notation(void* language) override {
    FirstWord(language).notation.partOfSpeech = "V";
    return kResultOk;
  }
  _eTypeResult PoS_Notation(void* language) override {
    FirstWord(language).next()->notation.phonemes = "k a ";
    return kResultOk;
  }
  _eTypeResult Phoneme_Notation(void* language) override {
    FirstWord(language).notation.phrasing = "LP";
    return kResultOk;
  }
  _eTypeResult Phrasing_Notation(void*) override { return kResultOk; }
};

TEST(Pipeline, NotationsComeFromAndGoToTheListener) {
  FrontEnd toy = Toy();
  Annotator annotator;
  toy.language().SetNotationListener(&annotator);
  // "LP" on the first word shows as the long pause, and the second word takes the listener's "k a
  // " in place of its usual phones.
  EXPECT_EQ(toy.Print(Stage::Phones, "mama no"), "m a1 m a ; | k a");

  std::optional<NotationLayout>& layout = toy.language().options().notation;
  layout = NotationLayout{};
  EXPECT_EQ(toy.Print(Stage::Queue, "mama no 1"), "mama no 1\t   \n");
  // The four flags add part of speech, phonemes and phrasing to the words, and the 2 puts two
  // words on a line, so "1" starts a second one.
  layout = {true, true, true, true, 2};
  EXPECT_EQ(toy.Print(Stage::Queue, "mama no 1"),
            "mama no\tmama/V[m a1 . m a]{LP} no/N[k a]{NP}\n1\tone/N[w a1 n]{NP} \n");
}

TEST(Pipeline, DebugDumpsTakeThePlaceOfTheOutput) {
  char* dump = nullptr;
  size_t size = 0;
  // Both dumps go to one memory stream. Its buffer is only up to date after a flush or close, and
  // it belongs to the caller.
  gWordLabel_fp = gPhonemeLabel_fp = open_memstream(&dump, &size);
  gCtrl_bGenerateWordLabel = gCtrl_bGeneratePhonemeLabel = 1;
  EXPECT_EQ(Toy(kPortVoice, {.patterns = false}).Print(Stage::Queue, "no19"), "");
  // Closing completes the buffer, so it comes before the checks on dump. It is done once, as both
  // pointers name the same stream.
  fclose(gWordLabel_fp);
  // The pointers and switches are global, so they are cleared here to keep later tests from
  // writing to a closed stream.
  gWordLabel_fp = gPhonemeLabel_fp = nullptr;
  gCtrl_bGenerateWordLabel = gCtrl_bGeneratePhonemeLabel = 0;
  EXPECT_THAT(dump, HasSubstr("no one nine \n"));
  EXPECT_THAT(dump, HasSubstr("n o1 ."));
  free(dump);
}

}  // namespace
}  // namespace zuv::test
