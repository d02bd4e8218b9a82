/*
 * Checks which recorded units the selection picks for a text, and the lattice of candidates it
 * searches. Lattice rebuilds the layers for one sentence and prices paths through them straight
 * from the cost functions, so that the module's choice can be held against the cheapest path there
 * is. Other tests read positions and weights out of the layers, or run parser and selection on a
 * document and compare the chosen takes with a list.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "port/core/port.h"
#include "port/database/cost_functions.h"
#include "port/modules/attributes.h"
#include "port/modules/modules.h"
#include "port/modules/served_voice.h"
#include "port/modules/unit_selection/lattice.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

using namespace port;
using testing::ElementsAre;
using UnitSel::TGraphLayer;

const TSSMLParser kParser;
const TUnitSel kSelection;

class Lattice {
 public:
  // Only the parser has run on the sentence, so its phones are still in the tree. The pause after
  // it is fixed as a question; a text whose cost is compared with the module's choice has to be
  // type='question' too.
  Lattice(const voicekit::UnitVoice& voice, const std::string& content)
      : file_(voicekit::WriteKvx(voice)),
        db_(OpenDiphoneDB(file_)),
        sentence_(std::move(ServedVoice(file_).Rewrite({&kParser}, content).at(0))),
        layers_(UnitSel::BuildLattice(FindElements(*sentence_, {"ph", "break"}),
                                      TPort({kPortAudioCustom}), *db_, PauseType::Question)) {}

  const std::vector<TGraphLayer>& layers() const { return layers_; }

  // Of a path through the first layers, with the default weights, straight from their definition.
  double Cost(const std::vector<uint32_t>& units) const {
    namespace costs = TCostFunctions;
    double total = 0;
    for (size_t i = 0; i < units.size(); ++i) {
      const TTargetData& target = layers_[i].target;
      const TInstanceData unit = db_->getInstance(units[i]).value();
      total += 0.5 * costs::Target(target, unit, db_->getPhones());
      if (i == 0) continue;
      const TInstanceData before = db_->getInstance(units[i - 1]).value();
      // Neighbours in the recording join for nothing, and this skips the penalty for cutting a
      // vowel as well.
      if (before.id2 + 1 == unit.id2) continue;
      total += 0.5 * (0.6 * costs::F0(before.f0End, unit.f0Start) +
                      0.2 * costs::Duration(before.rightDuration, unit.leftDuration) +
                      0.4 * costs::Spectral(before.rightSpectrum, unit.leftSpectrum));
      // The two units meet inside the left phone of this target. Cutting a vowel there costs 0.1,
      // or 0.2 in the last syllable before the pause.
      if (target.left.info.vowel()) total += target.prosodicInfo.untilPause == 0 ? 0.2 : 0.1;
    }
    return total;
  }

  // Tries every way to complete the path.
  double LeastCost(std::vector<uint32_t> units = {}) const {
    if (units.size() == layers_.size()) return Cost(units);
    const TTargetData& target = layers_[units.size()].target;
    double least = INFINITY;
    // The candidates of a layer have consecutive ids, so the last entry steps upwards from
    // firstInstance. Four candidates in each of five layers make 1024 paths, so texts have to stay
    // short. A layer without candidates makes the cost infinite.
    units.push_back(target.firstInstance);
    for (uint32_t i = 0; i < target.instanceCount; ++i, ++units.back()) {
      least = std::min(least, LeastCost(units));
    }
    return least;
  }

 private:
  // The members are initialised in this order, which has to stay: the database and the sentence
  // are made from the file, and the layers from both.
  Bytes file_;
  std::unique_ptr<IDiphoneDB> db_;
  NodePtr sentence_;
  std::vector<TGraphLayer> layers_;
};

TEST(UnitSelection, FindsWhatAnExhaustiveSearchFinds) {
  std::minstd_rand random(7);
  voicekit::UnitVoice voice = TinyUnitVoice(4);
  // Units that were recorded side by side join for nothing.
  for (size_t i = 0; i < voice.units.size(); ++i) {
    auto& record = voice.units[i].record;
    record.leftDuration += 20;
    record.rightDuration += 20;
    record.rightSpectrum[random() % 12] = random() % 100 / 100.0f;
    // The round before has already changed the right spectrum of unit i - 1, so this copy makes
    // the two agree where they meet.
    if (i > 0) record.leftSpectrum = voice.units[i - 1].record.rightSpectrum;
  }

  for (int round = 0; round < 20; ++round) {
    std::string alias;
    for (int i = 0; i < 4; ++i) alias += kTinyPhoneNames[1 + random() % 4];
    const std::string content = "<s type='question' wExternal='1'>" + Phones(alias) + "</s>";
    const auto sentences = ServedVoice(voice).Rewrite({&kParser, &kSelection}, content);
    std::vector<uint32_t> chosen;
    for (const INode* diphone : FindElements(*sentences.at(0), {"diphone"})) {
      chosen.push_back(IntAttribute(diphone, "unitid"));
    }
    ASSERT_EQ(chosen.size(), 5u);
    const Lattice lattice(voice, content);
    // Costs are compared and not unit ids, because two different paths may cost the same.
    EXPECT_NEAR(lattice.Cost(chosen), lattice.LeastCost(), 1e-4) << alias;
  }
}

TEST(UnitSelection, KnowsWhereEachDiphoneStands) {
  const Lattice lattice(TinyUnitVoice(1), "<s>" + Phones("mi1.sa ma") + "</s>");
  std::vector<std::string> places;
  for (const TGraphLayer& layer : lattice.layers()) {
    const TProsodicInfo& p = layer.target.prosodicInfo;
    const auto pair = [](int since, int until) {
      return " " + std::to_string(since) + ":" + std::to_string(until);
    };
    places.push_back(std::string(layer.target.left.name) + pair(p.sinceBoundary, p.untilBoundary) +
                     pair(p.sinceStress, p.untilStress) + pair(p.sincePause, p.untilPause));
  }
  // The pairs are since and until for boundary, stress and pause. 15 stands where no other
  // stressed syllable lies on that side. The last pair counts syllables: the three of the text
  // have 0:2, 1:1 and 2:0.
  EXPECT_THAT(places,
              ElementsAre("_ 1:4 15:1 0:3", "m 1:3 15:15 0:2", "i1 2:2 15:15 0:2", "s 3:1 1:15 1:1",
                          "a 4:2 1:15 1:1", "m 1:1 2:15 2:0", "a 2:1 2:15 2:0"));
  const TTargetData& middle = lattice.layers().at(2).target;
  // Layer 2 goes from i1 to s: m and a stand next to it, silence and m one phone further out, and
  // the dot in the text falls between its two phones.
  EXPECT_THAT(middle.context, testing::FieldsAre(kTinyM, kTinyA, kTinySilence, kTinyM));
  EXPECT_TRUE(middle.prosodicInfo.syllableBoundary);
  EXPECT_EQ(PauseType{middle.prosodicInfo.followingPause}, PauseType::Question);
}

// A weight given on an element holds for the layers inside it; the others take the port's, and a
// phone's own cut penalty holds over both.
TEST(UnitSelection, ReadsEachWeightWhereItsLayerStands) {
  const Bytes file = voicekit::WriteKvx(TinyUnitVoice(1));
  const auto db = OpenDiphoneDB(file);
  const NodePtr sentence =
      std::move(ServedVoice(file)
                    .Rewrite({&kParser}, "<s>" + Phones("ma") + "<div wJF0='2' bPenalty='3'>" +
                                             Phones("sa") + "</div></s>")
                    .at(0));
  TPort port({kPortAudioCustom});
  port.setFloatParameter("wJF0", 0.75f);
  port.setStringParameter("a_bPenalty", "5");
  const auto layers = UnitSel::BuildLattice(FindElements(*sentence, {"ph", "break"}), port, *db,
                                            PauseType::Question);
  std::vector<std::string> weights;
  for (const TGraphLayer& layer : layers) {
    const TDiphoneCostWeights& w = layer.target.weights;
    weights.push_back(std::string(layer.target.left.name) + " " + std::to_string(w.wJF0) + " " +
                      std::to_string(w.bPenalty));
  }
  // A layer stands where its left phone stands: the diphone from the first a to s keeps the port's
  // 0.75, although it ends inside the div. The last a takes 2 from the div but keeps its own 5
  // over the div's 3.
  EXPECT_THAT(weights,
              ElementsAre("_ 0.750000 0.000000", "m 0.750000 0.000000", "a 0.750000 5.000000",
                          "s 2.000000 3.000000", "a 2.000000 5.000000"));
}

// Each chosen unit as its take and the phones that are heard of it.
std::string Choices(const ServedVoice& voice, const std::string& attributes,
                    const std::string& content) {
  const auto sentences = voice.Rewrite(
      {&kParser, &kSelection}, "<s writeDebugXML='1' " + attributes + ">" + content + "</s>");
  std::vector<std::string> choices;
  for (const INode* diphone : FindElements(*sentences.at(0), {"diphone"})) {
    // The ids in unitid2 start at 1 and run through one take after another, so this division gives
    // the take, counted from 0.
    choices.push_back(std::to_string((IntAttribute(diphone, "unitid2") - 1) / kTinyUnitsPerTake));
    choices.back() += TextAttribute(diphone, "phonemes");
  }
  return Join(choices, " ");
}

TEST(UnitSelection, ObeysTheDocument) {
  voicekit::UnitVoice tiny = TinyUnitVoice(4);
  for (auto& unit : tiny.units) unit.record.externalCost = unit.record.sentence;
  const ServedVoice voice(tiny);
  const std::string a = Phones("a");
  // In exclude, 2 and 27 are the diphone _a of the first two takes, which leaves it to take 2. The
  // ids in unitid run otherwise, with the takes of one diphone side by side, so 7 is the last of
  // four, take 3. A break or an audio element keeps a and m from sharing a unit.
  const std::tuple<std::string, std::string, const char*> cases[] = {
      {"", a, "0_a 0a_"},
      {"pruning='1'", a, "0_a 0a_"},
      {"exclude='2, 27'", a, "2_a 0a_"},
      {"exclude='2'", a + "<div exclude='3'>" + a + "</div>", "1_a 0aa 1a_"},
      {"alt='1'", a, "1_a 1a_"},
      {"alt='2'", a, "2_a 2a_"},
      {"alt='2000000000'", a, "0_a 0a_"},
      {"domain='lively' wDomain='10'", a, "1_a 1a_"},
      {"domain='-calm'", a, "1_a 1a_"},
      {"",
       "<ph name='_' sil='1' partOfNextDiphone='0'/><diphone unitid='7'/>"
       "<ph name='a' partOfPreviousDiphone='0'/>",
       "3_a 0a"},
      {"", Phones("az"), "0_a 0a 0_"},
      {"", a + "<break/>" + Phones("m"), "0_a 0a 0m 0m_"},
      {"", a + "<audio>" + Phones("m") + "</audio>", "0_a 0a 0m 0m_"}};
  for (const auto& [attributes, content, choices] : cases) {
    EXPECT_EQ(Choices(voice, "wExternal='4' " + attributes, content), choices)
        << attributes << content;
  }
}

TEST(UnitSelection, ChoosesEveryUnitWhateverTheCosts) {
  const ServedVoice voice(TinyUnitVoice(4));
  // NaN compares false with everything, so a search that only accepts a smaller cost would accept
  // nothing. Four phones still need their five units.
  for (const char* weights : {"WJoin='nan'", "WTarget='nan'", "wJF0='inf'", "bPenalty='1e30'",
                              "wTContext='-inf' NormalizeTargetCost='1' alt='3' wExclude='nan'"}) {
    EXPECT_EQ(SplitWords(Choices(voice, weights, Phones("masi1"))).size(), 5u) << weights;
  }
}

}  // namespace
}  // namespace zuv::test
