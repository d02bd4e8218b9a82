/*
 * Builds short sentences by hand, has the default, stress and linked label writers fill the
 * sentence's queue, and compares the label texts, in full or in part. The full strings fix the
 * layout, the long words fix where counts are cut off, and a custom layout exposes single fields
 * for the counting rules. The last test covers trees with a link missing, where writing ends in an
 * error code.
 */
#include "frontend/output/context_labels.h"

#include <gmock/gmock.h>

#include "frontend/output/built_sentence.h"
#include "frontend/output/linked_labels.h"
#include "frontend/output/stress_labels.h"

namespace zuv::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The words start at offsets 0, 7, 22 and 31, which are the origins expected from Phones.
constexpr char kTwoPhrases[] = "a/DT=a panel=pA.nel , is/VB=Is st/IN-DT=st ?";

// The name, id and origin that each label was queued with.
std::vector<std::string> Phones(const CLabel& queue) {
  std::vector<std::string> phones;
  for (const LabelItem& item : queue.items()) {
    const LabelPhone& phone = item.phone;
    // The id is added for pauses alone, so "sp1@7" is the pause named sp with id 1 and the origin
    // of the word at 7.
    phones.push_back(*phone.name + (IsPauseId(phone.id) ? std::to_string(phone.id) : "") + "@" +
                     (phone.origin ? std::to_string(phone.origin->begin) : "none"));
  }
  return phones;
}

