// Writes the files of a parametric voice. What does not fit the formats throws.
#pragma once

#include <string>

#include "utilities/byte_reader.h"
#include "voicekit/parametric/acoustic_model.h"
#include "voicekit/voice/config_writer.h"

namespace zuv::voicekit {

struct ModelImages {
  Bytes trees;   // .dt
  Bytes tokens;  // .qs
  Bytes pdfs;    // .am
};

// Both forms read back as the model's values, up to their precision.
ModelImages WriteModel(const AcousticModel& model, PdfForm form = PdfForm::Compact1);

// Saves `stem` + ".dt", ".qs", ".am" and ".cfg"; a stem is like "voices/zuv_en_US_f00".
void SaveParametricVoice(const std::string& stem, const ModelImages& images,
                         const VoiceConfig& config);

}  // namespace zuv::voicekit
