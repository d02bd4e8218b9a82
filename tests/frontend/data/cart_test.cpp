/*
 * Checks the trees that turn letters into phonemes and syllables into marks, on tiny models small
 * enough to follow by hand. A model is either spelled out byte by byte or compiled from rules,
 * then loaded and asked for whole words. Some images are changed after they are built, to show
 * that a bad link silences one letter and leaves the others readable.
 */
#include <gtest/gtest.h>

#include "frontend/data/images.h"
#include "utilities/ascii.h"
#include "voicekit/language/context_rules.h"
#include "voicekit/language/letter_trees.h"

namespace zuv::test {
namespace {

using namespace voicekit;

// The letters are a = 1, b = 2, é = 3 and the boundary 4; the outputs "-" = 1, "b+c" = 2, "n" = 3,
// "y" = 4 and "~" = 5. "b" gives "b c" and "é" nothing. "a" asks `question` and gives "y" or "n";
// the no links of those two leaves lead to the leaves of "b" and "é".
Bytes ModelAsking(std::string_view question) {
  Bytes image = Image(
      "03000000 04000000 05000000 01000000 03000000 04000000  00000000 03000000 04000000"
      "  0000 0100 0200 00 00  0100 0000 0300 04 00  0100 0000 0400 03 00"
      "  0100 0000 0000 02 00  0100 0000 0000 01 00");
  Bytes tail = Image(question);
  // A question fills 34 bytes: its kind, an offset and 32 bytes of operand. The zeros added here
  // leave every unnamed code out of a set, and end an 'N' sequence early.
  tail.resize(34);
  image.insert(image.end(), tail.begin(), tail.end());
  tail = Image(
      "'a' 0000 'b' 0000 '~' 0000 'é' 00  '-' 000000 'b+c' 00 'n' 000000 'y' 000000 '~' 000000");
  image.insert(image.end(), tail.begin(), tail.end());
  return image;
}

// For 'G', 01 is the next letter and ff the one before, while 'N' counts the other way: 02 looks
// back and fe ahead. A joint question whose letter matches goes one step further than the leaf it
// reaches, along that leaf's no link: "ba" ends at the leaf of "b" if the output matches too, else
// at the empty one of "é".
TEST(Cart, AnswersEveryKindOfQuestion) {
  const struct {
    std::string_view why, question, word, phonemes;
  } kCases[] = {
      {"the next letter is b", "'G' 01 04", "aBa", "y b c n"},
      {"the letter before is the boundary", "'G' ff 10", "aa", "y n"},
      {"letters after the boundary's row", "'G' 01 08", "aÉa", "y n"},
      {"unknown characters are dropped", "'G' 01 04",
       "a~?\xff"
       "b",
       "y b c"},
      {"nothing known", "'G' 01 04", "?", ""},
      {"the two letters before", "'N' 02 0302", "ébaa", "b c y n"},
      {"the two after", "'N' fe 0404", "aa", "n y"},
      {"a 0 ends the sequence", "'N' fe 0200", "aba", "y b c n"},
      {"the last output that is not empty", "'P' ff 04", "béaa", "b c y n"},
      {"outputs before the word", "'P' fe 20", "aaa", "y y n"},
      {"the word starts with two of a set", "'S' 02 0c", "ébaa", "b c y y"},
      {"and does not", "'S' 02 0c", "ba", "b c n"},
      {"the word ends in b", "'E' 01 04", "ab", "y b c"},
      {"joint: another letter", "'J' ff 0202", "a", "n"},
      {"joint: letter and output, then the no link", "'J' ff 0202", "ba", "b c b c"},
      {"joint: only the letter, then the no link", "'J' ff 0203", "ba", "b c"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Loaded<CCART_G2P>(ModelAsking(c.question))->Process(c.word), c.phonemes) << c.why;
  }
}

// The nodes start at byte 36, and the root's yes link follows its two-byte question number, at 38.
// State 0 links the root to itself and 99 lies past the five nodes. In "ab" the "a" takes that
// link and gives nothing, while "b" starts from its own leaf.
TEST(Cart, ADamagedTreeCostsOnlyItsLetter) {
  constexpr size_t kYesOfRoot = 38;
  for (const uint8_t state : {0, 99}) {
    Bytes image = ModelAsking("'G' 01 04");
    image[kYesOfRoot] = state;
    EXPECT_EQ(Loaded<CCART_G2P>(image)->Process("ab"), "b c");
  }
}

// Links take four bytes here instead of two. Only the exact "CV" is listed, so "cv" and "C" get no
// mark, nor do the doubled spaces: three known syllables give three marks.
TEST(Cart, WideStatesSyllabify) {
  const Bytes image = Image(
      "01000000 03000000 03000000 01000000 04000000 02000000  00000000"
      "  0000 0000 01000000 02000000 00 000000"
      "  0100 0000 00000000 00000000 03 000000  0100 0000 00000000 00000000 02 000000"
      "  'S' ff 04" +
      std::string(62, '0') + "  'CV' 0000 '~' 000000  '-' 00 '0' 00 '1' 00 '~' 00");
  EXPECT_EQ(Loaded<CCART_G2P_A>(image)->Syllabify(" CV  CV cv C CV"), "0 1 0");
}

// The first rule that fits wins, so the bare "c -> k" must follow the narrower one. In
// "CecesЯcяce" each c stands before e or я and gives "s", the s after an output "e" gives "z", and
// the last e is silent because it follows c at the end of the word.
TEST(Cart, CompilesContextRules) {
  constexpr std::string_view kRules =
      "c +1=e|я -> s\n c -> k\n e +1=~ -1=c ->\n e -> e\n я -> j a\n s out-1=e -> z\n s -> s";
  const auto model = Loaded<CCART_G2P>(CompileContextRules(kRules, ContextModel::Letters));
  EXPECT_EQ(model->Process("CecesЯcяce"), "s e s e z j a s j a s");
  EXPECT_EQ(model->Process("sce" + std::string(3000, 'c')).size(), 5 + 2 * 3000u);

  const auto cased =
      Loaded<CCART_G2P_A>(CompileContextRules("a -> x\nA -> y", ContextModel::ExactLetters));
  EXPECT_EQ(cased->Process("Aa", false), "y x");
  // The first V has C and then V after it and gets 1; the second has C and then the end, so it
  // falls to the 0 rule.
  const auto marks = Loaded<CCART_G2P_A>(
      CompileContextRules("V +1=C +2=V -> 1\nC|V -> 0", ContextModel::Syllables));
  EXPECT_EQ(marks->Syllabify("C V C V C"), "0 1 0 0 0");

  // In turn: no arrow, a letter without a rule, an unknown question, the boundary as a letter, and
  // an output that no rule gives.
  for (const char* mistake : {"a b", "a +1=b -> x", "a next=a -> x", "~ -> x", "a out-1=y -> x"}) {
    EXPECT_THROW(CompileContextRules(mistake, ContextModel::Letters), std::runtime_error)
        << mistake;
  }
}

// Width 2, with a letter list: "é" (and any unlisted letter) is "e", and "x" is "k s" before the
// end of the word and silent elsewhere.
constexpr std::string_view kWindowModel =
    "02000000 01000000 00000000 00000000 00000000 03000000 00000000 12000000 00000000 28000000"
    "  00000000 40000000 42000000"
    "  00000000 00000000 00000000 46000000 47000000 00000000  0000 0100"
    "  ff 01 0000 0000  02 '#' 0200 0300  ff 02 0000 0000  ff 00 0000 0000"
    "  'e' 00 's' 20 'k' 00  e9 'x'";

TEST(WindowCart, ReadsEachLetterInItsWindow) {
  const auto model = Loaded<CCART_FG2P>(Image(kWindowModel));
  EXPECT_EQ(model->Process("xÉX", kLanguageFrFr), "e k s");
  EXPECT_EQ(model->Process("7", kLanguageFrFr), "e");
  EXPECT_EQ(model->Process(std::string(3000, 'x'), kLanguageFrFr), "k s");

  // Turns the yes link of the node that asks for "#" from 2 to 1, the node itself. The final x
  // runs into that cycle and stays silent; "é" keeps its "e".
  const auto cyclic = Loaded<CCART_FG2P>(Image(ReplaceAll(kWindowModel, "'#' 0200", "'#' 0100")));
  EXPECT_EQ(cyclic->Process("éx", kLanguageFrFr), "e");
}

// The root of "b" is set to the node count before the push, which makes it the index of the new
// node. The first "b" then reads as "a" and the last as "x", while "7" and "é" give nothing.
TEST(WindowCart, WithoutALetterListReadsOnlyAToZ) {
  LetterTrees trees = ReadLetterSounds("a a\nx k s");
  trees.roots['b' - 'a'] = trees.nodes.size();
  trees.nodes.push_back({0, '0', 1, 2});  // as "a" near the start of the word, else as "x"
  const auto model = Loaded<CCART_FG2P>(WriteLetterTrees(trees));
  EXPECT_EQ(model->Process("b7éb", kLanguageEnUs), "a k s");
}

}  // namespace
}  // namespace zuv::test
