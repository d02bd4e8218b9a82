// Each format is pinned by bytes written out by hand, which the reader reads and the writer makes.
#include <gmock/gmock.h>

#include "frontend/data/images.h"
#include "voicekit/language/compact_lexicon.h"

namespace zuv::test {
namespace {

using namespace voicekit;
using testing::ElementsAre;

TEST(SymbolSets, Phonemes) {
  // Offsets count from behind the u16 count. Two records of 4 bytes put 'a' at 8 and 'bb' at 10.
  // The writer is given "bb" first and must sort by name.
  const Bytes image = Image("0200  0800 0180  0a00 0240  'a' 00 'bb' 00");
  EXPECT_EQ(WritePhonemeSet({{"bb", 0x4002}, {"a", 0x8001}}), image);
  const auto set = Loaded<CPhonemeSet>(image);
  EXPECT_EQ(set->IdOf("bb"), 0x4002);
  EXPECT_EQ(set->IdOf("b"), std::nullopt);
  EXPECT_EQ(set->NameOf(0x8001), "a");
}

// Here the id comes before the offset, the reverse of the phoneme set.
TEST(SymbolSets, Labels) {
  EXPECT_EQ(WriteLabelSet({{0x8001, "a"}}), Image("0100  0180 0400  'a' 00"));
  const auto set = Loaded<CLabelSet>(Image("0200  0100 0000  0180 0800  'a' 00"));
  EXPECT_EQ(set->NameOf(0x8001), "a");
  EXPECT_EQ(set->NameOf(1), std::nullopt) << "offset 0 is no name";
}

TEST(SymbolSets, Tags) {
  // The id is a single byte in front of the name, and the offset points at the id: 8 is behind the
  // two offsets, 11 behind the three bytes of the first entry.
  const Bytes image = Image("02000000  08000000 0b000000  10 'N' 00  f1 'V' 00");
  EXPECT_EQ(WriteTagSet({{16, "N"}, {241, "V"}}), image);
  const auto set = Loaded<CPoSTagSet>(image);
  EXPECT_EQ(set->NameOf(241), "V");
  EXPECT_EQ(set->NameOf(17), std::nullopt);
  EXPECT_EQ(set->IdOf("N"), 16);
}

TEST(SymbolSets, Xsampa) {
  // Behind the first 8 bytes comes a record of 12, so the name is at 12 and its sounds, two of
  // them, at 14.
  const Bytes image =
      Image("00000000 01000000  000000000000 0c00 0e00 0200  'A' 00  0180 0181 0000");
  EXPECT_EQ(WriteXsampaSet({{"A", {0x8001, 0x8101}}}), image);
  const auto set = Loaded<CXSAMPASet>(image);
  EXPECT_THAT(set->GetPhonemes("A").copy(), ElementsAre(0x8001, 0x8101));
  EXPECT_TRUE(set->GetPhonemes("a").empty());
}

TEST(WordTables, Tags) {
  // 0x10 is the tag for words not listed, and the 01 after it makes case matter. With it "Go"
  // falls back to 16; without it "Go" finds "go" and gets 17.
  const Bytes image = Image("01000000 10 01 0000  04000000  11 'go' 00");
  EXPECT_EQ(WriteWordTags({{"go", 17}}, 16, true), image);
  EXPECT_EQ(Loaded<CGPoS>(image)->TagOf("go"), 17);
  EXPECT_EQ(Loaded<CGPoS>(image)->TagOf("Go"), 16);
  EXPECT_EQ(Loaded<CGPoS>(WriteWordTags({{"go", 17}}, 16))->TagOf("Go"), 17);
}

TEST(WordTables, Lists) {
  // Two lists of 12 bytes and one entry of 12 put 'km' at 36, or 0x24, and 'far' three bytes on at
  // 0x27.
  const Bytes image = Image(
      "02000000  02000000 00000000 00000000  02000000 01000000 01000000"
      "  24000000 27000000 03000000  'km' 00 'far' 00");
  EXPECT_EQ(WriteWordLists({{}, {{{"km", "far"}}, true}}), image);
  const auto lists = Loaded<CLexicon>(image);
  EXPECT_EQ(lists->Lookup(1, "km"), "far");
  EXPECT_EQ(lists->Lookup(1, "KM"), std::nullopt);
  EXPECT_EQ(lists->Lookup(0, "km"), std::nullopt);
  // A list number past the end is answered like an empty list.
  EXPECT_EQ(lists->Lookup(2, "km"), std::nullopt);
}

TEST(WordTables, CharacterReading) {
  // The letter takes two bytes in UTF-8 and a third for its end; one more byte of padding brings
  // the sounds to the even offset 12.
  const Bytes image = Image("01000000  0c000000 0800 0000  'é' 00 00  0180 0000");
  EXPECT_EQ(WriteCharacterReading({{"é", {0x8001}}}), image);
  EXPECT_THAT(Loaded<CG2PCharReading>(image)->Lookup("é").copy(), ElementsAre(0x8001));
}

TEST(Lexicons, PlainBytes) {
  // Behind the 8 bytes of header the record takes 12, so the word is at 12 and, after padding, the
  // sounds at 16. 0x11 is the tag 17.
  const Bytes image =
      Image("01000000 00000000  0c000000 10000000 11000000  'ab' 00 00  0180 0240 0000");
  EXPECT_EQ(WriteLexicon({{"ab", {0x8001, 0x4002}, 17}}), image);
  EXPECT_EQ(Loaded<CG2PLexicon>(image)->Lookup("AB", 17), (Pronunciation{0x8001, 0x4002}));

  // Without padding the sounds start at 15, so they cannot be read as aligned u16 values. The
  // second number, now 1, makes case matter.
  const Bytes oddOffset =
      Image("01000000 01000000  0c000000 0f000000 01000000  'ab' 00  0180 0000");
  EXPECT_EQ(Loaded<CG2PLexicon>(oddOffset)->Lookup("ab", 1), Pronunciation{0x8001});
  EXPECT_EQ(Loaded<CG2PLexicon>(oddOffset)->Lookup("AB", 1), std::nullopt);
}

// Every entry's offsets are checked, not only the first one's.
TEST(Lexicons, RefuseAnEntryOutsideThePool) {
  // Two records take 24 bytes, the word starts at 0x18 and the sounds at 0x1c. The pool ends at
  // 34, or 0x22, so the second case points exactly at the end and the third beyond it.
  const struct {
    std::string second;  // the word and pronunciation offsets of the second entry
    bool loads;
  } kCases[] = {
      {"18000000 1c000000", true}, {"18000000 22000000", false}, {"28000000 1c000000", false}};
  for (const auto& [second, loads] : kCases) {
    const Bytes image = Image("02000000 00000000  18000000 1c000000 11000000  " + second +
                              " 00000000  'ab' 00 00  0180 0240 0000");
    CG2PLexicon lexicon;
    EXPECT_EQ(lexicon.Load(image), loads) << second;
  }
}

TEST(Lexicons, CompactBytes) {
  // Words and sounds are both put together from numbered pieces. For "abc", 02 00 01 joins 'ab'
  // and 'c', and 02 announces two readings: tag 1 with sound pieces 0 and 1, then tag 17 with
  // piece 1 alone. The first reading gives 0x8001 0x4002 and 0x8003.
  const auto lexicon = Loaded<CG2PLexicon_opt256>(Image(
      "02000000 00000000 02000000 02000000 05000000 00000000 02000000 03000000 00000000 03000000"
      "  05000000 10000000  0000 0300  0000 0300  0200 0180 0240  0100 0380  02 'ab' 01 'c'"
      "  02 00 01  02  01 02 00 01  11 01 01"  // abc: tag 1, then tag 17
      "  02 01 00  01  01 01 07"));            // cab: a piece that is not there
  EXPECT_EQ(lexicon->Lookup("ABC", 1), (Pronunciation{0x8001, 0x4002, 0x8003}));
  EXPECT_EQ(lexicon->Lookup("abc", 17), lexicon->Lookup("abc", 1)) << "the first that fits wins";
  // Its reading names sound piece 7 where there are two, and the lookup must fail rather than read
  // past the table.
  EXPECT_EQ(lexicon->Lookup("cab", 1), std::nullopt);
  // A piece of a word is not a word by itself.
  EXPECT_EQ(lexicon->Lookup("ab", 1), std::nullopt);
}

TEST(Lexicons, TagsChooseAReading) {
  const std::vector<LexiconEntry> entries = {{"live", {1}, 1},
                                             {"live", {2}, 20},
                                             {"Live", {3}, 21},
                                             {"verb", {4}, 20},
                                             {"élan", {5, 5, 5}}};
  const auto plain = Loaded<CG2PLexicon>(WriteLexicon(entries));
  const auto compact = Loaded<CG2PLexicon_opt256>(WriteCompactLexicon(entries));
  // A reading under tag 1 serves where no closer tag is found, so "live" as 30 gives {1}. "verb"
  // has only tag 20 and nothing to fall back on. Asked with tag 1, the plain lexicon still gives
  // its reading and the compact one does not. "live" as 21 finds "Live", and the accented word
  // shows that case is folded beyond ASCII.
  const struct {
    std::string_view word;
    uint8_t tag;
    Pronunciation plain, compact;
  } kCases[] = {{"live", 1, {1}, {1}},  {"live", 20, {2}, {2}},
                {"live", 21, {3}, {3}}, {"live", 30, {1}, {1}},
                {"verb", 30, {}, {}},   {"verb", 1, {4}, {}},
                {"lives", 1, {}, {}},   {"ÉLAN", 9, {5, 5, 5}, {5, 5, 5}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.word) + '/' + std::to_string(c.tag));
    // An empty list in the table stands for a word that is not found.
    EXPECT_EQ(plain->Lookup(c.word, c.tag).value_or(Pronunciation()), c.plain);
    EXPECT_EQ(compact->Lookup(c.word, c.tag).value_or(Pronunciation()), c.compact);
  }
}

TEST(Tables, ThatPointOutsideDoNotLoad) {
  // Two records need 8 bytes, but only 6 follow the count.
  EXPECT_FALSE(CPhonemeSet().Load(Image("0200  0400 0180  'a' 00")));
  // The name has no zero byte to end it within the image.
  EXPECT_FALSE(CPhonemeSet().Load(Image("0100  0400 0180  'a'")));
  EXPECT_FALSE(CPoSTagSet().Load(Image("01000000  ffffffff  10 'N' 00")));
  EXPECT_FALSE(
      CG2PLexicon().Load(Image("01000000 00000000  0c000000 0e000000 01000000  'a' 00 0180")));
  EXPECT_FALSE(CLexicon().Load(
      Image("01000000  01000000 01000000 00000000  18000000 18000000 09000000 'a' 00")));
}

// State 0 has a move for one byte left, one for 'a' and one for 'b' to 'y'; state 1 takes any byte.
constexpr std::string_view kRewriter =
    "00000000"
    "  01000000 04000000  01000000 05000000  01000000 06000000"
    "  00000000 00000000  00000000 00000000  01000000 07000000"
    "  60000000 0100 0100 0100 01 00"
    "  61000000 0000 02 'a' 00000000"
    "  01000000 0000 00 'b' 'y' 000000"
    "  02000000 0100 00 00 ff 000000"
    "  '-AA'";

TEST(Automaton, Rewrites) {
  const auto automaton = Loaded<CDFA>(Image(kRewriter));
  // For "abz", 'a' writes "AA" and 'b' copies itself. With one byte left, the first move writes
  // "-" without consuming anything, and state 1 then takes 'z' and copies the last two bytes,
  // "bz". In "zb" the 'z' is not the last byte and no move of state 0 takes it.
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"abz", "AAb-bz"}, {"z", "-z"}, {"", ""}, {"zb", "stuck"}};
  for (const auto& [text, expected] : kCases) {
    uint16_t state = 0;
    std::string out;
    EXPECT_EQ(automaton->Rewrite(text, state, out) == kResultNoTransition ? "stuck" : out,
              expected);
  }
}

