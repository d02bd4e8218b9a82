/*
 * Passes samples along a chain of destinations, converting those whose rate differs from the next
 * destination's. A block to be converted gets the background first, then goes through Speex into
 * pending_, which is offered onward at the output rate. Since pending_ holds older sound, it must
 * be empty before a block that needs no conversion may pass. The ringing_ flag, raised when a
 * converter is made ready, tells silence() that a tail is still inside.
 */
#include "port/audio/resampler.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace zuv::port::AudioDestination {
namespace {

constexpr size_t kSpareRoom = 256;
// With this much waiting for a host that does not take it, no more is accepted.
constexpr size_t kMaxPending = size_t{1} << 23;

// A converter that cannot have its memory fails its road as any other allocation does.
void ThrowIfOutOfMemory(int converterError) {
  if (converterError == RESAMPLER_ERR_ALLOC_FAILED) throw std::bad_alloc();
}

}  // namespace

// The background is mixed into the whole block before the next destination says how much it takes.
// If it takes 60 of 100 samples, the background goes back by 40, to match what the caller still
// has to offer.
size_t TAudioFilter::writeSamples(SampleSpan samples, unsigned rate) {
  const size_t taken = next_->writeSamples(MixBackground(samples), rate);
  RewindBackground(samples.size() - taken);
  return taken;
}

void TSpeexResampler::ConverterDeleter::operator()(SpeexResamplerState* converter) const {
  speex_resampler_destroy(converter);
}

TSpeexResampler::TSpeexResampler(unsigned rate, std::unique_ptr<IAudioDestination> destination,
                                 int quality)
    : TAudioFilter(rate, std::move(destination)),
      outputRate_(static_cast<uint64_t>(next().getFormat().sampleRate)),
      quality_(quality) {
  if (!CanConvert(outputRate_)) throw std::invalid_argument("no resampler for this rate");
}

size_t TSpeexResampler::writeSamples(SampleSpan samples, unsigned rate) {
  if (samples.empty()) return 0;
  if (rate == outputRate_) return DrainPending() ? TAudioFilter::writeSamples(samples, rate) : 0;
  if (pending_.size() > kMaxPending && !DrainPending()) return 0;
  if (PrepareConverter(rate)) {
    // What is not taken onward waits in pending_, so the whole block counts as taken and the
    // background is not rewound.
    Convert(MixBackground(samples));
    OfferPending();
  }
  return samples.size();
}

void TSpeexResampler::silence(unsigned milliseconds) {
  if (hasBackground()) return TAudioFilter::silence(milliseconds);
  uint64_t count = SampleCount(milliseconds, outputRate_);
  if (ringing_) {
    // One filter length of zeros brings out what the converter holds, and leaves it empty.
    const uint64_t filterLength = 2 * speex_resampler_get_input_latency(converter_.get());
    const uint64_t zeros = std::min(filterLength, SampleCount(milliseconds, inputRate_));
    WriteZeros(zeros, inputRate_);
    // Set after the zeros, because a block that goes through PrepareConverter raises the flag
    // again.
    ringing_ = zeros < filterLength;
    // With a count of 4800 at 48000 Hz and 160 zeros at 16000 Hz, the tail stands for 480 samples
    // and 4320 remain.
    count = ringing_ ? 0 : count - std::min(count, zeros * outputRate_ / inputRate_);
  }
  WriteZeros(count, outputRate_);
}

void TSpeexResampler::close() {
  DrainPending();
  pending_.clear();
  converter_.reset();
  ringing_ = false;
  TAudioFilter::close();
}

bool TSpeexResampler::PrepareConverter(unsigned rate) {
  if (!CanConvert(rate)) return false;
  int error = RESAMPLER_ERR_SUCCESS;
  if (!converter_) {
    converter_.reset(speex_resampler_init(1, rate, outputRate_, quality_, &error));
  } else if (rate != inputRate_) {
    error = speex_resampler_set_rate(converter_.get(), rate, outputRate_);
    if (error != RESAMPLER_ERR_SUCCESS) converter_.reset();
  }
  // The fields are settled before the throw. After a failure converter_ is null and ringing_ is
  // false, so the next block sets up a new converter.
  inputRate_ = rate;
  ringing_ = converter_ != nullptr;
  ThrowIfOutOfMemory(error);
  return ringing_;
}

void TSpeexResampler::Convert(SampleSpan samples) {
  while (!samples.empty()) {
    const size_t held = pending_.size();
    spx_uint32_t consumed = samples.size();
    // Room for 160 samples from 16000 to 48000 Hz is 480 + 256 = 736. Speex lowers this to the
    // number written, and pending_ is then cut to fit.
    spx_uint32_t produced = samples.size() * outputRate_ / inputRate_ + kSpareRoom;
    pending_.resize(held + produced);
    const int error = speex_resampler_process_int(converter_.get(), 0, samples.data(), &consumed,
                                                  pending_.data() + held, &produced);
    const bool converted = error == RESAMPLER_ERR_SUCCESS;
    pending_.resize(converted ? held + produced : held);
    ThrowIfOutOfMemory(error);
    // A call that neither consumes nor produces would repeat forever.
    if (!converted || consumed + produced == 0) return;
    samples = samples.subspan(consumed);
  }
}

size_t TSpeexResampler::OfferPending() {
  const size_t taken = pending_.empty() ? 0 : next().writeSamples(pending_, outputRate_);
  pending_.erase(pending_.begin(), pending_.begin() + taken);
  return taken;
}

bool TSpeexResampler::DrainPending() {
  // Ends when pending_ is empty or the next destination takes nothing more.
  while (OfferPending() > 0) {
  }
  return pending_.empty();
}

}  // namespace zuv::port::AudioDestination
