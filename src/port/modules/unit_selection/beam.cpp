/*
 * Advances a beam search over recorded units by one layer. Each usable instance of the layer's
 * target gets a target cost, is linked to its best predecessor in the previous beam, and is
 * inserted by path cost into a list of limited width. The links are indices into the previous
 * beam's candidates, so that beam must keep its order for as long as paths are traced through it.
 * Domain preferences feed into the target cost.
 */
#include "port/modules/unit_selection/beam.h"

#include <algorithm>
#include <cmath>

#include "port/database/cost_functions.h"
#include "port/xml/score_transform.h"
#include "utilities/ascii.h"

namespace zuv::port::UnitSel {
namespace {

using TCostFunctions::Weighted;

// Costs closer than this count as equal.
constexpr float kNegligible = 1e-10f;
constexpr float kAvoidedDomainCost = 100;
constexpr float kUnbreakableCost = 100;
// A pause restarts the costs, so more paths deserve to go on.
constexpr size_t kWideningAfterSilence = 4;

// A cost that is not a number compares false with everything and would upset the sorted insertion,
// so it becomes a forbidden one.
float Comparable(float cost) { return std::isnan(cost) ? kForbidden : cost; }

// Rescales target costs so that their spread is the same in every layer.
class TargetCostScale {
 public:
  void Update(float cost) {
    minimum_ = std::min(minimum_, cost);
    costs_.Update(cost);
  }

  void Normalize(std::vector<TGraphNode>& candidates) const {
    constexpr float kDeviation = 0.25f;
    // Equal costs have no spread to rescale, and the division below would fail.
    if (costs_.deviation == 0) return;
    const float scale = kDeviation / costs_.deviation;
    for (TGraphNode& node : candidates) {
      const float path = node.cost - node.targetCost;
      // With a deviation of 0.5 the scale is 0.5, so a cost of 1.0 over a minimum of 0.2 becomes
      // 0.4. The minimum starts at 1, so no more than 1 is ever subtracted.
      node.targetCost = std::max((node.targetCost - minimum_) * scale, 0.0f);
      node.cost = Comparable(path + node.targetCost);
    }
  }

