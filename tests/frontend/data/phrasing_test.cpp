/*
 * Tests two models that decide where a sentence breaks. CPBCRF is loaded from a binary image and
 * sets breakAfter on the words of an utterance; TPhrasingModel parses rules from text and marks a
 * list of words and tags. Breaks and Phrase build the input from a short sentence, run the model
 * and turn its decisions back into a string, so that each case fits on a row of a table.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/data/images.h"
#include "frontend/utterance/utterance.h"
#include "utilities/ascii.h"
#include "voicekit/language/crf_writer.h"

namespace zuv::test {
namespace {

// A word is its text and perhaps a digit, its break so far. Capitals have the tag 0x21, others
// 0x10.
std::string Breaks(const CPBCRF& model, std::string_view sentence) {
  CUtterance utterance;
  for (const std::string_view item : SplitWords(sentence)) {
    CWord& word = utterance.AddWord(TrimRight(item, "01234"));
    if (IsAsciiDigit(item.back())) word.breakAfter = static_cast<Break>(item.back() - '0');
    word.morphemes.push_back({.tag = IsAsciiUpper(item[0]) ? uint8_t{0x21} : uint8_t{0x10}});
  }
  // A failure comes back as its number, such as "15049", where digits for the breaks would stand.
  if (const auto result = model.Evaluate(kLanguageKoKr, utterance)) return std::to_string(result);
  std::string breaks;
  for (const CWord& word : utterance.words()) breaks += '0' + static_cast<int>(word.breakAfter);
  return breaks;
}

// Two labels, "0" and "2". The one feature, a word that ends in "x", doubles the second in pass 2.
constexpr std::string_view kCrf =
    "01000000 02000000 02000000 14000000 06000000 0e000000  58000000 02000000"
    "  0000803f 0000803f 0000803f 00000040"
    "  0000803f 0000803f 0000803f 0000803f  0000803f 0000803f 0000803f 0000803f"
    "  0000803f 0000803f 0000803f  0000803f 0000803f 0000803f"
    "  5b000000 5d000000  02 'fx' 01 '0' 01 '2'";

TEST(PhraseBreakCrf, DecidesOnlyWhatIsOpen) {
  const auto model = Loaded<CPBCRF>(Image(kCrf));
  // The x brings a 2 after the second word, and the last word gets 2 without one.
  EXPECT_EQ(Breaks(*model, "a ax a a"), "0202");
  // A break of 1 is still open: x1 rises to 2, while a1 stays 1. The others stand as given, so x0
  // stays 0 in spite of its x, and a3 keeps 3 at the end of the sentence.
  EXPECT_EQ(Breaks(*model, "x0 x1 a1 a2 x4 a3"), "021243");
  EXPECT_EQ(Breaks(*model, ""), "");

  CUtterance utterance;
  EXPECT_EQ(model->Evaluate(kLanguageZhCn, utterance), kResultOk);
  EXPECT_EQ(model->Evaluate(kLanguageEnUs, utterance), kResultCrfLanguageNotSupported);
  // With one header number raised from 2 to 3 the image still loads; the refusal comes from
  // Evaluate.
  const auto other =
      Loaded<CPBCRF>(Image(ReplaceAll(kCrf, "01000000 02000000", "01000000 03000000")));
  EXPECT_EQ(Breaks(*other, "a"), "15049");
}

TEST(PhraseBreakCrf, UsesEveryTemplate) {
  const std::string kShort = " 1 1 1  1 9 1\n";
  // The sentence is "a b c Yz e f g", and kShort favours a break of 1 wherever its feature fires.
  // "a<V>" looks two words back, so it fires at f, two after Yz: "0000012". "e<V>" looks three
  // ahead and fires at the first word: "1000002". The last word has 2 in every row.
  const struct {
    std::string why, model, breaks;
  } kCases[] = {
      {"its own tags", "z<V>" + kShort, "0001002"},
      {"their class", "z<0x20>" + kShort, "0001002"},
      {"two words back", "a<V>" + kShort, "0000012"},
      {"three ahead", "e<V>" + kShort, "1000002"},
      {"before the sentence", "b" + kShort, "1000002"},
      {"the last character and tag", "fz<V>" + kShort, "0001002"},
      {"the next first character", "gY" + kShort, "0010002"},
      {"words since a first-pass break", "fb 1 9 1  1 1 1\nh1" + kShort, "0101002"},
      {"words up to a long one", "fb 1 9 1  1 1 1\nk4" + kShort, "0010002"},
      {"transitions",
       "fb 1 1 1  1 99 1\ntransitions 1 1 1 1 1 1 1 1 1  1 .1 1 1 1 9 1 .1 1\nprevious 1 1 1 0  1 "
       "1 1 0",
       "1120002"},
      {"a path outside, and totals of 0", "z<N> 0 0 0  0 0 0\n", "0000002"},
  };
  // 16 and 33 are the 0x10 and 0x21 that Breaks assigns, so Yz is the only V.
  const voicekit::Symbols symbols("1 a", "16 N 33 V");
  for (const auto& c : kCases) {
    const auto model = Loaded<CPBCRF>(voicekit::CompilePhraseBreakCrf(c.model, symbols));
    EXPECT_EQ(Breaks(*model, "a b c Yz e f g"), c.breaks) << c.why;
  }
}

// The words of "And/CC" items, with a comma where the model breaks; "invalid" if it does not parse.
std::string Phrase(std::string_view rules, std::string_view sentence) {
  TPhrasingModel model;
  if (!model.parseModelData(rules)) return "invalid";
  std::vector<TPhrasingData> words;
  for (std::string_view item : SplitWords(sentence)) {
    // TakeField cuts the word off the front of the item and leaves the tag in it: "And/CC" gives
    // "And" and "CC". It must run before the item is stored as the tag.
    const std::string_view word = TakeField(item, '/');
    words.push_back({word, item});
  }
  model.predict(words);
  std::string text;
  for (const TPhrasingData& word : words)
    text.append(word.word).append(word.breakAfter ? "," : " ");
  return text;
}

TEST(PhrasingModel, WalksItsRules) {
  // The second line of the rules is the width of the window on either side of the word. With 1,
  // Var1 is the word before, Var2 the word itself and Var3 the next; Var4 is outside. With 2, Var1
  // is two words back: for "a" and "And" that is outside the sentence, for b it is "a", which has
  // no tag, and for c it is "And" with CC, so c alone gets no break.
  const struct {
    std::string_view why, rules, phrased;
  } kCases[] = {
      {"a list", "\r\nand but\r\n1\r\n1 if Var3 = {and but} then goto 2 else 0\n2 class = 3",
       "a,And b c "},
      {"a tag", "x\n1\n1 if Var2=_N then goto 2 else -1 2 class = 1", "a And b,c "},
      {"no tag, and outside", "x\n2\nif Var1 = { _ _null } then goto 2 2 class = 1", "a,And,b,c "},
      {"the last position holds",
       "and\n1\nif Var1=and then goto 2 elseif Var2=x then goto 0 2 else 1", "a And,b c "},
      {"a jump to 0 stops", "and\n0\nif Var1=and then goto 0 if Var1=and then goto 2 else 1 2",
       "a,And,b,c,"},
      {"two braces leave one", "and\n0\nif Var1 = {and} then goto 2 2 class = 1", "a And b c "},
      {"a missing number ends the rules", "x\n0\nclass = 1 else x class = 0", "a,And,b,c,"},
      {"no text", "", "invalid"},
      {"a negative width", "x\n-1\nclass = 1", "invalid"},
      {"outside the window", "x\n1\nif Var4=x then goto 0", "invalid"},
      {"no such node", "x\n1\nif Var1=x then goto 2", "invalid"},
      {"a cycle", "x\n1\nif Var1=x then goto 2 2 if Var1=y then goto 1", "invalid"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Phrase(c.rules, "a And/CC b/N c"), c.phrased) << c.why;
}

TEST(PhrasingModel, ListsItsNodes) {
  TPhrasingModel model;
  // The listing counts from 0 where the rules count from 1: Var2 is position 1, the first node is
  // index 0, and a jump to 0 shows as -1. The words of a set come out sorted.
  ASSERT_TRUE(model.parseModelData("x\n1\nif Var2 = {b a} then goto 0 else 2"));
  std::ostringstream out;
  model.printNodes(out);
  EXPECT_EQ(out.str(),
            "Index 0\n\n----\n position = 1\n defaultClass = 2\n\n"
            " branchIndex = 0\na b \n jump to -1\n----\n\n");
}

}  // namespace
}  // namespace zuv::test
