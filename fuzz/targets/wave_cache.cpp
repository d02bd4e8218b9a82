// A WAV file read through the cache, then written by the engine and read back.
// Input: the file.
#include <cstdlib>
#include <cstring>

#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "utilities/wave_header.h"
#include "voicekit/common/byte_writer.h"
#include "zuv/cache.h"
#include "zuv/engine.h"

namespace zuv::fuzz {
namespace {

using Samples = std::unique_ptr<short, decltype(&std::free)>;

Samples Read(const std::string& path, int& bytes) {
  // Starting at -1 makes a call that stores no size visible: Run demands 0 when the pointer is
  // null and at least 0 otherwise.
  bytes = -1;
  return {CACHE_GetWave(path.c_str(), &bytes), &std::free};
}

class WaveCache final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    // A header with no samples, a single sample, and 480 samples (960 data bytes, 30 ms at 16000
    // Hz).
    for (const uint32_t samples : {0u, 1u, 480u}) {
      const WaveHeader header = WaveHeader::Mono16(16000, samples * 2);
      voicekit::ByteWriter file;
      file.bytes({reinterpret_cast<const uint8_t*>(&header), sizeof header});
      // From i = 426 the product passes 32767 (426 * 77 = 32802, read back as -32734), so the
      // longest seed holds samples of both signs.
      for (uint32_t i = 0; i < samples; ++i) file.u16(static_cast<uint16_t>(i * 77));
      seeds.push_back(file.data());
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    int bytes;
    const Samples read = Read(root_.write("in.wav", input), bytes);
    if (!read) {
      Require(bytes == 0, "a wave that is not read has no bytes");
      return false;
    }
    // The sign is tested first, since a negative size cast to size_t would become huge.
    Require(bytes >= 0 && static_cast<size_t>(bytes) + sizeof(WaveHeader) <= input.size(),
            "a wave has no more bytes than its file");
    Touch({reinterpret_cast<const char*>(read.get()), static_cast<size_t>(bytes)});

    const std::string out = root_.path("out.wav");
    Require(ENGINE_SaveWave(out.c_str(), read.get(), bytes) == kResultOk, "the wave is written");
    int again;
    const Samples back = Read(out, again);
    // An odd size loses its half sample: 5 bytes come back as 4. Checking pointer and size before
    // memcmp keeps the comparison inside both buffers.
    Require(back && again == bytes / 2 * 2 && std::memcmp(back.get(), read.get(), again) == 0,
            "what is written reads back the same");
    char header[sizeof(WaveHeader)];
    return ENGINE_SetWaveHeader(header, bytes) == bytes;
  }
};

const Registered<WaveCache> registered("wave_cache");

}  // namespace
}  // namespace zuv::fuzz
