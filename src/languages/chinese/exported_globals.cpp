// The process-wide records that hosts may read, and the only code that writes them.
#include <algorithm>
#include <array>
#include <mutex>
#include <string>

#include "languages/chinese/published_state.h"
#include "zuv/language_globals.h"

unsigned char pRhymeSentence[1024] = {};
bool bRhymeValide = true;
uint64_t Features_break[40] = {};
float v_SPBTrue = 0;
float v_SPBFalse = 0;

namespace zuv {
namespace {

// Two front ends may finish sentences at once; the last to write is what a host sees.
std::mutex& PublishingLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void PublishRhymes(std::span<const uint8_t> sizes) {
  const std::lock_guard guard(PublishingLock());
  const size_t count = std::min(sizes.size(), std::size(pRhymeSentence));
  std::fill(std::copy_n(sizes.begin(), count, pRhymeSentence), std::end(pRhymeSentence), 0);
}

void PublishRhymeValidity(bool valid) {
  const std::lock_guard guard(PublishingLock());
  bRhymeValide = valid;
}

void PublishTaiwanBreakFeatures(std::span<const TreeFeature> features) {
  static std::array<std::string, std::size(Features_break)> texts;
  const std::lock_guard guard(PublishingLock());
  for (size_t slot = 0; slot < std::size(Features_break); ++slot) {
    const TreeFeature feature = slot < features.size() ? features[slot] : TreeFeature();
    if (feature.text()) {
      texts[slot] = *feature.text();
      Features_break[slot] = reinterpret_cast<uintptr_t>(texts[slot].c_str());
    } else {
      Features_break[slot] = feature.number();
    }
  }
}

}  // namespace zuv