 private:
  float minimum_ = 1;
  TScoreTransform costs_;
};

// A node goes before the first equal cost that the bisection meets. Where exactly decides between
// tied units, so a standard search cannot stand in.
void InsertByCost(std::vector<TGraphNode>& nodes, const TGraphNode& node) {
  // Inserting 2 into 1, 2, 2, 2, 3 meets the middle element first and puts the node before it,
  // between equal costs.
  ptrdiff_t low = 0;
  for (ptrdiff_t high = std::ssize(nodes) - 1; low <= high;) {
    const ptrdiff_t middle = (low + high) / 2;
    if (nodes[middle].cost == node.cost) {
      low = middle;
      break;
    }
    if (nodes[middle].cost < node.cost) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  nodes.insert(nodes.begin() + low, node);
}

TGraphNode NodeOf(const TInstanceData& unit, uint32_t position) {
  return {.position = position,
          .id2 = unit.id2,
          .canBreakRight = unit.canBreakRight,
          .f0Mid = unit.f0Mid,
          .f0End = unit.f0End,
          .rightDuration = unit.rightDuration,
          .rightSpectrum = unit.rightSpectrum};
}

// The search for one layer. In the first layer `previous` is null, and the join functions then
// leave the node alone.
struct LayerSearch {
  const TGraphLayer& layer;
  const TGraphLayer* previousLayer;
  const Beam* previous;
  const TGraphOptions& options;
  const IDiphoneDB& db;
  // The three members below are initialised from those above them, so their order must stay.
  const TTargetData& target = layer.target;
  const TDiphoneCostWeights& weights = target.weights;
  const bool afterSilence = target.left.info.silence();

  std::vector<TGraphNode> Candidates() const {
    const auto forced = layer.forcedUnit ? db.getInstance(*layer.forcedUnit) : std::nullopt;
    // A forced unit that is missing or not good falls back to the normal search. One that is used
    // stands alone and gets no target cost.
    if (!forced || !forced->isGood) return BestInstances();
    TGraphNode node = NodeOf(*forced, *layer.forcedUnit);
    calcBestJoinCost(node, *forced, kForbidden);
    return {node};
  }

  std::vector<TGraphNode> BestInstances() const {
    const size_t width = options.pruning * (afterSilence ? kWideningAfterSilence : 1);
    // No path into this layer can cost less than this. After silence the path costs restart at
    // zero.
    const float cheapestPath = previous && !afterSilence ? previous->candidates.front().cost : 0;
    std::vector<TGraphNode> beam;
    beam.reserve(std::min<size_t>(width + 1, target.instanceCount));
    TargetCostScale scale;

    for (uint32_t i = 0; i < target.instanceCount; ++i) {
      const auto unit = db.getInstance(target.firstInstance + i);
      if (!unit || !unit->isGood) continue;
      const float targetCost = calcTargetCost(*unit);
      const bool full = beam.size() >= width;
      const float atLeast = cheapestPath + targetCost;
      // Skips the costly join when even a free one would not help: with a cheapest path of 2, a
      // target cost of 1.5 and a worst kept cost of 3.4, 3.5 is already too much.
      if (full && atLeast > beam.back().cost) continue;

      TGraphNode node = NodeOf(*unit, target.firstInstance + i);
      // The bound is what the join may still cost. A worst kept cost of 4.0 and a least cost of
      // 3.5 leave 0.5. While there is room in the beam, there is no such limit.
      calcBestJoinCost(node, *unit, full ? beam.back().cost + kNegligible - atLeast : kForbidden);
      node.targetCost = targetCost;
      node.cost = Comparable(targetCost + node.cost);
      if (weights.NormalizeTargetCost) scale.Update(targetCost);
      if (full && beam.back().cost < node.cost) continue;

      InsertByCost(beam, node);
      // While even the worst cost is practically zero, the beam may outgrow its width, so that no
      // free candidate is lost to a tie.
      if (beam.size() > width && beam.back().cost > kNegligible) beam.pop_back();
    }
    // Comes after the loop, because the pruning compares costs that are not yet rescaled.
    scale.Normalize(beam);
    return beam;
  }

  float calcTargetCost(const TInstanceData& unit) const {
    float cost = options.domains.Apply(layer.ExtraCost(unit.id2), unit.domain, weights);
    cost += TCostFunctions::Target(target, unit, db.getPhones());
    return Comparable(Weighted(weights.WTarget, cost));
  }

  // Gives the node its best predecessor and the cost of the path up to and including the join.
  void calcBestJoinCost(TGraphNode& node, const TInstanceData& unit, float bound) const {
    if (!previous) return;
    // If the unit recorded just before this one is among the cheapest predecessors, the join is
    // free and the others are not tried.
    if (const auto best = previous->bestById2.find(unit.id2 - 1);
        best != previous->bestById2.end()) {
      Link(node, best->second, 0);
    } else {
      LinkToCheapest(node, unit, bound);
    }
    // Cleared only after linking, so the predecessor is still chosen by its full path cost.
    if (afterSilence) node.cost = 0;
  }

  void LinkToCheapest(TGraphNode& node, const TInstanceData& unit, float bound) const {
    node.cost = kForbidden;
    for (int i = 0; i < std::ssize(previous->candidates); ++i) {
      const TGraphNode& before = previous->candidates[i];
      float join = afterSilence ? 0 : Mismatch(before, unit, bound);
      if (before.id2 + 1 != unit.id2) join = WithCutPenalties(join, before, unit);
      if (join + before.cost < node.cost) Link(node, i, join);
      // Relies on the predecessors being in order of cost: once one costs more by itself than the
      // best path found, the later ones cannot win.
      if (before.cost > node.cost) break;
    }
  }

  void Link(TGraphNode& node, int index, float joinCost) const {
    const TGraphNode& before = previous->candidates[index];
    node.bestPrev = index;
    node.joinCost = joinCost;
    node.cost = joinCost + before.cost;
    node.consecutive = before.id2 + 1 == node.id2;
    // Adds one for each cut, so consecutive units share a segment number.
    node.segment = before.segment + !node.consecutive;
  }

  // How audible the join would be. It is given up as soon as it reaches `bound`.
  float Mismatch(const TGraphNode& before, const TInstanceData& unit, float bound) const {
    // Half units meet at their middles, where only the pitch is known.
    const bool halves = target.left.replaceable;
    const float pitch = halves ? TCostFunctions::F0(before.f0Mid, unit.f0Mid)
                               : TCostFunctions::F0(before.f0End, unit.f0Start);
    float cost = pitch * weights.wJF0 * weights.WJoin;
    // Adding kForbidden rules the join out and saves the comparisons that follow, of which the
    // spectral one comes last.
    if (cost >= bound) return cost + kForbidden;
    if (halves) return cost;
    cost += TCostFunctions::Duration(before.rightDuration, unit.leftDuration) * weights.wTDur *
            weights.WJoin;
    if (cost >= bound) return cost + kForbidden;
    const float spectral = TCostFunctions::Spectral(before.rightSpectrum, unit.leftSpectrum);
    return cost + Weighted(weights.wJSpectral, Weighted(weights.WJoin, spectral));
  }

  float WithCutPenalties(float cost, const TGraphNode& before, const TInstanceData& unit) const {
    const TProsodicInfo& position = target.prosodicInfo;
    if (!unit.canBreakLeft || !before.canBreakRight) cost += kUnbreakableCost;
    // A left vowel with no distance to the next pause pays this penalty here and again below: 2 +
    // 2 = 4 for a penalty of 2.
    if (afterSilence || (weights.bvPenalty > 0 && position.leftVowel)) cost += weights.bvPenalty;
    cost += weights.bPenalty;
    if (target.right.replaceable || previousLayer->target.left.replaceable) cost += 1;
    if (position.leftVowel && position.untilPause == 0) cost += weights.bvPenalty;
    // Applies when the predecessor was itself joined by a cut, which makes runs of single units
    // dearer.
    if (!before.consecutive) cost += weights.bbPenalty;
    return cost;
  }
};

}  // namespace

// Parses a list such as "news;-sport", which gives news 0, sport 100 and any other domain 1. With
// only avoided names, unlisted domains cost nothing. The same text again keeps the costs already
// worked out.
void DomainPreference::setDomain(std::string_view text, const IDiphoneDB& db) {
  if (text == text_) return;
  text_ = text;
  costs_.clear();
  unlistedCost_ = 0;
  for (std::string_view name : SplitFields(text, ';')) {
    name = TrimLeft(name, " \t");
    if (name.starts_with('+')) name.remove_prefix(1);
    const bool avoided = name.starts_with('-');
    if (!avoided) unlistedCost_ = 1;
    costs_[db.getDomainId(name.substr(avoided))] = avoided ? kAvoidedDomainCost : 0;
  }
}

float DomainPreference::Apply(float extra, uint16_t domain,
                              const TDiphoneCostWeights& weights) const {
  const auto listed = costs_.find(domain);
  const float cost = listed != costs_.end() ? listed->second : unlistedCost_;
  // With an extra cost of 2, a weight of 0.5 and a domain cost of 1, multiplying gives 2 * 1.5 =
  // 3. An extra cost of 0 then stays 0 whatever the domain.
  return weights.domainMultiplies ? extra * (weights.wDomain + cost)
                                  : extra + Weighted(cost, weights.wDomain);
}

int Beam::findBestNode() const {
  // Looks at all candidates, since rescaling the target costs can change which is cheapest.
  return std::ranges::min_element(candidates, {}, &TGraphNode::cost) - candidates.begin();
}

Beam SearchLayer(const TGraphLayer& layer, const TGraphLayer* previousLayer, const Beam* previous,
                 const TGraphOptions& options, const IDiphoneDB& db) {
  Beam beam;
  beam.candidates = LayerSearch{layer, previousLayer, previous, options, db}.Candidates();
  for (int i = 0; i < std::ssize(beam.candidates); ++i) {
    // Only candidates that tie with the first are indexed, so the shortcut for consecutive units
    // never favours a dearer path over it.
    if (beam.candidates[i].cost > beam.candidates.front().cost + kNegligible) break;
    beam.bestById2[beam.candidates[i].id2] = i;
  }
  return beam;
}

}  // namespace zuv::port::UnitSel
