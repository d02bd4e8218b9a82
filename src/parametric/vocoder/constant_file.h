// A floating-point constant set read from files, for trying out other tables than the built-in
// ones.
#pragma once

#include "parametric/vocoder/constants.h"
#include "voice/control_parameters.h"

namespace zuv {

struct CVocoderConstant_File : IVocoderConstant_float {
  // All files hold little-endian 32-bit values. The offsets file, which may be null, goes into
  // `control`, even if the others fail. False if a file is missing, short or has impossible counts;
  // the set is then as it was.
  bool Load(_TypeCtrlParam& control, int length, const char* offsetsFile, const char* gainFile,
            const char* phaseFile, const char* functionFile, const char* noiseFile);
};

}  // namespace zuv
