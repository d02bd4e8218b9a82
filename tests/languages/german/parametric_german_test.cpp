/*
 * Tests German for a parametric voice: tags from a decision tree, phonemes without changes across
 * words, and the label format with its question marks. The text goes through a complete front end
 * built from the de_DE data, with the tagger removed and, for the error cases, with a replaced
 * tree. The expected phonemes differ on purpose from those of the port voice for the same words.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The parametric class has no use for the tagger, so none is trained.
FrontEnd ParametricGerman(voicekit::LanguageSources changes = {}) {
  // This assignment also replaces a corpus that the caller passed in.
  changes["tagger_corpus.txt"] = "";
  return Locale("de_DE", {}, changes);
}

TEST(ParametricGerman, TagsByItsTree) {
  EXPECT_EQ(ParametricGerman().Print(Stage::Tags, "Wer ist groß"), "Wer/wh ist/verb gross/subst");
  // As in French, an empty tree and a refused one give different errors, and both appear when text
  // is processed.
  EXPECT_EQ(ParametricGerman({{"tree.txt", ""}}).Print(Stage::Tags, "Wer"), "error 14007");
  EXPECT_EQ(ParametricGerman({{"tree.txt", "0=PoS -> 1.0"}}).Print(Stage::Tags, "Wer"),
            "error 14008");
}

TEST(ParametricGerman, PronouncesWithoutRulesAcrossWords) {
  FrontEnd german = ParametricGerman();
  // The port voice says "th a:1 kh" for the first word and a single s in "Masse". Here the plain t
  // and g stay, and both s remain.
  ExpectRows(german, Stage::Phones,
             {
                 {"no aspiration or devoicing", "Tag, Straße", "t a:1 g , | sh t r a:1 s @"},
                 {"only a word without a vowel letter is spelled", "BMW Masse",
                  "b e:1 ? e1 m v e:1 | m a s s @"},
                 {"Hangul", "한", "h a n"},
                 {"a given pronunciation holds over the text",
                  Speak("<phoneme ph=\"h u:1 t\">Mai</phoneme>"), "h u:1 t"},
             });
}

TEST(GermanLabels, HaveTheirOwnOffsets) {
  // In "/I:2=2/J:2+2-1" the opening pause counts two syllables, two words and one phrase. "Das"
  // shows "/D:0_0", as no word comes before it.
  EXPECT_THAT(
      ParametricGerman().Print(Stage::Queue, "Das Haus."),
      testing::StartsWith("x^x-pau+d=a@x_x/A:0_0_0/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:0+0+3/D:0_0"
                          "/E:x+x@x+x&x+x#x+x/F:det_1/G:0_0/H:x=x@x=x|0/I:2=2/J:2+2-1\n"
                          "x^pau-d+a=s@1_3/A:0_0_0/B:0-0-3@1-1&1-2#1-1$1-1!0-0;0-0|a/C:0+0+3/D:0_0"
                          "/E:det+1@0+1&1+1#0+0/F:subst_1/G:0_0/H:2=2@1=1|L/I:0=0/J:2+2-1\n"));
  const std::string labels = ParametricGerman().Print(Stage::Queue, Repeat("Tee ", 25));
  // Each "Tee" is one syllable, so there are 25, and the limits differ by field. From the end, the
  // first is written as 20. From the front, the 21st still shows 21, but the 22nd, with four left
  // counting itself, shows 20. The totals in J stop at 19.
  EXPECT_THAT(labels, AllOf(HasSubstr("&1-20#"), HasSubstr("&21-5#"), HasSubstr("&20-4#"),
                            HasSubstr("@0+19&"), HasSubstr("@20+0&"), HasSubstr("/J:19+19-1")));
}

TEST(GermanLabels, OnlyAYesOrNoQuestionRises) {
  // A question word alone is not enough to make the tone fall. It needs something after it, so
  // "Wer?" rises, and it must stand near the start of its part: "Kommt wer mit?" rises and so does
  // the row with a long run of words before "wer".
  FrontEnd german = ParametricGerman();
  for (const char* rising :
       {"Kommt er?", "Wer?", "Tee?", "Kommt wer mit?", "Und doch und doch und wer kommt?"}) {
    EXPECT_THAT(german.Print(Stage::Queue, rising), HasSubstr("|H/I:")) << rising;
  }
  for (const char* falling : {"Wer kommt?", "Gut, und mit wem kommt er?", "Tee oder Kaffee?"}) {
    // The second matcher makes sure that no line of the sentence still has the rising mark.
    EXPECT_THAT(german.Print(Stage::Queue, falling),
                AllOf(HasSubstr("|L/I:"), Not(HasSubstr("|H/I:"))))
        << falling;
  }
}

}  // namespace
}  // namespace zuv::test
