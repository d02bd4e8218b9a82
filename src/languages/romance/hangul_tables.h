// How the Romance voices read Hangul: each jamo as the nearest phonemes of the language.
#pragma once

#include "frontend/pipeline/hangul_reader.h"

namespace zuv {

extern const HangulTable kSpanishHangul;     // of Spain
extern const HangulTable kPortugueseHangul;  // also for American Spanish
extern const HangulTable kFrenchHangul;
extern const HangulTable kItalianHangul;

}  // namespace zuv
