// Reads the duration, spectrum and log-F0 models of a voice in the .htsvoice format.
#pragma once

#include "utilities/byte_reader.h"
#include "voicekit/parametric/acoustic_model.h"

namespace zuv::voicekit {

struct HtsVoice {
  int samplingRate = 0;
  int framePeriod = 0;
  double alpha = 0;
  AcousticModel model;  // without aperiodicity and global variance
};

// Throws if the file is not such a voice.
HtsVoice ReadHtsVoice(ByteSpan file);

}  // namespace zuv::voicekit
