/*
 * Writes hand-built sentences as full-context labels in the Thai, Taiwan Mandarin and Vietnamese
 * dialects and compares the texts. BuiltSentence turns a short notation into an utterance, Write
 * runs the label writer into that sentence's own queue and returns the labels, and Between cuts
 * out single fields. All three dialects get the same two phrases, so their expectations can be
 * read side by side: 11 labels, with pauses at 0, 7 and 10.
 */
#include "languages/common/syllable_form_labels.h"

#include <gmock/gmock.h>

#include "frontend/output/built_sentence.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Two phrases: "ba can" and, after a short pause, "ta". A capital vowel has tone 1.
constexpr char kTwoPhrases[] = "ba/NN=ba can/VB=ca.An , ta=tE ?";

// Fills the queue inside the sentence, so the caller can still inspect its items afterwards. The
// result is checked with EXPECT because ASSERT cannot be used in a function that returns a value;
// a failure here does not stop the test.
std::vector<std::string> Write(BuiltSentence& sentence, const SyllableLabelDialect& dialect) {
  EXPECT_EQ(WriteSyllableLabels(sentence.source(), dialect, sentence.queue), kResultOk);
  return sentence.labels();
}

// The text between two marks of a label, such as "/H:" and "/I:".
std::string Between(const std::string& label, std::string_view from, std::string_view to) {
  // The second mark is searched for only behind the first, so a short mark that also occurs
  // earlier does no harm: from "/H:" to "^" gives "15=1" although the label has a "^" near its
  // start. The first mark must occur in the label; without the second one the rest of the label is
  // returned.
  const size_t begin = label.find(from) + from.size();
  return label.substr(begin, label.find(to, begin) - begin);
}

// Gives the start offset of each item's origin. In kTwoPhrases the three words begin at bytes 0, 9
// and 24, which are the numbers the Vietnamese test expects; the Thai labels are expected to have
// 0 throughout.
std::vector<std::string> Origins(const CLabel& queue) {
  std::vector<std::string> origins;
  for (const LabelItem& item : queue.items()) {
    origins.push_back(item.phone.origin ? std::to_string(item.phone.origin->begin) : "none");
  }
  return origins;
}

// The phrases hold the syllables ba, ca, An and tE. That gives 3=2 in /H: for the first phrase
// (three syllables, two words), 1=1 for the second, and 4+3-2 in /J: for four syllables, three
// words and two phrases.
TEST(SyllableFormLabels, Thai) {
  BuiltSentence sentence(kTwoPhrases);
  const auto labels = Write(sentence, kThaiSyllableLabels);
  ASSERT_EQ(labels.size(), 11u);
  EXPECT_EQ(labels[0],
            "X^X-pau+b=a@0_0/A:0_0_0/B:0-0-0@0-0&0-0#1-1$1-1!0-0;0-0|X/C:0+0+0/D:X_0"
            "/E:X+0@0+0&1+1#0+0/F:X_0/G:0_0/H:0=0^0=0|0/I:0=0/J:0+0-0");
  // The sentence's first syllable has no vowel before it; D and F give the next word's size.
  EXPECT_EQ(labels[1],
            "X^pau-b+a=c@1_2/A:0_0_X/B:X-0-2@1-1&1-3#1-1$1-1!0-0;6-2|a/C:0+0+2/D:X_2"
            "/E:X+1@1+2&1+1#0+0/F:X_2/G:0_0/H:3=2^1=1|2/I:1=1/J:4+3-2");
  // The two syllables of a word: 2-1, then 1-2, where a short pause ahead makes it 1-4.
  EXPECT_THAT(labels[3], HasSubstr("!0-0;2-1|"));
  EXPECT_EQ(labels[5],
            "c^a-a+n=sp@1_2/A:0_0_2/B:1-0-2@2-1&3-1#1-1$1-1!0-0;1-4|a/C:1+0+2/D:X_1"
            "/E:X+2@2+1&1+1#0+0/F:X_1/G:0_0/H:3=2^1=1|2/I:1=1/J:4+3-2");
  EXPECT_EQ(labels[7],
            "a^n-sp+t=e@0_0/A:0_0_0/B:0-0-0@0-0&0-0#1-1$1-1!0-0;0-0|X/C:0+0+0/D:X_0"
            "/E:X+0@0+0&1+1#0+0/F:X_0/G:0_0/H:0=0^0=0|0/I:0=0/J:0+0-0");
  // After the pause: no size before the word, and the last syllable has no vowel after it.
  EXPECT_EQ(labels[8],
            "n^sp-t+e=pau@1_2/A:1_0_X/B:1-0-2@1-1&1-1#1-1$1-1!0-0;4-6|e/C:0+0+X/D:X_X"
            "/E:X+1@1+1&1+1#0+0/F:X_0/G:3_2/H:1=1^1=1|1/I:0=0/J:4+3-2");
  EXPECT_THAT(labels[10], testing::StartsWith("t^e-pau+X=X@0_0/"));
  EXPECT_THAT(Origins(sentence.queue), testing::Each("0"));
}

