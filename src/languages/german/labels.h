// The full-context labels of both German classes.
#pragma once

#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv::german {

_eTypeResult WriteGermanLabels(const OutputSource& source, CLabel& queue);

}  // namespace zuv::german
