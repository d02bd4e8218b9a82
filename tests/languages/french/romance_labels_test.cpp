/*
 * Writes the same French sentences as labels in four layouts, French, Spanish, Mexican and
 * Brazilian, and compares the fields in which they differ. A small language class supplies phoneme
 * classes, syllables and phrases and hands the result to the shared label writer, with the layout
 * as a template argument. No tagger is built in, so the labels depend on little besides the text
 * and the layout. Most expectations use the one-phoneme sentence "a", where the counts are easy to
 * follow.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/romance_labels.h"
#include "languages/french/syllables.h"
#include "languages/locale_front_end.h"
#include "support/folders.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The French data read plainly, and labelled in each of the four layouts.
template <RomanceLabels kLayout>
class Labelled final : public CLanguageDependent {
 public:
  explicit Labelled(const LanguageContext& context) : CLanguageDependent(context, kLexerFrench) {}

  // The same phoneme classes serve the syllable step below, so they must be set before a sentence
  // is processed.
  void _SetPhonemeInfo() override { SetPhonemeClasses(french::kFrenchClasses); }
  _eTypeResult Syllabify() override { return french::SyllabifyFrench(utterance(), classes()); }
  // A phrase ends at each break, so the phrase counts in the labels follow from the breaks alone.
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }
  _eTypeResult GenerateLabel() override {
    // The layout is fixed when the template is compiled; the steps before this one are the same
    // for the four layouts.
    return WriteRomanceLabels(outputSource(), kLayout, labels());
  }
};

template <RomanceLabels kLayout>
FrontEnd LabelledFrench() {
  const std::string folder = SourcePath("data/fr_FR");
  voicekit::LanguageSources sources = voicekit::LoadLanguageSources(folder);
  // Leaving out the corpus means that no tagger is trained, which these labels do not need.
  sources.erase("tagger_corpus.txt");
  return FrontEnd(Only<Labelled<kLayout>>, kLanguageFrFr,
                  voicekit::CompileLanguage(sources, folder));
}

std::vector<std::string> Lines(const std::string& labels) {
  std::vector<std::string> lines;
  // Each line is copied into a string of its own, since the split yields views into the text and
  // callers pass a temporary.
  for (const std::string_view line : SplitWords(labels, "\n")) lines.emplace_back(line);
  return lines;
}

TEST(RomanceLabels, FrameASentenceWithPauses) {
  const auto lines = Lines(LabelledFrench<RomanceLabels::French>().Print(Stage::Queue, "a"));
  // One line for the opening pause, one for the phoneme and one for the closing pause. The
  // assertion stops the test here if a line is missing, because the checks below index all three.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], StartsWith("x^x-pau+a=pau@x_x/A:0_0_0/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x"
                                   "/C:0+0+1/D:0_0/E:x+x@x+x&x+x#x+x/F:_1/G:0_0/H:x=x@x=x|0"
                                   "/I:1=1/J:1+1-1"));
  EXPECT_THAT(lines[1], StartsWith("x^pau-a+pau=x@1_1/A:0_0_0/B:0-0-1@1-1&0-0#1-1$1-1!0-0;0-0|a"));
  // The closing pause still describes the syllable before it: the 1 at the end of A is the single
  // phoneme of "a".
  EXPECT_THAT(lines[2], StartsWith("pau^a-pau+x=x@x_x/A:0_0_1/"));
}

TEST(RomanceLabels, ClipCountsAsTheVoicesWereTrained) {
  std::string papa;  // of 25 syllables
  for (int i = 0; i < 25; ++i) papa += "pa";
  const std::string labels = LabelledFrench<RomanceLabels::French>().Print(Stage::Queue, papa);
  // The first syllable has 25 syllables up to the end of the word, counting itself, but the field
  // stops at 19.
  EXPECT_THAT(labels, HasSubstr("@1-19&"));     // b5 of the first syllable
  // The last one is number 25 from the front and is written as 20, so the two directions have
  // different limits.
  EXPECT_THAT(labels, HasSubstr("@20-1&"));     // b4 of the last
  EXPECT_THAT(labels, Not(HasSubstr("#21-")));  // b8 stops at 20
}

TEST(RomanceLabels, FrenchQuestionsFallAfterAChoice) {
  FrontEnd french = LabelledFrench<RomanceLabels::French>();
  EXPECT_THAT(french.Print(Stage::Queue, "Tu viens ?"), HasSubstr("|H/I:"));
  const std::string choice = french.Print(Stage::Queue, "Tu viens ou restes ?");
  // The word "ou" makes the question fall. The check after this one covers the whole output, so no
  // line may still carry the rising mark.
  EXPECT_THAT(choice, HasSubstr("|L/I:"));
  EXPECT_THAT(choice, Not(HasSubstr("|H/I:")));
}

TEST(RomanceLabels, SpanishShowsNoMissingNucleusAndNoSplitTags) {
  const std::string labels = LabelledFrench<RomanceLabels::Spanish>().Print(Stage::Queue, "a");
  // Nothing stands between "/E:" and "+1", as this layout leaves the tag empty there.
  EXPECT_THAT(labels, HasSubstr("x^pau-a+pau=x@1_1/A:0_0_0/B:0-0-1@1-1&0-0#1-1$1-1!0-0;0-0|a"
                                "/C:0+0+0/D:0_0/E:+1@0+0&1+1#0+0/F:0_0/G:0_0/H:1=1@1=1|L/I:0=0"));
}

TEST(RomanceLabels, MexicanHasConstantsAndPhoneClasses) {
  FrontEnd mexican = LabelledFrench<RomanceLabels::Mexican>();
  const auto lines = Lines(mexican.Print(Stage::Queue, "a"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "x^pau-a+pau=x@1_1/A:0_0_0/B:0-0-1@1-1&0-0#0-0$0-0!0-0;4-4|a/C:0+0+0/D:x_0"
            "/E:+1@0+1&0+0#0+0/F:x_0/G:0_0/H:1=1^1=1|0/I:0_0/J:1+1-1");
  // The closing pause has x in nearly all its fields, whereas the French layout still writes
  // /A:0_0_1 for the same pause.
  EXPECT_EQ(lines[2],
            "pau^a-pau+x=x@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:x+x+x/D:_x"
            "/E:x+x@x+x&x+x#x+x/F:x_x/G:x_x/H:x=x^x=x|x/I:x_x/J:x+x-x");
  // A word that opens after another word's phoneme is 1, inside a word 0.
  EXPECT_THAT(mexican.Print(Stage::Queue, "les amis"),
              HasSubstr("l^e-a+m=i1@1_1/A:0_0_2/B:0-0-1@1-2&1-1#0-1$0-0!0-1;1-0|a"));
  // The number after the bar tells the kind of sentence: 0 for the plain "a" above, 1 for a
  // question and 2 for an exclamation.
  EXPECT_THAT(mexican.Print(Stage::Queue, "Tu viens ?"), HasSubstr("|1/I:"));
  EXPECT_THAT(mexican.Print(Stage::Queue, "Tu viens !"), HasSubstr("|2/I:"));
}

TEST(RomanceLabels, BrazilianCountsByIntonationPhraseAndEndsWithTheSentenceClass) {
  FrontEnd brazilian = LabelledFrench<RomanceLabels::Brazilian>();
  // Phonemes within a syllable are counted from 0 here, so the single "a" is @0_0 where the other
  // layouts have @1_1. Likewise the t of "Tu" below is @0_1, none before it and one after.
  EXPECT_THAT(brazilian.Print(Stage::Queue, "a"),
              HasSubstr("x^pau-a+pau=x@0_0/A:0_0_0/B:0-0-1@1-1&1-1#0-0$0-0!0-0;0-0|a/C:0+0+0"
                        "/D:x_0/E:+1@1+1&x+x#x+x/F:x_0/G:0_0/H:1=1^1=1|0-1/I:x_x/J:1+1-1"));
  const std::string question = brazilian.Print(Stage::Queue, "Tu viens ?");
  EXPECT_THAT(question, HasSubstr("x^pau-t+ue=v@0_1/"));
  // The number after the hyphen is 1 until the last word, which alone carries the class of the
  // sentence: 3 for a question, 2 for an exclamation, as below. The statement "a" has 1 even
  // there.
  EXPECT_THAT(question, HasSubstr("|1-1/I:"));  // in "Tu"
  EXPECT_THAT(question, HasSubstr("-3/I:"));    // in "viens", the last word
  EXPECT_THAT(brazilian.Print(Stage::Queue, "Tu viens !"), HasSubstr("-2/I:"));
}

}  // namespace
}  // namespace zuv::test