TEST(SyllableFormLabels, TaiwanMandarinCountsOnThroughTheSentence) {
  BuiltSentence sentence(kTwoPhrases);
  const auto labels = Write(sentence, kTaiwanSyllableLabels);
  ASSERT_EQ(labels.size(), 11u);
  EXPECT_EQ(labels[1],
            "x^pau-b+a=c@1_2/A:X_X_X/B:X-0-2@1-1&1-3#1-1$1-1!0-0;3-3|a/C:X+X+2/D:x_X"
            "/E:NN+1@1+2&1+1#0+0/F:VB_2/G:X_X/H:3=2^1=2|P/I:1=1/J:4+3-2");
  // The second running number never falls: it is 16 on both sides of the pause and ends at 17,
  // while the first number starts again at 1. The last phoneme repeats the 17 in /H:, where Thai
  // has the 1 syllable of the phrase.
  std::vector<std::string> running, boundaries;
  // Labels 0, 7 and 10 are pauses and have no place in the syllable counts.
  for (const size_t line : {1, 2, 3, 4, 5, 6, 8, 9}) {
    running.push_back(Between(labels[line], "&", "#"));
    boundaries.push_back(Between(labels[line], "!0-0;", "|"));
  }
  EXPECT_THAT(running, ElementsAre("1-3", "1-6", "2-8", "2-11", "3-13", "3-16", "1-16", "1-17"));
  EXPECT_THAT(boundaries, ElementsAre("3-3", "3-3", "1-1", "1-1", "0-0", "0-0", "2-2", "2-2"));
  EXPECT_EQ(Between(labels[9], "/H:", "/I:"), "17=1^2=1|Q");
  EXPECT_EQ(Between(labels[9], "/F:", "/G:"), "x_X");
}

TEST(SyllableFormLabels, Vietnamese) {
  BuiltSentence sentence(kTwoPhrases);
  const auto labels = Write(sentence, kVietnameseSyllableLabels);
  ASSERT_EQ(labels.size(), 11u);
  // A pause has X in its numeric fields here, where the Thai labels mix 0 with counts such as 1-1.
  EXPECT_EQ(labels[0],
            "X^X-pau+b=a@X_X/A:X_X_X/B:X-X-X@X-X&X-X#X-X$X-X!X-X;X-X|X/C:X+X+X/D:X_X"
            "/E:X+X@X+X&X+X#X+X/F:X_X/G:X_X/H:X=X^X=X|X/I:X=X/J:X+X-X");
  EXPECT_EQ(labels[5],
            "c^a-a+n=sp@1_2/A:X_X_2/B:1-X-2@2-1&3-1#1-1$1-1!0-0;0-0|a/C:1+X+2/D:NN_1"
            "/E:VB+2@2+1&1+1#0+0/F:NN_1/G:X_X/H:3=2^1=2|P/I:1=1/J:4+3-2");
  EXPECT_EQ(labels[9],
            "sp^t-e+pau=X@2_1/A:1_X_X/B:1-X-2@1-1&1-1#1-1$1-1!0-0;0-0|e/C:X+X+X/D:VB_X"
            "/E:NN+1@1+1&1+1#0+0/F:X_X/G:3_2/H:1=1^2=1|Q/I:X=X/J:4+3-2");
  // Pauses have the origin of the word before them.
  EXPECT_THAT(Origins(sentence.queue),
              ElementsAre("0", "0", "0", "9", "9", "9", "9", "9", "24", "24", "24"));
}

