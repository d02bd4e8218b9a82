// One step of the search: the cheapest paths that end in the units of one layer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "port/modules/unit_selection/lattice.h"

namespace zuv::port::UnitSel {

// Which kinds of recording to prefer, from a list such as "news;-whisper".
class DomainPreference {
 public:
  void setDomain(std::string_view text, const IDiphoneDB& db);
  // Applies the domain term to a unit's extra cost.
  float Apply(float extra, uint16_t domain, const TDiphoneCostWeights& weights) const;

 private:
  std::string text_;
  std::map<uint16_t, float> costs_;
  float unlistedCost_ = 0;
};

struct TGraphOptions {
  size_t pruning = 50;  // the width of a beam
  DomainPreference domains;
};

// A unit, with the best path that ends in it.
struct TGraphNode {
  static constexpr int kNoPrevious = -1;

  float cost = 0;
  float joinCost = 0;
  float targetCost = 0;
  int bestPrev = kNoPrevious;  // an index into the previous beam
  uint32_t segment = 0;        // the cuts on the path so far
  bool consecutive = false;    // recorded right after its predecessor
  uint32_t position = 0;       // in the unit table

  // What the next layer needs to know of the unit
  uint32_t id2 = 0;
  bool canBreakRight = true;
  uint16_t f0Mid = 0;
  uint16_t f0End = 0;
  uint16_t rightDuration = 0;
  Table<float> rightSpectrum;
};

struct Beam {
  // By rising cost, until "NormalizeTargetCost" rescales them.
  std::vector<TGraphNode> candidates;
  // The index of each candidate that ties for the lowest cost.
  std::map<uint32_t, int> bestById2;

  // The first of the cheapest.
  int findBestNode() const;
};

// `previous` is null for the first layer, and never empty. The result is empty when the voice has
// no usable unit.
Beam SearchLayer(const TGraphLayer& layer, const TGraphLayer* previousLayer, const Beam* previous,
                 const TGraphOptions& options, const IDiphoneDB& db);

}  // namespace zuv::port::UnitSel
