#include "synthesizer/wave_cache.h"

#include <algorithm>
#include <cstdlib>

#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/wave_header.h"
#include "voice/voice_file.h"
#include "zuv/cache.h"

namespace zuv {

std::optional<Bytes> CCache::GetWave(const std::string& name) const {
  const auto file = VoiceFile::Open(name);
  const auto image = file ? file->ReadAll(kMostWaveBytes) : std::nullopt;
  if (!image) return std::nullopt;
  ByteReader in(*image);
  const auto header = in.read<WaveHeader>();
  const ByteSpan samples = in.bytes(std::min<size_t>(header.dataBytes, in.remaining()));
  if (!in.ok()) return std::nullopt;
  return Bytes(samples.begin(), samples.end());
}

namespace {

CCache gCache;

}  // namespace
}  // namespace zuv

using namespace zuv;

_eTypeResult CACHE_Load(const char* folder) { return gCache.Load(ViewOf(folder)); }

void CACHE_Unload(void) { gCache.Unload(); }

const char* CACHE_FindWave(const char* text) { return gCache.FindWave(ViewOf(text)); }

short* CACHE_GetWave(const char* name, int* bytes) {
  if (bytes) *bytes = 0;
  return Guard(nullptr, [&]() -> short* {
    const auto wave = name ? gCache.GetWave(name) : std::nullopt;
    if (!wave) return nullptr;
    auto* samples = static_cast<short*>(std::calloc(wave->size() / 2 + 1, sizeof(short)));
    if (!samples) return nullptr;
    std::ranges::copy(*wave, reinterpret_cast<uint8_t*>(samples));
    if (bytes) *bytes = static_cast<int>(wave->size());
    return samples;
  });
}
