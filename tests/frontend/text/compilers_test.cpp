/*
 * Compiles small rule texts and checks them mostly by running the result: rewriters on strings,
 * and pronounceability automata from both ends of a word. One test instead compares the compiled
 * bytes themselves, and the last one checks the messages for sources that cannot be compiled.
 */
#include "voicekit/text/compilers.h"

#include <gmock/gmock.h>

#include "frontend/data/automaton.h"

namespace zuv::voicekit {
namespace {

// Starts in state 0 and throws away partial output: if no rule fits somewhere in the text, the
// answer is just "stuck".
std::string Rewritten(const std::string& rules, std::string_view text) {
  CDFA automaton;
  EXPECT_TRUE(automaton.Load(CompileAutomaton({rules}, AutomatonKind::Rewriter)));
  uint16_t state = 0;
  std::string out;
  return automaton.Rewrite(text, state, out) == kResultOk ? out : "stuck";
}

// The whole image is compared, so a change in the order, width or padding of the stored fields
// fails here even if the rules still work.
TEST(AutomatonCompiler, WritesTheStoredLayout) {
  // clang-format off
  const Bytes kImage = {
      2, 0, 0, 0,
      1, 0, 0, 0,  4, 0, 0, 0,  0, 0, 0, 0,  5, 0, 0, 0,  1, 0, 0, 0,  5, 0, 0, 0,  // start
      0, 0, 0, 0,  6, 0, 0, 0,  1, 0, 0, 0,  6, 0, 0, 0,  1, 0, 0, 0,  7, 0, 0, 0,  // for the last byte
      0, 0, 0, 0,  1, 0,  1, 0,  1, 0,  0, 0,
      1, 0, 0, 0,  0, 0,  0,  'a', 'z',  0, 0, 0,
      96, 0, 0, 0,  0, 0,  2,  '!',  0, 0, 0, 0,
      1, 0, 0, 0,  0, 0,  0,  'a', 'z',  0, 0, 0,
      'o', 'h'};
  // clang-format on
  EXPECT_EQ(
      CompileAutomaton({"start @1 \"!\" -> \"oh\"\nstart [a-z] -> copy"}, AutomatonKind::Rewriter),
      kImage);
}

TEST(AutomatonCompiler, AppliesTheEarliestRuleThatFits) {
  const std::string overlapping = R"(
start "abc" -> "1"
start 'AB' -> "2"
start "bd" -> "3"
start "é" -> "e"
start @2 "zz" -> "!" copy
start any -> copy
)";
  // Single quotes ignore case, so "Ab" and "ab" both give 2. In "abd" the rule for ab is reached
  // before "bd" can start, which leaves the d to be copied. The @2 rule needs exactly two bytes to
  // be left, so only the last zz gets its "!". è shares its first byte with é and must still be
  // copied whole.
  EXPECT_EQ(Rewritten(overlapping, "abc Ab abd aabc bbd èé zz zz"), "1 2 2d a1 b3 èe zz !zz");
  EXPECT_EQ(Rewritten(overlapping, "ab"), "2");
  EXPECT_EQ(Rewritten(overlapping, "a"), "a");

  const std::string counting = R"(
map DIGIT = 1: one, 2: two
start @3.. -> "many" => skip
start @2 DIGIT DIGIT -> $2 " and " $1
skip any ->
)";
  // The @3.. rule takes no text itself and moves to the state skip, which drops the rest, so
  // "many" is written once. For "1" neither length fits.
  EXPECT_EQ(Rewritten(counting, "12"), "two and one");
  EXPECT_EQ(Rewritten(counting, "1234"), "many");
  EXPECT_EQ(Rewritten(counting, "1"), "stuck");
}

TEST(AutomatonCompiler, ScansForUnpronounceableEnds) {
  CG2PPronounceability automaton;
  ASSERT_TRUE(automaton.Load(CompileAutomaton({R"(
forward @1 -> => accept
forward "b" [bc] -> => accept
forward any -> => reject
backward "fd" -> => accept
backward any -> => reject
)"},
                                              AutomatonKind::Pronounceability)));
  // A scan returns the length of the accepted part, or 0. Backward rules are written in the order
  // they are read, from the end: "fd" fits the end of "pdf", but not the word "fd", whose last
  // letter is d.
  EXPECT_EQ(automaton.ScanForward("bbc"), 2u);
  EXPECT_EQ(automaton.ScanForward("a"), 1u);
  EXPECT_EQ(automaton.ScanForward("bad"), 0u);
  EXPECT_EQ(automaton.ScanBackward("pdf"), 2u);
  EXPECT_EQ(automaton.ScanBackward("fd"), 0u);
}

TEST(PatternCompiler, SaysWhatIsWrongAndWhere) {
  const std::pair<std::string, std::string> kCases[] = {
      {"LATIN -> x", "p.txt:1: expected a declaration or a section"},
      {"section words\n\n# note\nWORD ->", "p.txt:4: the name WORD is not declared"},
      {"section words\nw:LATIN -> v", "nothing is captured as v"},
      {"section words\nw:LATIN -> tens(w)", "p.txt:2: there is no state or map tens"},
      {"section words\n_ [LATIN] ->", "a word pattern cannot look back"},
      {"section words\nLATIN? ->", "can match no token at all"},
      {"section words\n\"a ->", "is not closed"},
      {"section words SSML.MONEY", "there is no context SSML.MONEY"},
      {"section words\nLATIN{a; prefix b} ->", "cannot mix kinds of match"},
      {"section automaton\na -> => b\nb -> => a", "form a loop"},
      {"set NUMBER = one", "the name NUMBER is taken"},
      {"include absent.txt", "cannot find absent.txt"},
  };
  for (const auto& [source, message] : kCases) {
    EXPECT_THAT(
        [&] {
          CompileTokenPatterns({source, "p.txt"});
        },
        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace zuv::voicekit
