// Where each diphone stands among its neighbours.
#pragma once

#include <span>

#include "port/modules/unit_selection/lattice.h"

namespace zuv::port::UnitSel {

// Fills in each target's prosodic information, and the context phones that the document left open.
void CompletePositions(std::span<TGraphLayer> layers);

}  // namespace zuv::port::UnitSel
