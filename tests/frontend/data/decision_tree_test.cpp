#include <fmt/core.h>
#include <gtest/gtest.h>

#include "frontend/data/images.h"
#include "utilities/ascii.h"
#include "voicekit/language/tree_writer.h"

namespace zuv::test {
namespace {

// The leaf, or the result code.
template <typename Tree>
std::string Ask(const Tree& tree, std::vector<TreeFeature> features) {
  std::string_view leaf;
  const _eTypeResult result = tree.Do(features, leaf);
  return result == kResultOk ? std::string(leaf) : std::to_string(result);
}

// The root asks the text 0: "k" leads to a node that asks whether 1 lies in -1..5, and so to "in".
// Its default leads to one that asks whether 2 is 7, and so to "out".
constexpr std::string_view kByteTree =
    "01000000 00000000 00000000  03000000 00000000  05000000 00000000  04000000 00000000"
    "  01000000 00000000 00000000 00000000  eeeeeeee"
    "  04000000 06000000 02000000"
    "  00000000 00000000 02000000  01000000 02000000 01000000  02000000 03000000 01000000"
    "  ffffffff 02000000 02000000  ffffffff 04000000 03000000"
    "  ffffffff 02000000  00000000 01000000  00000000 03000000  07000100 04000000"
    "  ffffffff 05000000  'k' 00 'in' 'out'";

TEST(DecisionTree, FallsBackToTheNearestDefault) {
  const auto tree = Loaded<CDecisionTree>(Image(kByteTree));
  EXPECT_EQ(Ask(*tree, {"k", -1, 0}), "in");
  EXPECT_EQ(Ask(*tree, {"k", 6, 7}), "out");
  EXPECT_EQ(Ask(*tree, {"kk", 0, 7}), "out");
  EXPECT_EQ(Ask(*tree, {{}, 0, 7}), "out");
  EXPECT_EQ(Ask(*tree, {"k", 6, 8}), "15056");
}

TEST(DecisionTree, DamageGivesItsCode) {
  const struct {
    std::string_view why, from, to, result;
  } kCases[] = {
      {"no answers", "01000000 02000000 01000000", "01000000 02000000 00000000", "15054"},
      {"the other tree's range type", "06000000", "07000000", "15055"},
      {"no such node", "00000000 03000000  07", "00000000 05000000  07", "15057"},
      {"a cycle", "00000000 03000000  07", "00000000 00000000  07", "15057"},
      {"no such question", "01000000 02000000 01000000", "03000000 02000000 01000000", "15057"},
      {"no such root", "00000000  03000000", "09000000  03000000", "15057"},
  };
  for (const auto& c : kCases) {
    const auto tree = Loaded<CDecisionTree>(Image(ReplaceAll(kByteTree, c.from, c.to)));
    EXPECT_EQ(Ask(*tree, {"k", 0, 0}), c.result) << c.why;
  }
  EXPECT_FALSE(CDecisionTree().Load(Image(ReplaceAll(kByteTree, "'out'", "'ou'"))));
  EXPECT_EQ(Ask(CDecisionTree(), {"k", 0, 0}), "15054") << "no tree at all";
  EXPECT_EQ(Ask(CDecisionTreeUTF32(), {"k", 0, 0}), "15054") << "no tree at all";
}

TEST(DecisionTree, KeepsAnyNumberOfDefaults) {
  // The deepest question fails, and then every default but that of the root.
  constexpr uint32_t kDepth = 300, kDeadEnd = kDepth, kLeaf = kDepth + 1, kNone = 0xFFFFFFFF;
  std::vector<uint32_t> words = {0, 0, 0, 1, 0, kDepth + 2, 0, 2 * kDepth + 1, 0, 0, 0, 0, 0, 1};
  for (uint32_t i = 0; i < kDepth; ++i) words.insert(words.end(), {0, 2 * i, 2});
  words.insert(words.end(), {0, 2 * kDepth, 1, kNone, 0, 1});
  for (uint32_t i = 0; i < kDepth; ++i) {
    words.insert(words.end(), {kNone, i == 0 ? kLeaf : kDeadEnd, 0, i + 1});
  }
  words.insert(words.end(), {1, kLeaf, 'x'});
  const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
  EXPECT_EQ(Ask(*Loaded<CDecisionTree>(Bytes(bytes, bytes + 4 * words.size())), {0}), "x");
}

TEST(DecisionTree, SumsAnEnsemble) {
  const auto tree = Loaded<CDecisionTree>(
      voicekit::CompileDecisionTree("0=0 -> 1.5\n0=2 1=a|b -> -0.25\n0=3 -> \"x\""));
  EXPECT_EQ(Ask(*tree, {0}), std::string("\x3f\xc0\0\0", 4));
  std::vector<TreeFeature> features = {0, "b"};
  float score = 0;
  EXPECT_EQ(tree->Score(features, 0, 3, kResultBadRequest, score), kResultOk);
  EXPECT_EQ(score, 1.25f);
  EXPECT_EQ(tree->Score(features, 0, 4, kResultBadRequest, score), kResultBadRequest);
}

// Question 0 chooses the member, 1 is a text, 2 the candidate, 3 a number. Member 0 asks the
// candidate between two defaults, member 1 after a default, member 2 never, and member 3 has a leaf
// that is no score.
constexpr std::string_view kCandidateRules =
    "0=0 1=a 2=0 -> 1.0\n"
    "0=0 1=a 2=1 3=5 -> 2.5\n"
    "0=0 1=a -> 0.5\n"
    "0=0 2=2 -> -1.0\n"
    "0=1 1=b 2=1|2|3 -> 0.25\n"
    "0=1 3=7 -> 0.125\n"
    "0=2 -> 3.0\n"
    "0=3 1=c 2=3 -> \"x\"\n";

// Which features choose the member and the candidate.
struct CandidateQuestions {
  size_t member, candidate;
};

// Scoring every candidate at once gives each the score, and the whole the result, of scoring the
// candidates one by one up to the first failure.
void ExpectScoresAsOneByOne(const CDecisionTree& tree, std::vector<TreeFeature>& features,
                            CandidateQuestions questions, uint32_t trees, uint32_t candidates,
                            const std::string& why) {
  std::vector<float> all(candidates);
  const auto allResult = tree.ScoreCandidates(features, questions.member, trees,
                                              questions.candidate, kResultBadRequest, all);
  _eTypeResult oneByOne = kResultOk;
  for (uint32_t candidate = 0; candidate < candidates && !oneByOne; ++candidate) {
    features[questions.candidate] = candidate;
    float score = 0;
    oneByOne = tree.Score(features, questions.member, trees, kResultBadRequest, score);
    EXPECT_EQ(all[candidate], score) << why << " candidate " << candidate;
  }
  EXPECT_EQ(allResult, oneByOne) << why;
}

TEST(DecisionTree, ScoresAllCandidatesAsOneByOne) {
  const auto tree = Loaded<CDecisionTree>(voicekit::CompileDecisionTree(kCandidateRules));
  constexpr uint32_t kCandidates = 5;
  constexpr uint32_t kMembers[] = {3, 1, 0, 2};
  for (const std::string_view text : {"a", "b", "c", "z"}) {
    for (const uint32_t number : {0, 5, 7}) {
      const std::string why = fmt::format("{} {}", text, number);
      std::vector<TreeFeature> features = {0, text, 0, number};
      std::vector<float> inOrder(kCandidates);
      for (const uint32_t trees : {3u, 4u}) {
        ExpectScoresAsOneByOne(*tree, features, {0, 2}, trees, kCandidates, why);
      }
      const auto listed =
          tree->ScoreCandidates(features, 0, kMembers, 2, kResultBadRequest, inOrder);
      EXPECT_EQ(listed, text == "c" ? kResultBadRequest : kResultOk) << why;
    }
  }
  std::vector<TreeFeature> features = {0, "a", 0, 5};
  std::vector<float> scores(4);
  EXPECT_EQ(tree->ScoreCandidates(features, 0, 3, 2, kResultBadRequest, scores), kResultOk);
  EXPECT_EQ(scores, (std::vector<float>{4.0f, 5.5f, 3.5f, 3.5f}));
}

// Here a text is asked before the member (question 2), and the candidate (question 1) is asked
// before the member on one path, after it on another, never on the rest; "w" ends at a leaf that
// is no score.
TEST(DecisionTree, ScoresCandidatesAsOneByOneWhereOtherQuestionsComeFirst) {
  const auto tree = Loaded<CDecisionTree>(voicekit::CompileDecisionTree(
      "0=x 1=1 2=0 -> 1.0\n0=x 2=1 -> 0.5\n0=y 2=0 -> 2.0\n0=y 2=1 1=2|3 -> 0.25\n"
      "0=z -> 3.0\n0=w -> \"x\"\n"));
  constexpr uint32_t kCandidates = 4, kTrees = 2;
  for (const std::string_view text : {"x", "y", "z", "w", "v"}) {
    std::vector<TreeFeature> features = {text, 0, 0};
    ExpectScoresAsOneByOne(*tree, features, {2, 1}, kTrees, kCandidates, std::string(text));
  }
}

TEST(CharacterTree, AsksAboutOneCharacter) {
  const Bytes image = Image(
      "03000000 02000000 04000000 03000000 01000000 00000000  04000000 07000000"
      "  00000000 02000000 ffff 0000  03000000 02000000 ffff 0000"
      "  00000000 01000000 0100 0000  01000000 02000000 0000 0000"
      "  00000000 01000000  00000000 00000000  e9000000 02000000  feff 0200  'z' 0000 'e' 0000");
  EXPECT_EQ(voicekit::CompileCharacterTree("0=é 1=-2..2 -> \"e\"\n0=\"\" -> \"z\""), image);
  const auto tree = Loaded<CDecisionTreeUTF32>(image);
  EXPECT_EQ(Ask(*tree, {"é", 0x1ffff}), std::string("e\0", 2));
  EXPECT_EQ(Ask(*tree, {"é", 3}), "15056");
  EXPECT_EQ(Ask(*tree, {"éé", 0}), "15056");
  EXPECT_EQ(Ask(*tree, {"\xe9", 0}), "15056");
  EXPECT_EQ(Ask(*tree, {""}), std::string("z\0", 2));
  EXPECT_EQ(tree->Do(U"é"), "e");
  EXPECT_EQ(tree->window(), 2u);
}

}  // namespace
}  // namespace zuv::test
