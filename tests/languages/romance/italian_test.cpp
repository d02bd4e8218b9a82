/*
 * Checks the parametric Italian class, made without port properties: its tags, the context labels
 * of a question and a statement, and the phrase breaks of its trees. Labels are compared as one
 * string of lines. The break test changes a global switch and has to set it back.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "zuv/switches.h"

namespace zuv::test {
namespace {

TEST(ParametricItalian, TagsAndLabels) {
  FrontEnd italian = Locale("it_IT");
  ExpectRows(italian, Stage::Tags,
             {{"by word, ending and number", "il gatto canta e due",
               "il/DET gatto/NOUN canta/VERB e/CONJ due/NUM"}});
  const std::string pause = "@x_x/A:x_x_x/B:x-x@x|x-x&x-x/C:x+x+x/D:x/E:x/F:x=x=x/T:x\n";
  // Six phones and two edge pauses give eight lines. The i of il has 1_2, first from the front and
  // second from the end of its syllable.
  EXPECT_EQ(italian.Print(Stage::Queue, "il gatto?"),
            "x^x-pau+i=l" + pause +
                "x^pau-i+l=g@1_2/A:x_0_1/B:1-1@1|i-3&1-3/C:2+0+2/D:x/E:2/F:1=1=1/T:1\n"
                "pau^i-l+g=a1@2_1/A:x_0_1/B:1-1@1|i-3&1-3/C:2+0+2/D:x/E:2/F:1=1=1/T:1\n"
                "i^l-g+a1=tt@1_2/A:0_1_0/B:2-1@2|a1-3&2-2/C:2+1+1/D:1/E:x/F:1=1=1/T:1\n"
                "l^g-a1+tt=o@2_1/A:0_1_0/B:2-1@2|a1-3&2-2/C:2+1+1/D:1/E:x/F:1=1=1/T:1\n"
                "g^a1-tt+o=pau@1_2/A:1_0_x/B:2-2@1|o-3&3-1/C:2+1+1/D:1/E:x/F:1=1=1/T:1\n"
                "a1^tt-o+pau=x@2_1/A:1_0_x/B:2-2@1|o-3&3-1/C:2+1+1/D:1/E:x/F:1=1=1/T:1\n"
                "tt^o-pau+x=x" +
                pause);
  // A statement does not rise; a pause inside keeps its counts but has no neighbours.
  const std::string statement = italian.Print(Stage::Queue, "il gatto, il gatto.");
  EXPECT_NE(statement.find("pau^i-l+g=a1@2_1/A:x_0_1/B:1-1@1|i-3&1-3/C:2+0+2/D:x/E:2/F:2=1=2/T:0"),
            std::string::npos)
      << statement;
  EXPECT_NE(statement.find("tt^o-sp+i=l@x_x/A:x_x_x/B:x-x@x|x-x&x-x/C:x+x+x/D:x/E:x/F:x="),
            std::string::npos)
      << statement;
}

TEST(ParametricItalian, TheTreesBreakOnlyWhenTheHostAsks) {
  FrontEnd italian = Locale("it_IT");
  const std::string text = "il gatto canta e la casa";
  EXPECT_EQ(italian.Print(Stage::Phrases, text), "[il gatto canta e la casa]");
  // With 1 the sentence stays whole, with 0 the tree cuts it after canta. The failing comparison
  // below would not end the test, so the reset to 1 is still reached.
  gCtrl_bEnabled_PhraseBreak = 0;
  EXPECT_EQ(italian.Print(Stage::Phrases, text), "[il gatto canta:2] [e la casa]");
  gCtrl_bEnabled_PhraseBreak = 1;
  // The tree is needed even while the switch holds its breaks back.
  EXPECT_EQ(Locale("it_IT", {}, {{"tree.txt", ""}}).Print(Stage::Phrases, "casa"), "error 14007");
}

}  // namespace
}  // namespace zuv::test
