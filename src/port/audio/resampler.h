// Filters: destinations that work on the samples and pass them on to another destination.
#pragma once

#include <memory>

#include "port/audio/destination_base.h"

struct SpeexResamplerState_;

namespace zuv::port::AudioDestination {

// Mixes the background in. Events, listeners and readiness are those of the next destination.
class TAudioFilter : public TAudioDestination {
 public:
  TAudioFilter(unsigned rate, std::unique_ptr<IAudioDestination> next)
      : TAudioDestination(rate), next_(std::move(next)) {}

  size_t writeSamples(SampleSpan samples, unsigned rate) override;
  unsigned writeEvent(const AudioEvent& event) override { return next_->writeEvent(event); }
  void open(const PortAudioHost* host) override { next_->open(host); }
  void close() override { next_->close(); }
  void Stop() override { next_->Stop(); }
  bool isReady() const override { return next_->isReady(); }
  float getDuration() const override { return next_->getDuration(); }
  std::string_view getDescription() const override { return next_->getDescription(); }
  void addEventListener(IADEventListener* listener) override { next_->addEventListener(listener); }
  void removeEventListener(IADEventListener* listener) override {
    next_->removeEventListener(listener);
  }

 protected:
  IAudioDestination& next() const { return *next_; }

 private:
  std::unique_ptr<IAudioDestination> next_;
};

// Converts blocks of any rate to the rate of the next destination.
//
// Setting a converter up and running it cost more than making the speech. So none is set up until a
// block needs one, and plain silence is made at the output rate instead of being converted.
class TSpeexResampler final : public TAudioFilter {
 public:
  // Beyond these rates, the filters and buffers grow out of all proportion.
  static constexpr bool CanConvert(unsigned rate) { return rate >= 500 && rate <= 768'000; }

  // Throws std::invalid_argument unless the next destination's rate can be converted to.
  TSpeexResampler(unsigned rate, std::unique_ptr<IAudioDestination> next, int quality);

  // Converted samples that the next destination does not take go out ahead of the next block.
  // A block at a rate that cannot be converted is dropped. Throws std::bad_alloc when the converter
  // cannot have its memory, as the conversion's own buffers do; the block is then not taken.
  size_t writeSamples(SampleSpan samples, unsigned rate) override;
  void silence(unsigned milliseconds) override;
  void close() override;

 private:
  struct ConverterDeleter {
    void operator()(SpeexResamplerState_* converter) const;
  };

  // False for a rate that cannot be converted.
  bool PrepareConverter(unsigned rate);
  void Convert(SampleSpan samples);
  size_t OfferPending();
  bool DrainPending();

  const unsigned outputRate_;
  const int quality_;
  std::unique_ptr<SpeexResamplerState_, ConverterDeleter> converter_;
  unsigned inputRate_ = 0;
  // The converter's filter still holds the end of the last sound.
  bool ringing_ = false;
  std::vector<int16_t> pending_;
};

}  // namespace zuv::port::AudioDestination
