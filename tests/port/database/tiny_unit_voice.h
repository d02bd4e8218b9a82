// A small synthetic voice for the port engine, with several units for each diphone.
//
// It speaks US English in the alphabet "custom". Each take is one recording that holds every pair
// of the first five phones once, at a pitch of its own, so neighbouring units have consecutive id2.
// "z" was never recorded; "s" stands in for it. Even takes are in the domain "calm" and odd ones in
// "lively". There are two stored sounds named "ding": 3000 samples of 1000, then 100 of 2000.
#pragma once

#include "voicekit/unit_selection/kvx_writer.h"

namespace zuv::test {

enum TinyPhone : port::PhoneId { kTinySilence, kTinyA, kTinyI, kTinyM, kTinyS, kTinyZ };
inline constexpr const char* kTinyPhoneNames[] = {"_", "a", "i1", "m", "s", "z"};
inline constexpr unsigned kTinyVoiceRate = 16000;
inline constexpr unsigned kTinyUnitsPerTake = 25;

// Take 0 has a steady 100 Hz and phones of 0.1 s; the later ones are higher and uneven.
voicekit::UnitVoice TinyUnitVoice(unsigned takes = 4, const std::string& name = "tiny");

}  // namespace zuv::test
