/*
 * Fills a CLabel queue, steps through it and checks what callers and listeners see. Labels enter
 * through Add or the LABEL_ functions, STEP moves to the next visit and STEP_SetDuration gives
 * frames to the current label. Recorder writes each callback down as a string, so the order of
 * calls can be compared too. The last test covers the separate list of durations.
 */
#include "frontend/utterance/label_queue.h"

#include <gmock/gmock.h>

namespace zuv {
namespace {

using testing::ElementsAre;

struct Recorder final : ILabelListener {
  void OnInitialize() override { calls.push_back("start"); }
  void OnFinalize() override { calls.push_back("finish"); }
  // A listener can be handed a null text, which is recorded as a word here since a string cannot
  // be built from null.
  void OnAdd(const char* text) override { calls.push_back(text ? text : "null"); }
  void OnDuration(const char* text, uint32_t step, const char* name, uint16_t id,
                  const _T_Origin* origin, uint32_t frames) override {
    std::ostringstream call;
    call << text << " step " << step << ' ' << name << '/' << id << " at " << origin->begin << ": "
         << frames;
    calls.push_back(call.str());
  }

  std::vector<std::string> calls;
};

const uint8_t* Raw(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

TEST(LabelQueue, VisitsInnerPausesTwice) {
  CLabel queue;
  // The labels 1 and 8 are visited twice in a row. On a first visit the index equals the label's
  // place in the queue; on the repeat it is one ahead, so the next label shows the same index
  // again.
  for (uint16_t id : {4, 10, 1, 8, 11}) queue.Add(std::to_string(id), LabelPhone{.id = id});

  std::vector<std::string> visits;
  int index = 0;
  while (queue.STEP(index) == kResultOk) {
    visits.push_back(std::to_string(index) + ":" + queue.current()->text +
                     (queue.holding() ? " hold" : "") + (queue.repeating() ? " repeat" : ""));
  }
  EXPECT_THAT(visits, ElementsAre("0:4", "1:10", "2:1 hold", "3:1 repeat", "3:8 hold", "4:8 repeat",
                                  "4:11"));
  EXPECT_EQ(queue.STEP(index), kResultNoMoreLabels);
  // With no current label left, setting a duration changes nothing, and the last label keeps 0
  // frames.
  queue.STEP_SetDuration(5);
  EXPECT_FALSE(queue.STEP_HasVowelControl());
  EXPECT_EQ(queue.items().back().frames, 0u);
}

TEST(LabelQueue, TellsItsListeners) {
  Recorder first, others;
  CLabel queue;
  // Three adds succeed, even with the same listener twice, and the fourth is turned down.
  EXPECT_TRUE(queue.AddListener(&first) && queue.AddListener(&others) &&
              queue.AddListener(&others));
  EXPECT_FALSE(queue.AddListener(&first));

  const _T_Origin origin{7, nullptr, 2};
  EXPECT_EQ(LABEL_Initialize(&queue), kResultOk);
  EXPECT_EQ(LABEL_AddLabel(&queue, Raw("a-b"), 0, nullptr, 0, nullptr), kResultEmptyLabel);
  // The length cuts the text to "a-b", and only the low 16 bits of 0x10009 are kept, which gives
  // id 9.
  EXPECT_EQ(LABEL_AddLabel(&queue, Raw("a-b+c"), 3, Raw("b"), 0x10009, &origin), kResultOk);
  // A negative length is accepted, and the listeners then get a null text.
  EXPECT_EQ(LABEL_AddLabel(&queue, Raw("a-b"), -1, nullptr, 0, nullptr), kResultOk);
  int index = 0;
  queue.STEP(index);
  queue.STEP_SetDuration(3);
  // Durations of one label add up: listeners hear 3, then 7.
  queue.STEP_SetDuration(4);
  // The refused call does not reach the listeners, so only two "start" entries are recorded.
  EXPECT_EQ(LABEL_Initialize(&queue), kResultLabelQueueNotEmpty);
  LABEL_Finalize(&queue);
  EXPECT_EQ(LABEL_Initialize(&queue), kResultOk);
  EXPECT_THAT(first.calls, ElementsAre("start", "a-b", "null", "a-b step 1 b/9 at 7: 3",
                                       "a-b step 1 b/9 at 7: 7", "finish", "start"));
}

TEST(LabelQueue, APhoneticStringOccupiesTheQueue) {
  CLabel queue;
  // Even an empty string counts as set; only null frees the queue again.
  LABEL_SetPhoneticString(&queue, "");
  EXPECT_EQ(queue.Initialize(), kResultLabelQueueNotEmpty);
  LABEL_SetPhoneticString(&queue, nullptr);
  EXPECT_EQ(queue.GetPhoneticString(), nullptr);
  EXPECT_EQ(queue.Initialize(), kResultOk);
}

TEST(LabelQueue, FillsAndReadsDurationsWithSeparateCursors) {
  CLabel queue;
  queue.DURATION_Add({0, nullptr, 2});
  queue.DURATION_Add({3, nullptr, 4});
  // There are two entries for three calls, so the third has nowhere to go. The second ends at 100
  // + 80 = 180, and reading beyond the last entry gives an end of 0.
  for (uint64_t start : {0, 100, 200}) queue.DURATION_Set(start, 80);

  EXPECT_EQ(queue.DURATION_Get().end, 80u);
  queue.DURATION_Advance();
  EXPECT_EQ(queue.DURATION_Get().origin.begin, 3u);
  EXPECT_EQ(queue.DURATION_Get().end, 180u);
  EXPECT_EQ(queue.DURATION_Get(1).end, 0u);
}

}  // namespace
}  // namespace zuv
