// The US English parametric demo voice, converted from the voice of festvox-us-slt-hts.
#pragma once

#include "voicekit/demo/hts_voice.h"
#include "voicekit/voice/config_writer.h"

namespace zuv::voicekit {

// The source's model at our rate and order, with an aperiodicity stream and adapted questions.
AcousticModel ConvertEnglishModel(const HtsVoice& source);

VoiceConfig EnglishVoiceConfig();

}  // namespace zuv::voicekit
