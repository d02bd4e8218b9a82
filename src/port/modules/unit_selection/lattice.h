// What unit selection searches: one layer for each diphone that a phrase needs.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "port/database/diphone_db.h"
#include "port/modules/module.h"

namespace zuv::port::UnitSel {

// The cost of what must not happen, yet still may when there is no other way.
inline constexpr float kForbidden = 1e10f;

// A layer with only one of its phones is a half layer: the edge of a break or of a phrase that has
// no silence there.
struct TGraphLayer {
  INode* diphoneNode = nullptr;
  INode* leftNode = nullptr;
  INode* rightNode = nullptr;
  const INode* contextNode = nullptr;  // where its parameters are looked up

  TTargetData target;
  PauseType pauseType = PauseType::None;  // of the pause that follows
  std::optional<uint32_t> forcedUnit;     // the document's own choice
  int alternatives = 0;                   // how many more times to pass over the best unit
  // Both by id2. One "exclude" list, however long, serves all the layers that it covers.
  std::shared_ptr<const std::set<uint32_t>> excluded;
  std::map<uint32_t, float> passedOver;

  // What these two add to the target cost of a unit.
  float ExtraCost(uint32_t id2) const;
};

// The layers for a run of "ph", "diphone" and "break" elements, each with its target complete. A
// diphone that the voice lacks becomes two half layers; what no stand-in covers is left out.
std::vector<TGraphLayer> BuildLattice(std::span<INode* const> elements, const IPort& port,
                                      const IDiphoneDB& db, PauseType phraseType);

}  // namespace zuv::port::UnitSel
