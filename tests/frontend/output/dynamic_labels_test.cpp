/*
 * Parses label formats and applies them to one fixed sentence, so that each table row shows the
 * value of a few items at all twelve phonemes and pauses. LabelsIn does both steps and joins the
 * labels with blanks, adding the code of a failed write. The other tests cover the frame of edge
 * pauses, the need for an empty queue, and formats that the parser must refuse.
 */
#include "frontend/output/dynamic_labels.h"

#include <gtest/gtest.h>

#include "frontend/output/built_sentence.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

// The labels of pau a p a n e l sp i s t pau between blanks, and any error.
std::string LabelsIn(std::string_view text) {
  CLabelFormat format;
  EXPECT_EQ(format.GetFormat(text), kResultOk) << text;
  BuiltSentence sentence("a/DT=a panel=pA.nel , is/VB=Is t=t ?");
  // Accents "panel", the word that rows about accents refer to. Its two syllables both count as
  // accented, so the t at the end is 2 syllables from the nearest one.
  sentence.word(1).accented = true;
  constexpr uint8_t kNoun[] = {2};
  const _eTypeResult result = WriteDynamicLabels(sentence.source(), format, kNoun, sentence.queue);
  // Labels queued before an error are shown ahead of it: the opening pause gives "x", then the
  // first phoneme fails.
  return Join(sentence.labels(), " ") + (result ? " error " + std::to_string(result) : "");
}

TEST(DynamicLabels, GiveEachValue) {
  // Neighbours are found across the inner pause: the syllable before "Is" is "nel". The edge
  // pauses do count as neighbours and print the pause text, whereas a place beyond them reads 0
  // for a number or flag, as in "0-0" at the first syllable. In the boundary row 0 is no boundary,
  // 1 a syllable, 2 a word and 5 a pause, so l reads 05. The total of 9 phonemes leaves out the
  // pauses.
  const std::pair<const char*, const char*> kCases[] = {
      {"(P.identity)", "pau a p a n e l sp i s t pau"},
      {"(sentenceFront=<)(sentenceEnd=>)(P_prev_prev.identity)(P_next.identity)",
       "xa xp <a an pe al nsp ei ls spt i> sx"},
      {"(P.position_forward)(P.position_backward)", "xx 11 12 21 13 22 31 xx 12 21 11 xx"},
      {"(P.position_forward_in_W)(P.position_backward_in_W)",
       "xx 11 15 24 33 42 51 xx 12 21 11 xx"},
      {"(P.boundary_forward)(P.boundary_backward)", "xx 22 20 01 10 00 05 55 50 02 22 xx"},
      {"(P.isLast)(P_next.isLastQuestion)", "x0 00 00 00 00 00 00 00 00 01 1x xx"},
      {"(pause=-)(S_prev_prev.stressed)(S_prev.stressed)(S.stressed)",
       "--- 0-0 -01 -01 010 010 010 --- 101 101 010 ---"},
      {"(S.vowel)(S.#P)", "xx a1 a2 a2 e3 e3 e3 xx i2 i2 no1 xx"},
      {"(S.position_forward)(S.position_backward)", "xx 11 12 12 21 21 21 xx 11 11 11 xx"},
      {"(S.position_forward_in_AP)(S.position_backward_in_AP)",
       "xx 13 22 22 31 31 31 xx 12 12 21 xx"},
      {"(<S_curr~AP_first>.#_S_stressed)(<S_curr~AP_last>.#_S_stressed)",
       "xx 01 00 00 10 10 10 xx 00 00 10 xx"},
      {"({S_curr~S_prev_stressed}.#S)('S_curr~S_next_stressed\".#S)",
       "xx x1 x2 x2 11 11 11 xx 2x 2x 1x xx"},
      {"([S_curr~S_prev_accented].#S)", "x x x x 1 1 1 x 1 1 2 x"},
      {"(W.identity)", "x a panel panel panel panel panel x is is t x"},
      {"(W_next.PoS)(W_next_next.#S)", "xx NN1 VB1 VB1 VB1 VB1 VB1 xx NNx NNx x0 xx"},
      {"(W.accented)(W.position_forward)(W.position_backward)(W.isLastQuestion)",
       "xxxx 0120 1210 1210 1210 1210 1210 xxxx 0120 0120 0211 xxxx"},
      {"(<W_curr~AP_last>.#_W_accented)(<W_curr~AP_last>.#_W_content)({W_curr~W_prev_content}.#W)",
       "xxx 11x 00x 00x 00x 00x 00x xxx 011 011 002 xxx"},
      {"(AP.position_backward)(AP.tobi_endtone)(AP.isLast)",
       "xxx 2L*0 2L*0 2L*0 2L*0 2L*0 2L*0 xxx 1H1 1H1 1H1 xxx"},
      {"(AP_prev.#W)(AP.#S)(AP_next.#P)", "xxx x33 x33 x33 x33 x33 x33 xxx 22x 22x 22x xxx"},
      {"(IP.#P)(U.#AP)(U.#W)(U.isQuestion)",
       "xxxx 9241 9241 9241 9241 9241 9241 xxxx 9241 9241 9241 xxxx"},
      {"%s%n(empty)dropped",
       "%s%nx %s%n0 %s%n0 %s%n0 %s%n0 %s%n0 %s%n0 %s%nx %s%n0 %s%n0 %s%n0 %s%nx"},
      {"(S.PoS)", "x error 1311"},
      {"(S_first.#P)", "x error 1311"},
      {"([S_curr~AP_last].#_S_stressed)", "x error 1311"},
      {"(S_next.position_forward_in_AP)", "x error 11109"},
      {"no item", " error 1311"},
  };
  // LabelsIn expects the format itself to parse in all rows, so the rows with an error show
  // combinations that are refused while writing. Text before an item is copied as it stands,
  // "%s%n" included, and text after the last item is dropped.
  for (const auto& [format, labels] : kCases) EXPECT_EQ(LabelsIn(format), labels) << format;
}

