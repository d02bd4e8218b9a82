// Flattens the narrow whistles above 3.5 kHz that the sample network can fall into.
#pragma once

#include <array>
#include <vector>

#include "port/neural/lpcnet/spectrum.h"

namespace zuv::neural::lpcnet {

// How tones are looked for at one FFT size. Widths are in bins.
struct ToneSearch {
  Fft fft;
  size_t firstBin;
  size_t neighbours;               // on each side of a peak: what it is compared with
  std::vector<float> peakWeights;  // centre first
  size_t levelBins;
  size_t clampHalfWidth;
};

// In the order of their sizes.
std::vector<ToneSearch> MakeToneSearches();

// Filters one continuous signal, frame by frame.
class HTRState {
 public:
  static constexpr size_t kDelay = 16;

  // `searches` must outlive the state.
  explicit HTRState(std::span<const ToneSearch> searches) : searches_(searches) {}

  // Replaces the frame by the output, which lags by kDelay samples. A frame shorter than that is
  // left as it is.
  void hf_tone_remover(Out frame);

 private:
  using Overlap = std::array<float, kDelay>;

  // What is known of the tones at the present FFT size.
  struct Tracking {
    const ToneSearch* search = nullptr;
    std::array<float, 5> scores{};
    int toneBin = -1;  // not negative while a tone is being removed
  };

  void filter(Out frame);
  void removeTones(std::span<Fft::Bin> spectrum);

  std::span<const ToneSearch> searches_;
  Tracking tracking_;
  Overlap history_{};
  Overlap tail_{};
};

}  // namespace zuv::neural::lpcnet