TEST(SyllableFormLabels, LongPhrasesStopAtFifteenInThai) {
  // One word of 18 syllables is enough to pass the limit. Thai writes 15 for the phrase, the
  // sentence and the distance to the end, while Vietnamese, with the same input, writes 18.
  const std::string eighteen = "a=" + Join(std::vector<std::string>(18, "ta"), ".");
  BuiltSentence thai(eighteen);
  const auto thaiLabels = Write(thai, kThaiSyllableLabels);
  EXPECT_EQ(Between(thaiLabels[1], "/H:", "^"), "15=1");
  EXPECT_EQ(Between(thaiLabels[1], "/J:", "+"), "15");
  EXPECT_EQ(Between(thaiLabels[1], "&", "#"), "1-15");
  BuiltSentence vietnamese(eighteen);
  const auto vietnameseLabels = Write(vietnamese, kVietnameseSyllableLabels);
  EXPECT_EQ(Between(vietnameseLabels[1], "/H:", "^"), "18=1");
  EXPECT_EQ(Between(vietnameseLabels[1], "&", "#"), "1-18");
}

// Without a pause between them, two phrases share one count, which falls below zero.
TEST(SyllableFormLabels, PhrasesWithoutPauseShareTheCount) {
  BuiltSentence sentence("ba=ba ~ ta=ta.ta");
  // The phoneme after the last one of the first word is the pause, and it has to go before the
  // labels are written. The count down then starts from the one syllable of the first phrase and
  // goes on: 1, 0, -1 for syllables 1, 2 and 3, so "3--1" is a separator followed by minus one.
  sentence.utterance.DeletePhoneme(*sentence.word(0).phonemes().last()->next());
  const auto labels = Write(sentence, kVietnameseSyllableLabels);
  std::vector<std::string> counts;
  for (size_t line = 1; line + 1 < labels.size(); ++line)
    counts.push_back(Between(labels[line], "&", "#"));
  EXPECT_THAT(counts, ElementsAre("1-1", "1-1", "2-0", "2-0", "3--1", "3--1"));
}

TEST(SyllableFormLabels, EveryPauseIdIsAPause) {
  BuiltSentence sentence("ba=ba ~ ta=ta");  // a pause that a phrasing model placed, id 8
  const auto labels = Write(sentence, kThaiSyllableLabels);
  ASSERT_EQ(labels.size(), 7u);
  EXPECT_THAT(labels[3], testing::StartsWith("b^a-mp+t=a@0_0/"));
}

TEST(SyllableFormLabels, PhonemeOutsideASyllable) {
  BuiltSentence sentence("ba=ba");
  // The phoneme is added to the word itself, with no syllable to hold it, so the writer has
  // nothing to take the syllable fields from and must report an error.
  sentence.utterance.AddPhone(sentence.word(0), 0x4000 | 'k');
  EXPECT_EQ(WriteSyllableLabels(sentence.source(), kThaiSyllableLabels, sentence.queue),
            kResultPhonemeWithoutSyllable);
}

TEST(SyllableFormLabels, NothingToSay) {
  BuiltSentence sentence("");
  // An empty sentence succeeds without any label, not even the pauses that frame other sentences.
  EXPECT_TRUE(Write(sentence, kVietnameseSyllableLabels).empty());
}

}  // namespace
}  // namespace zuv::test