TEST(Automaton, DamageEndsTheWalk) {
  // All three images still load, so the damage has to be caught during the walk. The literals fill
  // 0x60 to 0x62, which makes 0x63 the first offset outside.
  const std::pair<std::string_view, std::string_view> kDamage[] = {
      {"0100 0100 0100", "0100 0100 0000"},  // a cycle that consumes nothing
      {"0100 0100 0100", "0100 0100 0900"},  // no such state
      {"60000000", "63000000"}};             // a literal outside
  for (const auto& [from, to] : kDamage) {
    std::string notation(kRewriter), out;
    notation.replace(notation.find(from), from.size(), to);
    uint16_t state = 0;
    EXPECT_EQ(Loaded<CDFA>(Image(notation))->Rewrite("b", state, out), kResultNoTransition) << to;
  }
}

TEST(Automaton, ScansFromEitherEnd) {
  // States 2 and 3 both stay on 'b', accept on 'c' and reject on 'd'.
  Bytes image = Image(
      "00000000 00000000 03000000 08000000 00000000 00000000"
      "  00000000 00000000 03000000 08000000 00000000 00000000"
      "  00000000 0200 00 'b' 00000000  00000000 0100 00 'c' 00000000  00000000 0000 00 'd' "
      "00000000");
  // Room for the 4 bytes of header and for states 0 and 1 at 24 bytes each, which makes the two
  // states written above numbers 2 and 3.
  image.insert(image.begin(), 4 + 2 * 24, 0);
  const auto automaton = Loaded<CG2PPronounceability>(image);
  // The result is the number of bytes read up to and including the one that accepts: b, b and c
  // make 3. From the back, 'd' comes first and rejects, which gives 0. Running out of text without
  // a decision is 0 as well, while a byte without a move gives no value.
  EXPECT_EQ(automaton->ScanForward("bbcd"), 3);
  EXPECT_EQ(automaton->ScanBackward("bbcd"), 0);
  EXPECT_EQ(automaton->ScanBackward("dcb"), 2);
  EXPECT_EQ(automaton->ScanForward("bb"), 0);
  EXPECT_EQ(automaton->ScanForward("bx"), std::nullopt);
}

}  // namespace
}  // namespace zuv::test
