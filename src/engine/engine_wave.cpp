// The engine's WAV output.
#include <climits>
#include <cstring>

#include "engine/engine_state.h"
#include "utilities/files.h"
#include "utilities/wave_header.h"

using namespace zuv;

// A size that the answer cannot hold gives 0, and nothing is written.
int IEngine::SetWaveHeader(void* header, int bytes) {
  // The most data whose RIFF size still fits the int that is returned: one byte more would pass
  // INT_MAX.
  constexpr int kLongestData = INT_MAX - static_cast<int>(WaveHeader::kRiffOverhead);
  // The upper limit matters only without a header, where the answer is the RIFF size; otherwise it
  // is `bytes` itself, which fits.
  if (bytes < 0 || (!header && bytes > kLongestData)) return 0;
  const auto filled = WaveHeader::Mono16(GetSamplingRate(), bytes);
  if (!header) return static_cast<int>(filled.riffBytes);
  // `bytes` counts the audio data, not the room at `header`, which must hold a whole WaveHeader.
  std::memcpy(header, &filled, sizeof filled);
  return bytes;
}

void IEngine::SaveWave_Header(FILE* stream, int bytes) {
  const auto header = WaveHeader::Mono16(GetSamplingRate(), bytes);
  if (stream) std::fwrite(&header, sizeof header, 1, stream);
}

int IEngine::SaveWave_Pcm(FILE* stream, const short* pcm, int count) {
  if (!stream || !pcm || count <= 0) return 0;
  return static_cast<int>(std::fwrite(pcm, sizeof *pcm, count, stream));
}

_eTypeResult IEngine::SaveWave(const char* path, const short* pcm, int bytes) {
  constexpr int kSampleBytes = sizeof *pcm;
  // A trailing odd byte is dropped: with two-byte samples, 5 bytes give 2 samples and a header
  // that announces 4.
  const int count = bytes / kSampleBytes;
  if (!path || bytes < 0 || (!pcm && count > 0)) return kResultFileNotOpened;
  File file = OpenFile(path, "wb");
  if (!file) return kResultFileNotOpened;
  SaveWave_Header(file.get(), count * kSampleBytes);
  // The header's write returns nothing, so its failure shows only in the stream's error flag.
  const bool written = SaveWave_Pcm(file.get(), pcm, count) == count && !std::ferror(file.get());
  // Closing comes first in the condition, so that it happens after a failed write too.
  return CloseFile(std::move(file)) && written ? kResultOk : kResultFileNotOpened;
}
