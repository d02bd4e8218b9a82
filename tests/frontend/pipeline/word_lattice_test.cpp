/*
 * Builds small lattices from a compact notation and checks which chain of words wins. A chain adds
 * up the start score of its first class, the score of each step from class to class, and each
 * word's own score; the highest sum wins among those that reach equally far. The class of a word
 * before the text can take the place of the start.
 */
#include "frontend/pipeline/word_lattice.h"

#include <gtest/gtest.h>

#include "utilities/ascii.h"

namespace zuv {
namespace {

// Two classes: 0 likes to follow 0, and 1 likes to start.
constexpr float kStart[] = {-2.0f, -1.0f};
constexpr float kCells[] = {-0.5f, -3.0f, -1.0f, -1.0f};
constexpr TransitionScores kScores{2, kStart, kCells};

// Candidates as "cell+characters/class:own" between blanks; the path as "cell+characters ...".
std::string Path(std::string_view candidates, size_t cells, std::optional<uint32_t> previous = {}) {
  WordLattice lattice(cells);
  for (const std::string_view item : SplitWords(candidates)) {
    const auto plus = item.find('+'), slash = item.find('/'), colon = item.find(':');
    // The conversion stops at the first character that is not a digit, so the rest of the item may
    // follow. A class has to be a single digit.
    lattice.Add(kScores, {.cell = uint32_t(std::stoul(std::string(item.substr(0, plus)))),
                          .characters = uint32_t(std::stoul(std::string(item.substr(plus + 1)))),
                          .wordClass = uint32_t(item[slash + 1] - '0'),
                          .own = std::stof(std::string(item.substr(colon + 1)))});
  }
  std::string printed;
  for (const WordCandidate* word : lattice.BestPath(kScores, previous)) {
    if (!printed.empty()) printed += ' ';
    printed += std::to_string(word->cell) + "+" + std::to_string(word->characters);
  }
  return printed;
}

// In the first case the long word scores -2, and the two short ones -2 and -0.5, together -2.5. In
// the second the long word falls to -7, and two words of class 1 win with -1 and -1. Reach comes
// before score: "0+3" wins with -3 over "0+1" with -2.
TEST(WordLattice, TheBestPathByClassesAndOwnScores) {
  const struct {
    std::string_view name, candidates;
    size_t cells;
    std::string_view expected;
  } kCases[] = {
      {"one long word beats two", "0+2/0:0 0+1/0:0 1+1/0:0", 2, "0+2"},
      {"own scores count", "0+2/0:-5 0+1/1:0 1+1/1:0", 2, "0+1 1+1"},
      {"a gap is passed over", "0+1/0:0 2+1/0:0", 3, "0+1 2+1"},
      {"characters before the first word are dropped", "1+1/0:0 2+1/0:0", 3, "1+1 2+1"},
      {"the path reaches as far as a word does", "0+3/0:-1 0+1/0:0", 4, "0+3"},
      {"equal scores: the earlier candidate", "0+1/0:0 0+1/0:0 1+1/0:0", 2, "0+1 1+1"},
      {"a class beyond the table is left out", "0+1/7:0 0+2/0:-9", 2, "0+2"},
      {"and a word past the end", "0+3/0:0 0+1/0:0", 2, "0+1"},
      {"a filler ends no path", "0+2/0:0 1+0/0:9 0+1/0:0", 2, "0+2"},
      {"no candidates, no words", "", 3, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(Path(c.candidates, c.cells), c.expected) << c.name;
}

TEST(WordLattice, TheWordBeforeTheTextChoosesTheFirstRow) {
  // From the start, class 1 wins (-1 against -2); after a word of class 0, class 0 does.
  EXPECT_EQ(Path("0+1/0:0 0+2/1:0", 2), "0+2");
  EXPECT_EQ(Path("0+1/1:0 0+1/0:0", 1), "0+1");
  WordLattice lattice(1);
  lattice.Add(kScores, {.cell = 0, .characters = 1, .wordClass = 1, .payload = 1});
  lattice.Add(kScores, {.cell = 0, .characters = 1, .wordClass = 0, .payload = 2});
  // Both candidates cover the same cell and would print alike, so the payload tells them apart.
  // After class 0 the step to class 0 costs only 0.5.
  EXPECT_EQ(lattice.BestPath(kScores, 0).front()->payload, 2u);
}

}  // namespace
}  // namespace zuv
