// The two ways in which a core's waves are added up and handed out.
#include "parametric/vocoder/vocoder.h"

#include <vector>

#include "parametric/vocoder/straight.h"

namespace zuv {
namespace {

// Adds waves into a ring and renders no further ahead than the current read needs. Cells from
// read_ on hold sums still being built; cells already handed out are zero again, ready for later
// waves.
template <typename Arithmetic>
class StreamingVocoder final : public IVocoder_STRAIGHT<Arithmetic> {
 public:
  using Sample = typename Arithmetic::Stored;
  using IVocoder_STRAIGHT<Arithmetic>::IVocoder_STRAIGHT;

  void Initialize(const SpeechParameters& speech, const VoiceControls& controls) override {
    total_ = this->StartChunk(speech, controls);
    read_ = 0;
    // A chunk may be dropped half read, which leaves parts of its waves in the ring.
    ring_.fill(0);
  }

  size_t GetFrame(std::span<int16_t> pcm) override {
    const size_t count = std::min(pcm.size(), total_ - read_);
    for (size_t done = 0; done < count;) {
      const size_t cell = read_ % kRingSize;
      // A wave added in this step begins no later than the new read_ and is at most kLongFft long,
      // so this limit keeps its tail from wrapping onto cells not yet handed out. With read_ at
      // 9000 and 500 samples wanted, the ring's end also cuts the first step to at most 216; the
      // next begins at cell 0.
      const size_t step = std::min({count - done, kRingSize - cell, kRingSize - kLongFft});
      read_ += step;
      // A sample is final once every wave that begins at or before it has been added.
      while (!this->walk().done() && this->walk().nextStart() < read_) this->SynthesizeWave();
      const std::span finished = std::span(ring_).subspan(cell, step);
      this->MoveToPcm(finished, &pcm[done]);
      done += step;
    }
    return count;
  }

 private:
  static constexpr size_t kRingSize = 9216;

  void AddWave(size_t start, std::span<const Sample> wave) override {
    const size_t cell = start % kRingSize;
    // A wave of 512 that starts at cell 9000 puts 216 values at the end of the ring and 296 at its
    // front.
    const size_t beforeWrap = std::min(wave.size(), kRingSize - cell);
    this->AddTo(&ring_[cell], wave.first(beforeWrap));
    this->AddTo(ring_.data(), wave.subspan(beforeWrap));
  }

  std::array<Sample, kRingSize> ring_{};
  size_t total_ = 0;
  size_t read_ = 0;
};

// Holds the sums of a whole chunk, so waves need no wrapping, and nothing is cleared after
// reading.
template <typename Arithmetic>
class NoUnderrunVocoder final : public IVocoder_STRAIGHT<Arithmetic> {
 public:
  using Sample = typename Arithmetic::Stored;
  using IVocoder_STRAIGHT<Arithmetic>::IVocoder_STRAIGHT;

  void Initialize(const SpeechParameters& speech, const VoiceControls& controls) override {
    // Emptied first, as assign() may move the storage that the span points into.
    unread_ = {};
    samples_.assign(this->StartChunk(speech, controls), 0);
    while (!this->walk().done()) this->SynthesizeWave();
    unread_ = samples_;
  }

  size_t GetFrame(std::span<int16_t> pcm) override {
    const size_t count = std::min(pcm.size(), unread_.size());
    this->ToPcm(unread_.first(count), pcm.data());
    unread_ = unread_.subspan(count);
    return count;
  }

 private:
  // Relies on the walk to stop while a whole wave still fits into samples_.
  void AddWave(size_t start, std::span<const Sample> wave) override {
    this->AddTo(&samples_[start], wave);
  }

  std::vector<Sample> samples_;
  std::span<const Sample> unread_;
};

using CVocoder_STRAIGHT_float = StreamingVocoder<FloatArithmetic>;
using CVocoder_STRAIGHT_float_NoUnderrun = NoUnderrunVocoder<FloatArithmetic>;
using CVocoder_STRAIGHT_fixed = StreamingVocoder<FixedArithmetic<int32_t>>;
using CVocoder_STRAIGHT_fixed_NoUnderrun = NoUnderrunVocoder<FixedArithmetic<int32_t>>;
using CVocoder_STRAIGHT_fixed_1 = StreamingVocoder<FixedArithmetic<int64_t>>;

// The core takes its FFT length from the set chosen here, so a fallback to kShortFft also sets the
// length of the waves. The core keeps a reference, so the set must outlive the vocoder.
const IVocoderConstant_float& FloatConstants(const _TypeCtrlParam& control) {
  const auto set = &IVocoderConstant_float::GetVocoderConstant;
  if (const auto* exact = set(control.samplingRate, control.fftLength)) return *exact;
  if (const auto* shorter = set(control.samplingRate, kShortFft)) return *shorter;
  return *set(16000, kShortFft);
}

const IVocoderConstant_fixed& FixedConstants(const _TypeCtrlParam& control) {
  return *IVocoderConstant_fixed::GetVocoderConstant(control.samplingRate, control.fftLength);
}

}  // namespace

// The vocoder keeps its own copy of `control`, so later changes to it have no effect.
std::unique_ptr<IVocoder> CreateVocoder(const _TypeCtrlParam& control, Simd simd) {
  using std::make_unique;
  switch (control.vocoderKind) {
    case kVocoderFloat:
      return make_unique<CVocoder_STRAIGHT_float>(FloatConstants(control), control, simd);
    case kVocoderFloatNoUnderrun:
      return make_unique<CVocoder_STRAIGHT_float_NoUnderrun>(FloatConstants(control), control,
                                                             simd);
    case kVocoderFixed32:
      return make_unique<CVocoder_STRAIGHT_fixed>(FixedConstants(control), control, simd);
    case kVocoderFixed32NoUnderrun:
      return make_unique<CVocoder_STRAIGHT_fixed_NoUnderrun>(FixedConstants(control), control,
                                                             simd);
    default:
      return make_unique<CVocoder_STRAIGHT_fixed_1>(FixedConstants(control), control, simd);
  }
}

}  // namespace zuv
