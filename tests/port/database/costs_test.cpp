#include <gtest/gtest.h>

#include <cmath>

#include "port/database/cost_functions.h"

namespace zuv::port::TCostFunctions {
namespace {

TEST(Costs, Joins) {
  EXPECT_NEAR(F0(100, 200), 1.7634, 1e-4);
  EXPECT_NEAR(F0(0, 150), 4.6708, 1e-4);
  EXPECT_EQ(F0(0, 0), 0);
  EXPECT_EQ(Duration(10, 20), 0.75f);
  EXPECT_EQ(Duration(0, 0), 0.25f);
  EXPECT_EQ(Duration(20, 15), 0.25f);
  const float values[] = {1, 2, 4, 6};
  const Table<float> table({reinterpret_cast<const uint8_t*>(values), sizeof values});
  EXPECT_EQ(Spectral(table.slice(0, 2), table.slice(2, 2)), 5);
  EXPECT_EQ(Spectral(table, {}), 0);
}

// Each row changes a perfect match in the middle of a phrase. The costs are worked out by hand from
// the default weights.
TEST(Costs, Targets) {
  using T = TTargetData;
  using U = TInstanceData;
  static const auto endQuestion = [](TProsodicInfo& info) {
    info.untilPause = 0;
    info.followingPause = static_cast<uint8_t>(PauseType::Question);
  };
  const struct {
    const char* what;
    void (*change)(T&, U&);
    float cost;
  } kCases[] = {
      {"nothing", [](T&, U&) {}, 0},
      {"deprecated", [](T&, U& u) { u.deprecated = true; }, 100},
      {"far context", [](T&, U& u) { u.context.ll = 2; }, 0.2f * 0.25f},
      {"near context", [](T&, U& u) { u.context.l = 2; }, 0.2f * 0.5f},
      {"silence as context", [](T&, U& u) { u.context.r = 0; }, 0.2f * 2.5f},
      {"context of a stand-in", [](T& t, U& u) { u.context.r = 0, t.right.replaceable = true; }, 0},
      {"further from the stress", [](T&, U& u) { u.prosodicInfo.sinceStress = 4; },
       0.6f * 0.5f * (2 * 0.5f * 0.75f) / 4},
      {"another stress ahead", [](T&, U& u) { u.prosodicInfo.nextStress = 2; },
       0.6f * 0.5f * (2 / 3.0f) / 4},
      {"a phrase end wanted", [](T& t, U&) { endQuestion(t.prosodicInfo); }, 3 + 0.6f * 0.5f},
      {"a perfect question end",
       [](T& t, U& u) {
         endQuestion(t.prosodicInfo), endQuestion(u.prosodicInfo);
         u.prosodicInfo.questionWeight = 255;
       },
       0},
      {"a boundary too many", [](T&, U& u) { u.prosodicInfo.boundary = 1; }, 0.1f},
      {"a short pause wanted", [](T& t, U&) { t.prosodicInfo.shortPause = 1; }, 5},
      {"strong emphasis, half as long",
       [](T& t, U& u) {
         t.emphasis = Emphasis::Strong, t.left.name = "a1", t.referenceDuration = 2, u.endTime = 1;
       },
       0.25f * 1.5f},
      {"emphasis without stress", [](T& t, U&) { t.emphasis = Emphasis::Strong; }, 0},
      {"predicted duration",
       [](T& t, U& u) {
         t.weights.wTPDur = 1, t.left.duration = {10, 4}, u.leftDuration = 40;
       },
       1.5f},
      {"predicted pitch",
       [](T& t, U& u) {
         t.weights.wTPF0 = 3, t.joinLogF0 = {std::log(50.0f), 1}, u.f0Mid = 100;
       },
       std::log(2.0f)},
      {"infinite terms of weight 0",
       [](T& t, U& u) {
         t.left.duration = t.left.logF0 = {5, 0}, u.externalCost = INFINITY;
       },
       0},
  };

  PhoneSet phones;
  phones.add(0, {.name = "_"}, {TPhoneInfo::kSilence});
  for (const auto& [what, change, cost] : kCases) {
    T target;
    target.context = {1, 1, 1, 1};
    target.prosodicInfo.sincePause = target.prosodicInfo.untilPause = 9;
    target.prosodicInfo.sinceStress = 1;
    target.prosodicInfo.untilStress = 2;
    U unit;
    unit.context = target.context;
    unit.prosodicInfo = target.prosodicInfo;
    change(target, unit);
    EXPECT_NEAR(Target(target, unit, phones), cost, 1e-5) << what;
  }
}

}  // namespace
}  // namespace zuv::port::TCostFunctions
