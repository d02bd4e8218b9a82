// Hangul letters as English sounds.
#pragma once

#include "frontend/pipeline/hangul_reader.h"

namespace zuv::english {

extern const HangulTable kHangul;
// In the phoneme names of the American port-engine voices.
extern const HangulTable kHangulForPortVoices;

}  // namespace zuv::english