TEST(DynamicLabels, FrameTheSentenceWithEdgePausesAndNeedAnEmptyQueue) {
  CLabelFormat format;
  format.GetFormat("(P.identity)");
  // The blank in front moves the word to offset 1, so the origin of the opening pause cannot pass
  // by being zero.
  BuiltSentence sentence(" a=a");
  WriteDynamicLabels(sentence.source(), format, {}, sentence.queue);
  const auto& items = sentence.queue.items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].phone.id, kEdgePauseId);
  EXPECT_EQ(items[0].phone.origin.value().begin, 1u);
  EXPECT_EQ(items[2].phone.id, kEdgePauseId);
  // The queue still holds the three labels from the first call, and a second sentence is not
  // appended to them.
  EXPECT_EQ(WriteDynamicLabels(sentence.source(), format, {}, sentence.queue),
            kResultLabelQueueNotEmpty);
}

TEST(LabelFormat, RefusesMalformedTextsAndForgetsThem) {
  std::string tooMany;
  // One hundred and one items are too many, although each is valid by itself.
  for (int i = 0; i < 101; ++i) tooMany += "(empty)";
  const std::string kBad[] = {"(",
                              "(P)",
                              "(P.identity",
                              "(Q.identity)",
                              "(P.name)",
                              "(P_curr)",
                              "(P=a)",
                              "(pause=a",
                              "(pause=" + std::string(101, 'a') + ")",
                              "({S_curr~AP_first].#S)",
                              "(S_curr~AP_first>.#S)",
                              "(<S_curr~AP.#S)",
                              "(<S_curr~S_prev_stressed_last>.#S)",
                              "(" + std::string(100, 'P'),
                              std::string(9999, '-') + "(empty)",
                              tooMany};
  for (const std::string& text : kBad) {
    CLabelFormat format;
    // The valid pause setting in front is read before the bad text, so the checks below show that
    // a failure also undoes what was already taken in.
    EXPECT_EQ(format.GetFormat("(pause=-)" + text), kResultBadLabelFormat) << text;
    EXPECT_TRUE(format.items.empty());
    // "x" is the pause text of a format that sets none.
    EXPECT_EQ(format.pause, "x");
  }
}

}  // namespace
}  // namespace zuv::test
