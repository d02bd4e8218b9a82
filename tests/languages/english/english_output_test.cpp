/*
 * Checks what English front ends hand to the synthesizer: label lines, markup and the phoneme
 * dump. Most tests build a front end from the TinyEnglish data, print the queue stage and compare
 * it whole, so a change in the lexicon there shows up here. Locale and properties choose the label
 * format or switch to markup. Where a test needs the queue's items, it drives the language by
 * hand: InputText, then SentenceBreak, then Process.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <utility>

#include "frontend/pipeline/rows.h"
#include "languages/english/tiny_english.h"
#include "languages/registry.h"
#include "utilities/ascii.h"
#include "voicekit/demo/english_labels.h"
#include "zuv/switches.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Builds a new front end for each call, so no state passes from one text to the next. The lines
// are turned into strings before the printed text they come from goes out of scope.
std::vector<std::string> Labels(_eTypeLanguage locale, std::string_view text,
                                const voicekit::Properties& properties = {}) {
  FrontEnd english(FindLanguageFactory, locale, TinyEnglish().Write(), properties);
  const std::string labels = english.Print(Stage::Queue, text);
  const auto lines = SplitWords(labels, "\n");
  return {lines.begin(), lines.end()};
}

// "The" is dh iy because a vowel follows. The 2 in /B: for "it" is the secondary stress of its
// lexicon entry, ih2. /T: is 0 in the phrase before the comma and 1 in the one before the question
// mark.
TEST(EnglishLabels, American) {
  EXPECT_THAT(
      Labels(kLanguageEnUs, "The it, she?"),
      ElementsAre("x^x-sp+dh=iy@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:x",
                  "x^sp-dh+iy=ih@1_2/A:0_0/B:0-0-2@1-1|iy/C:1+0/D:x/E:DT+1@1+2/F:NN/H:2/T:0",
                  "sp^dh-iy+ih=t@2_1/A:0_0/B:0-0-2@1-1|iy/C:1+0/D:x/E:DT+1@1+2/F:NN/H:2/T:0",
                  "dh^iy-ih+t=pau@1_2/A:0_0/B:2-0-2@1-1|ih/C:1+0/D:DT/E:NN+1@2+1/F:NN/H:2/T:0",
                  "iy^ih-t+pau=sh@2_1/A:0_0/B:2-0-2@1-1|ih/C:1+0/D:DT/E:NN+1@2+1/F:NN/H:2/T:0",
                  "ih^t-pau+sh=iy@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:x",
                  "t^pau-sh+iy=pau@1_2/A:1_0/B:1-0-2@1-1|iy/C:0+0/D:NN/E:NN+1@1+1/F:x/H:1/T:1",
                  "pau^sh-iy+pau=x@2_1/A:1_0/B:1-0-2@1-1|iy/C:0+0/D:NN/E:NN+1@1+1/F:x/H:1/T:1",
                  "sh^iy-pau+x=x@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:x"));
  // The lone "a" is ey, not ax, because the list for the start of a sentence replaces the
  // lexicon's weak form. The opening pause is pau here, where the American and British labels have
  // sp.
  EXPECT_THAT(
      Labels(kLanguageEnIn, "a"),
      ElementsAre(StartsWith("x^x-pau+ey=pau@x_x/A:x_x/B:x-x-x@"),
                  StartsWith("x^pau-ey+pau=x@1_1/A:0_0/B:1-0-1@"), StartsWith("pau^ey-pau+x=x@")));
}

TEST(EnglishLabels, British) {
  // The clitic 's makes a syllable of its own without a vowel: its label has 0-1 in /B: for no
  // stress and one phoneme, and "no" where other labels name the vowel.
  EXPECT_THAT(Labels(kLanguageEnGb, "a car's"),
              ElementsAre("x^x-sp+ey=k@x_x/A:x_x/B:x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x@x=x/T:x",
                          "x^sp-ey+k=aa@1_1/A:0_0/B:1-1@1-1|ey/C:1+3/D:x/E:NN+1@1+4/F:NN/H:1/T:0",
                          "sp^ey-k+aa=r@1_3/A:1_1/B:1-3@1-1|aa/C:0+1/D:NN/E:NN+1@2+3/F:NN/H:1/T:0",
                          StartsWith("ey^k-aa+r=z@2_2/"), StartsWith("k^aa-r+z=sp@3_1/"),
                          "aa^r-z+sp=x@1_1/A:1_3/B:0-1@1-1|no/C:0+0/D:NN/E:NN+1@3+1/F:x/H:1/T:0",
                          "r^z-sp+x=x@x_x/A:x_x/B:x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:x"));
}

TEST(EnglishLabels, InTheFormatOfTheDemoVoice) {
  const auto labels = Labels(kLanguageEnUs, "She bought a new car last week.",
                             {{"label-format", std::string(voicekit::kEnglishLabelFormat)}});
  // Seven words of one syllable have 2+3+1+2+3+4+3 = 18 phonemes, and the two outer pauses make
  // 20. In the label of "sh", 1-7 is the first syllable of seven, 0-5 the five stressed ones that
  // follow ("a" has no stress), and 7+7-1 the syllables, words and phrases of the sentence.
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(labels[1],
            "x^pau-sh+iy=b@1_2/A:x_0_x/B:1-0-2@1-1&1-7#0-5$2-2!x-1;1-2|iy/C:1+0+3/D:x_x"
            "/E:NN+1@1+7&2+1#1+1/F:NN_1/G:x_x/H:7=7@1=1|L/I:x=x/J:7+7-1");
}

TEST(EnglishMarkup, CarriesStressPausesAndTheSpeaker) {
  // The synthesis type selects markup, and the second property adds the dot before the first
  // phoneme of a new syllable, as in ".p". Unstressed vowels get no digit, and punctuation closes
  // the alias of the word before it.
  FrontEnd english(FindLanguageFactory, kLanguageEnUs, TinyEnglish().Write(),
                   {{"_synthesis_type", "UC_M"}, {"_XML_Show_SyllableBoundary", "true"}});
  EXPECT_EQ(english.Print(Stage::Queue, "It, apple!"), R"(<s >
 <div text="It">
  <phoneme alias="ih2|t|," alphabet="custom">It</phoneme>
 </div>
 <div text="apple">
  <phoneme alias="ae1|.p|ax|l|!" alphabet="custom">apple</phoneme>
 </div>
</s>
)");

  ILanguage& language = english.language();
  language.InputText(R"(<speak><voice name="3">it</voice></speak>)");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  EXPECT_EQ(english.labels().items().at(0).style.speaker, 3);
}

TEST(EnglishPhonemeDump, MarksPausesAndSilentWordsButNoLocale) {
  // The model has one question: where Var3 is the determiner tag it reaches class 1, a break. That
  // break is the ";" before "the" in the dump.
  const TinyEnglish data{.phrasingModel =
                             "\nunused\n1\n1 if Var3=_DT then goto 2 else 0\n2 class = 1\n"};
  FrontEnd english(FindLanguageFactory, kLanguageEnUs, data.Write(),
                   {{"multilingual", "true"}, {"_locale", "en_US"}});
  // The dump goes through two globals, a stream and a switch, which other tests share. Both are
  // reset before the checks, so that a later test does not write to a closed stream, and fclose
  // flushes the text into the buffer before it is read.
  char dumped[256] = {};
  gPhonemeLabel_fp = fmemopen(dumped, sizeof dumped, "w");
  gCtrl_bGeneratePhonemeLabel = 1;
  const std::string queued = english.Print(Stage::Queue, "x x it the car x she, it? zzz");
  gCtrl_bGeneratePhonemeLabel = 0;
  fclose(std::exchange(gPhonemeLabel_fp, nullptr));
  // "_" stands between words, so a word without phonemes, such as "x", leaves two of them in a
  // row. Each sentence ends its line; "zzz" has nothing to say and gives the empty second line.
  // While dumping, the queue stage prints nothing.
  EXPECT_STREQ(dumped, "_ _ ih2 t ; _ dh ax _ k aa1 r _ _ sh iy1 , _ ih2 t ?\n\n");
  EXPECT_EQ(queued, "");
}

class DictionaryEnglish : public testing::Test {
 protected:
  // Leaving out the patterns file suits this locale, which splits text at blanks only: "car,"
  // keeps its comma, is not in the lexicon and prints as "-".
  FrontEnd english_{FindLanguageFactory, kLanguageEnUsDict, TinyEnglish{.patterns = false}.Write()};
};

TEST_F(DictionaryEnglish, ReadsHeadwordsOrPhonemes) {
  ExpectRows(english_, Stage::Phones,
             {
                 {"words are split at blanks only", "new  car,", "n uw | -"},
                 {"capitals are spelled", "AT&T A it", "ey t iy ae n d t iy | ey | ih t"},
                 {"only what follows the slashes is said", "read // r eh1 nonsense d", "r eh d"},
                 {"the next sentence is text again", "//r eh1 d !\nread", "r eh d || r iy d"},
                 {"nothing after the slashes", "read //", "error 14022"},
             });
}

TEST_F(DictionaryEnglish, LabelsCarryVowelControl) {
  ILanguage& language = english_.language();
  language.InputText("//ae2 . p ax");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  // The three phonemes form one word of two syllables, so /F: counts 1_3, 2_2 and 3_1 across the
  // word, while the position after "@" starts again at "p".
  EXPECT_EQ(PrintStage(language, Stage::Queue),
            "x^x-pau+ae=p@x_x/A:x/B:x-x@x-x|x/C:x/E:x/F:x_x\n"
            "x^pau-ae+p=ax@1_1/A:0/B:2-1@1-2|ae/C:0/E:2/F:1_3\n"
            "pau^ae-p+ax=pau@1_2/A:2/B:0-2@2-1|ax/C:0/E:2/F:2_2\n"
            "ae^p-ax+pau=x@2_1/A:2/B:0-2@2-1|ax/C:0/E:2/F:3_1\n"
            "p^ax-pau+x=x@x_x/A:x/B:x-x@x-x|x/C:x/E:x/F:x_x\n");
  const auto& items = english_.labels().items();
  EXPECT_FALSE(items[0].phone.vowelControl);
  // The control comes from the digit typed in "ae2". A pause has none, so value() is asked only of
  // the vowel; it would throw if the vowel had none either.
  EXPECT_EQ(items[1].phone.vowelControl.value().first, kSecondaryStress);
}

}  // namespace
}  // namespace zuv::test
