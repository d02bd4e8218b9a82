/*
 * Tests the automata that store the tagger's word lists, and the key-to-values store built on
 * them. Minimal builds an automaton from sorted words; the tests compare it with plain sets, save
 * and load it, and intersect it with small queries whose strings are then listed. Block writes the
 * saved form by hand, so that both the exact layout and damaged input can be checked without the
 * code under test.
 */
#include <gmock/gmock.h>

#include <map>
#include <random>
#include <sstream>

#include "tagger/fsa/multi_store.h"
#include "tagger/fsa/ndfsa.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::fsa {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Strings = std::vector<std::string>;

// The top bit of a state's entry marks it final; the other bits are the index of its first arc.
constexpr uint32_t kFinal = 0x80000000;

BinDFSA Minimal(const Strings& words) {
  BinDFSA automaton;
  minimize_incremental(automaton, words);
  return automaton;
}

// `query` is taken by value because intersect replaces it with the result. Strings longer than
// `maxLength` are not listed.
Strings Intersection(NDFSA query, const BinDFSA& stored, bool wildcard, size_t maxLength = 99) {
  intersect(query, stored, wildcard);
  Strings strings;
  language(
      query, [&](const std::string& text) { strings.push_back(text); }, maxLength);
  return strings;
}

// The minimal automaton has a state for each distinct set of endings that some prefix has.
size_t DistinctSetsOfEndings(const std::set<std::string>& words) {
  // For each prefix, what may follow it. For the words a and b, the empty prefix has the endings
  // {a, b}, while a and b both have only the empty one: two distinct sets, so two states.
  std::map<std::string, std::set<std::string>> endings;
  for (const std::string& word : words) {
    for (size_t cut = 0; cut <= word.size(); ++cut) {
      endings[word.substr(0, cut)].insert(word.substr(cut));
    }
  }
  std::set<std::set<std::string>> distinct;
  for (const auto& [prefix, set] : endings) distinct.insert(set);
  return distinct.size();
}

std::string Block(const std::vector<uint32_t>& states, const std::vector<Arc>& arcs) {
  voicekit::ByteWriter out;
  // The block opens with the position of its end: 24 bytes for three 64-bit numbers, 4 for each
  // state and 8 for each arc.
  out.u64(24 + 4 * states.size() + 8 * arcs.size()).u64(states.size()).table(states);
  out.u64(arcs.size());
  for (const Arc& arc : arcs) out.u32(arc.label).u32(arc.target);
  return std::string(AsText(out.data()));
}

TEST(Automaton, RandomWordSetsAreAcceptedExactlyAndMinimally) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    Strings words(1 + random() % 80);
    for (std::string& word : words) {
      // A zero byte and a byte above 7F must count as ordinary letters. Words may also be empty or
      // occur twice.
      for (size_t left = random() % 7; left > 0; --left) word += "a\xC3\0b"[random() % 3];
    }
    std::ranges::sort(words);
    const std::set<std::string> distinct(words.begin(), words.end());
    const BinDFSA automaton = Minimal(words);

    Strings accepted;
    ForEachString(automaton, 0, 99, [&](const std::string& word) { accepted.push_back(word); });
    ASSERT_EQ(accepted, Strings(distinct.begin(), distinct.end())) << round;
    ASSERT_EQ(automaton.stateCount(), DistinctSetsOfEndings(distinct)) << round;
  }
}