std::string Repeated(std::string_view text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

TEST(DefaultLabels, DescribePhonesAndPauses) {
  BuiltSentence sentence(kTwoPhrases);
  ASSERT_EQ(WriteLabels(sentence.source(), kDefaultLabelDialect, sentence.queue), kResultOk);

  const auto labels = sentence.labels();
  ASSERT_EQ(labels.size(), 13u);
  EXPECT_EQ(labels[0],
            "x^x-pau+a=p@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:x+x+x/D:x_x"
            "/E:x+x@x+x&x+x#x+x/F:x_x/G:x_x/H:x=x@x=x|x/I:x=x/J:x+x-x");
  // The sentence has 5 syllables, 4 words and 2 accentual phrases, which gives J:5+4-2, and its
  // first phrase has 3 syllables in 2 words, which gives H:3=2.
  EXPECT_EQ(labels[1],
            "x^pau-a+p=a@1_1/A:0_0_0/B:0-0-1@1-1&1-3#1-2$1-1!0-1;0-0|a/C:1+0+2/D:0_0"
            "/E:DT+1@1+2&1+1#0+0/F:NN_2/G:0_0/H:3=2@1=2|P/I:2=2/J:5+4-2");
  EXPECT_EQ(labels[5],
            "a^n-e+l=sp@2_2/A:1_0_2/B:0-0-3@2-1&3-1#2-1$1-1!1-0;0-0|e/C:1+0+2/D:DT_1"
            "/E:NN+2@2+1&1+1#0+0/F:VB_1/G:0_0/H:3=2@1=2|P/I:2=2/J:5+4-2");
  // The pause inside the sentence has "novowel" next to counts of x, while the opening pause has x
  // for the vowel as well.
  EXPECT_THAT(labels[7], HasSubstr(";x-x|novowel/C:x+x+x/"));
  // The next word's tag IN-DT is cut at its hyphen.
  EXPECT_THAT(labels[8], HasSubstr("/F:IN_1/"));
  // This is the t of "st", whose tag is spread over two fields, IN in D and DT in E, so D does not
  // show the VB of the word before.
  EXPECT_EQ(labels[11],
            "s^s-t+pau=x@2_1/A:1_0_2/B:0-0-2@1-1&2-1#2-1$1-1!1-0;0-0|novowel/C:0+0+0/D:IN_1"
            "/E:DT+1@2+1&1+1#0+0/F:0_0/G:3_2/H:2=2@2=1|Q/I:0=0/J:5+4-2");
  EXPECT_THAT(labels[12], HasSubstr("s^t-pau+x=x@"));
  // The edge pauses take the origins of the first and last word, and the inner pause that of the
  // word before it.
  EXPECT_THAT(Phones(sentence.queue),
              ElementsAre("pau4@0", "a@0", "p@7", "a@7", "n@7", "e@7", "l@7", "sp1@7", "i@22",
                          "s@22", "s@31", "t@31", "pau4@31"));
}

TEST(DefaultLabels, ClipLargeCounts) {
  BuiltSentence sentence("long=" + Repeated("A.", 45));
  WriteLabels(sentence.source(), kDefaultLabelDialect, sentence.queue);
  // Syllable 6 of 45 is the 40th from the end, which is cut to 19 within the word and to 20 within
  // the phrase.
  EXPECT_THAT(sentence.labels()[6], HasSubstr("@6-19&6-20#6-20$"));
  // Here the count from the front is cut as well, from 21 to 20.
  EXPECT_THAT(sentence.labels()[21], HasSubstr("@20-19&20-20#20-20$"));
  // The totals of 45 syllables stop at 19.
  EXPECT_THAT(sentence.labels()[21], HasSubstr("/H:19=1@1=1|S/I:0=0/J:19+1-1"));
}

TEST(LabelContext, CountsMarkedWordsButNeverTheLastOfAPhrase) {
  constexpr uint8_t kNoun[] = {2};
  const auto labelsBy = [&](PhraseKind kind) {
    BuiltSentence sentence("a=a b/VB=e c=i d=o , e=u ; f=a ?");
    // Accents the words b and d; d is the last word of its accentual phrase.
    sentence.word(1).accented = sentence.word(3).accented = true;
    const LabelDialect dialect{
        .counting = {.pauseName = "sil", .phrase = kind, .contentTags = kNoun},
        .layout = "{p3} {a2}{b2}{c2} {b10}{b11} {e5}{e6}{e7}{e8} {d1},{f1} {g2}{i2} {h5}"};
    WriteLabels(sentence.source(), dialect, sentence.queue);
    return sentence.labels();
  };
  // At "a" two accented words follow in the phrase, but {b11} reads 1 because d, the last, is left
  // out. The nouns are counted the same way: of c and d just c counts, so {e6} is 1, and {e8} is 2
  // because c is two words away.
  EXPECT_THAT(labelsBy(PhraseKind::Accentual),
              ElementsAre("sil xxx xx xxxx x,NN x4 x", "a x01 01 0102 x,VB x1 L*",
                          "e 010 00 1111 NN,NN x1 L*", "i 101 10 1020 VB,NN x1 L*",
                          "o 010 10 2010 NN,NN x1 L*", "sp xxx xx xxxx NN,NN 41 x",
                          "u 100 00 0000 NN,NN 41 H", "lp xxx xx xxxx NN,NN 11 x",
                          "a 00x 00 0000 NN,x 1x H", "sil xxx xx xxxx NN,x 1x x"));
  // With the intonation phrase as the unit, d is no longer last and e follows it, so the noun
  // count after it rises from 0 to 1. There is no phrase on either side, hence "xx".
  EXPECT_EQ(labelsBy(PhraseKind::Intonation)[4], "o 010 10 2111 NN,NN xx H");
}

TEST(Labels, NoneForASentenceWithoutPhonemes) {
  BuiltSentence sentence("silent");
  EXPECT_EQ(WriteLabels(sentence.source(), kDefaultLabelDialect, sentence.queue), kResultOk);
  // Not even the edge pauses are labelled, and the result is still kResultOk.
  EXPECT_TRUE(sentence.labels().empty());
}

TEST(StressLabels, DescribePhonesAndPauses) {
  BuiltSentence sentence("a=a panel=pA.nYl , silent is=Is ?");
  ASSERT_EQ(WriteStressLabels(sentence.source(), sentence.queue), kResultOk);

  const auto labels = sentence.labels();
  // Eight phonemes and three pauses. The word "silent" gets no label but is counted, so the
  // sentence has 4 words for 4 syllables and its second phrase reads 1=2.
  ASSERT_EQ(labels.size(), 11u);
  EXPECT_EQ(labels[0],
            "x^x-pau+a=p@x_x/A:0_0_0/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:0+0+1/D:0_0"
            "/E:x+x@x+x&x+x#x+x/F:0_1/G:0_0/H:x=x@x=x|0/I:3=2/J:4+4-2");
  EXPECT_EQ(labels[1],
            "x^pau-a+p=a@1_1/A:0_0_0/B:0-0-1@1-1&1-3#1-2$1-1!0-1;0-0|a/C:1+0+2/D:0_0"
            "/E:0+1@1+2&1+1#0+0/F:0_2/G:0_0/H:3=2@1=2|S/I:1=2/J:4+4-2");
  EXPECT_EQ(labels[7],
            "i^l-sp+i=s@x_x/A:0_0_0/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:0+0+0/D:0_0"
            "/E:x+x@x+x&x+x#x+x/F:0_1/G:0_0/H:x=x@x=x|0/I:0=0/J:4+4-2");
  EXPECT_EQ(labels[9],
            "sp^i-s+pau=x@2_1/A:2_0_3/B:1-0-2@1-1&1-1#1-1$1-1!0-0;0-0|i/C:0+0+0/D:0_0"
            "/E:0+1@2+1&1+1#0+0/F:0_0/G:3_2/H:1=2@2=1|Q/I:0=0/J:4+4-2");
  EXPECT_EQ(labels[10],
            "i^s-pau+x=x@x_x/A:1_0_2/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:0+0+0/D:0_1"
            "/E:x+x@x+x&x+x#x+x/F:0_0/G:1_2/H:x=x@x=x|0/I:0=0/J:4+4-2");
  EXPECT_THAT(Phones(sentence.queue), ElementsAre("pau4@0", "a@0", "p@4", "a@4", "n@4", "i@4",
                                                  "l@4", "sp1@4", "i@26", "s@26", "pau4@26"));
}

TEST(StressLabels, ClipLongPhrasesAndHaveNoLabelForAPredictedPause) {
  BuiltSentence sentence("long=" + Repeated("a.", 25) + " ~ b=e");
  WriteStressLabels(sentence.source(), sentence.queue);
  const auto labels = sentence.labels();
  // Two edge pauses and 26 vowels; the predicted pause between the words is left out.
  ASSERT_EQ(labels.size(), 28u);
  // The place in the word stays at 25, while the place in the phrase stops at 20.
  EXPECT_THAT(labels[25], HasSubstr("@25-1&20-1#"));
  EXPECT_THAT(labels[25], HasSubstr("/H:19=1@"));
  EXPECT_THAT(labels[27], HasSubstr("x^x-pau+x=x@"));
}

TEST(LinkedLabels, StopAtAPhonemeOutsideTheTree) {
  constexpr LinkedLabelDialect kDialect{.opening = "<{p4}", .pause = "{p3}", .phone = "{p3}{e3}"};
  BuiltSentence sentence("a=a ~ b=e");
  // Belongs to the word but is never put into a syllable, which is what the writer trips over.
  sentence.utterance.AddPhone(sentence.word(1), 0x4000 | 't');
  EXPECT_EQ(WriteLinkedLabels(sentence.source(), kDialect, sentence.queue),
            kResultPhonemeWithoutSyllable);
  // Labels written before the failure stay in the queue, and no closing pause follows.
  EXPECT_THAT(sentence.labels(), ElementsAre("<a", "a1", "mp", "e1"));

  BuiltSentence unphrased("");
  CWord& word = unphrased.utterance.AddWord("a");
  CPhoneme& phoneme = unphrased.utterance.AddPhone(word, 0x8000 | 'a');
  // The phoneme does have its syllable here, so the absent accentual phrase is what stops the
  // writer.
  unphrased.utterance.AppendToSyllable(unphrased.utterance.AddSyllable(word), phoneme);
  EXPECT_EQ(WriteLinkedLabels(unphrased.source(), kDialect, unphrased.queue),
            kResultWordWithoutPhrase);
}

}  // namespace
}  // namespace zuv::test
