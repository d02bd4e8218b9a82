// The US English unit-selection voice, made from one recording of each diphone.
#pragma once

#include "voicekit/demo/diphone_group.h"
#include "voicekit/unit_selection/kvx_writer.h"
#include "voicekit/voice/config_writer.h"

namespace zuv::voicekit {

inline constexpr char kEnglishUnitVoiceName[] = "en_US_l01";

// Its phones have the names that the English front end writes.
UnitVoice ConvertEnglishDiphones(const std::vector<GroupDiphone>& diphones);

// Its database, laid out as the demo voice's is.
Bytes WriteEnglishUnitVoice(const UnitVoice& voice);

VoiceConfig EnglishUnitVoiceConfig();

}  // namespace zuv::voicekit
