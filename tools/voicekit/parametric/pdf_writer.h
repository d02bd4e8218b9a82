// Packs the pdfs of one stream for the .am file.
#pragma once

#include "utilities/byte_reader.h"
#include "voicekit/parametric/acoustic_model.h"

namespace zuv::voicekit {

struct PdfChunk {
  Bytes body;
  size_t statedSize = 0;  // for the header; the compact form states its size when unpacked
};

PdfChunk WritePdfChunk(const std::vector<ModelTree>& trees, _etypeMODEL stream, PdfForm form);

}  // namespace zuv::voicekit