TEST(Automaton, TakesAHugeWordAndRefusesUnsortedOnes) {
  EXPECT_EQ(Minimal({std::string(200'000, 'a')}).stateCount(), 200'001);
  EXPECT_THROW(Minimal({"b", "a"}), std::invalid_argument);
}

TEST(Automaton, BlockHasItsLayoutAndAnAbsoluteEndPosition) {
  const BinDFSA automaton = Minimal({"a", "ab", "b"});
  std::stringstream alone;
  automaton.save(alone);
  // State 0 has the arcs a and b from index 0. State 1, after a, is final and has the arc at index
  // 2. State 2 is final and its index 3 lies past the last arc, so it has none.
  EXPECT_EQ(alone.str(), Block({0, 2 | kFinal, 3 | kFinal}, {{'a', 1}, {'b', 2}, {'b', 2}}));

  std::stringstream stream;
  // The leading byte shifts the block, so its end position differs from its length. Reading `>`
  // afterwards proves that load stops right behind the block.
  automaton.save(stream << '<');
  stream << '>';
  BinDFSA loaded;
  loaded.load(stream.ignore());
  EXPECT_EQ(loaded, automaton);
  EXPECT_EQ(stream.get(), '>');
}

TEST(Automaton, DamagedBlockFailsTheStreamAndLeavesItEmpty) {
  // This block is 40 bytes long. Numbers are little-endian: byte 0 is the low byte of the end
  // position, and byte 15 the high byte of the state count.
  const std::string good = Block({0, 1 | kFinal}, {{'a', 1}});
  const std::pair<const char*, std::string> cases[] = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"a huge count", std::string(good).replace(15, 1, "\x7F")},
      {"an end inside the block", std::string(good).replace(0, 1, "\x08")},
      {"an end beyond the stream", std::string(good).replace(0, 1, "\x7F")},
      {"a target that is no state", Block({0, 1}, {{'a', 2}})},
      {"an index beyond the arcs", Block({0, 2}, {{'a', 1}})},
      {"falling indexes", Block({0, 1, 0}, {{'a', 1}})},
      {"arcs without states", Block({}, {{'a', 0}})},
      {"a cycle", Block({0, 1}, {{'a', 1}, {'b', 0}})},
  };
  for (const auto& [name, block] : cases) {
    // Starts with a word in it, so that a failed load is seen to empty it.
    BinDFSA automaton = Minimal({"x"});
    std::istringstream in(block);
    automaton.load(in);
    EXPECT_TRUE(in.fail()) << name;
    EXPECT_EQ(automaton, BinDFSA()) << name;
  }
}

TEST(Operations, ConcatenationContinuesFromEveryFinalState) {
  NDFSA query;
  concatenate(query, NDFSA("ab"));
  // State 1 is reached after a, so the query now accepts a and ab, and c must follow either. The
  // start is not final, hence no plain c.
  query.finals.insert(1);
  concatenate(query, NDFSA("c"));
  EXPECT_THAT(Intersection(query, Minimal({"a", "ab", "abc", "ac", "c"}), false),
              ElementsAre("abc", "ac"));
}

TEST(Operations, WildcardAndLengthLimit) {
  const BinDFSA stored = Minimal({"at", "cat", "cot", "cut"});
  // The byte FE stands for any one letter, but only when the wildcard is asked for.
  EXPECT_THAT(Intersection(NDFSA("c\xFEt"), stored, true), ElementsAre("cat", "cot", "cut"));
  EXPECT_THAT(Intersection(NDFSA("c\xFEt"), stored, false), IsEmpty());
  EXPECT_THAT(Intersection(NDFSA("cat"), stored, true, 3), ElementsAre("cat"));
  EXPECT_THAT(Intersection(NDFSA("cat"), stored, true, 2), IsEmpty());
}

TEST(MultiStore, FindsTheValuesOfExactlyItsKey) {
  // With the key long and a tab, this value makes an entry of exactly 10,000 bytes. One letter
  // more and the value is not found.
  const std::string longest(10'000 - 5, 'x');
  FSAMultiStore::Builder builder;
  // Values come back sorted, once each and without the empty one; a tab inside a value is kept.
  for (const char* value : {"B", "A\tZ", "B", ""}) builder.add("dog", value);
  builder.add("dogs", "C");
  builder.add("long", longest);
  builder.add("long", longest + 'x');
  const auto store = builder.build();

  EXPECT_THAT(store->get("dog"), ElementsAre("A\tZ", "B"));
  EXPECT_THAT(store->get("dogs"), ElementsAre("C"));
  EXPECT_THAT(store->get("do"), IsEmpty());
  EXPECT_THAT(store->get("long"), ElementsAre(longest));
  // With a wildcard in the key, each result carries the key that matched.
  EXPECT_THAT(store->get("d\xFEg"), ElementsAre("dog\tA\tZ", "dog\tB"));
  EXPECT_THAT(FSAMultiStore().get("dog"), IsEmpty());
}

TEST(MultiStore, RefusesABlockWhoseValuesCouldNeverBeListed) {
  // After the tab, 70 states each offer two arcs to the next one: only 141 arcs, but 2^70 values
  // for the empty key. Load has to refuse this, as listing them would never end.
  std::vector<uint32_t> states{0};
  std::vector<Arc> arcs{{'\t', 1}};
  for (State state = 1; state <= 70; ++state) {
    states.push_back(static_cast<uint32_t>(arcs.size()));
    arcs.insert(arcs.end(), {{'a', state + 1}, {'b', state + 1}});
  }
  states.push_back(static_cast<uint32_t>(arcs.size()) | kFinal);

  std::istringstream in(Block(states, arcs));
  FSAMultiStore store;
  store.load(in);
  ASSERT_TRUE(in.fail());
  EXPECT_THAT(store.get(""), IsEmpty());
}

}  // namespace
}  // namespace zuv::fsa
