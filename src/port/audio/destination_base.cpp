/*
 * Turns silence and sound files into blocks of samples and sends them through the virtual
 * writeSamples(), which may take fewer than offered; the rest is offered again, and an answer of 0
 * ends the loop. The background is not written by itself: MixBackground() lays it under samples
 * passing through and moves its position on, and RewindBackground() moves it back for samples that
 * were refused.
 */
#include "port/audio/destination_base.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "utilities/files.h"

namespace zuv::port::AudioDestination {
namespace {

constexpr size_t kBlockSamples = 2048;
constexpr float kLoudest = 32767;

// Markup chooses the name, and a device or a pipe might never end.
File OpenSound(std::string_view name) {
  const std::string path(name);
  return IsFile(path) ? OpenFile(path) : nullptr;
}

}  // namespace

// The result counts the slots visited, null ones included.
unsigned TAudioDestination::writeEvent(const AudioEvent& event) {
  // By index, as a listener may change the list.
  unsigned walked = 0;
  for (; walked < listeners_.size(); ++walked) {
    if (listeners_[walked]) listeners_[walked]->onEvent(event);
  }
  return walked;
}

// Removes one entry, so a listener that was added twice still hears events once.
void TAudioDestination::removeEventListener(IADEventListener* listener) {
  const auto found = std::ranges::find(listeners_, listener);
  if (found != listeners_.end()) listeners_.erase(found);
}

void TAudioDestination::open(const PortAudioHost*) {
  setBackground({}, 0, false);
  ready_ = true;
}

// Multiplying as float avoids the wrap of 32-bit integers, which 200000 ms at 22050 Hz would
// cause. The fraction is cut off: 250 ms at 22050 Hz give 5512.
uint64_t TAudioDestination::SampleCount(unsigned milliseconds, unsigned rate) {
  return static_cast<uint64_t>(static_cast<float>(milliseconds) * static_cast<float>(rate) * 0.001);
}

void TAudioDestination::silence(unsigned milliseconds) {
  WriteZeros(SampleCount(milliseconds, rate_), rate_);
}

void TAudioDestination::WriteZeros(uint64_t count, unsigned rate) {
  while (count > 0) {
    // Fresh for each block, as a host may change the samples that it is given.
    std::array<int16_t, kBlockSamples> zeros{};
    const size_t taken = writeSamples({zeros.data(), std::min(count, kBlockSamples)}, rate);
    if (taken == 0) return;
    count -= taken;
  }
}

bool TAudioDestination::canPlay(std::string_view file) const { return OpenSound(file) != nullptr; }

void TAudioDestination::Play(std::string_view file) {
  const File sound = OpenSound(file);
  if (!sound) return;
  std::array<int16_t, kBlockSamples> block;
  size_t held = 0;
  while (true) {
    // Reads behind what is still held. At the end of the file this adds nothing, and the loop goes
    // on until the held samples are taken.
    held += std::fread(block.data() + held, sizeof(int16_t), block.size() - held, sound.get());
    const size_t taken = held == 0 ? 0 : writeSamples({block.data(), held}, rate_);
    if (taken == 0) return;
    // If 1500 of 2048 samples were taken, the other 548 move to the front and the next read has
    // room for 1500.
    std::copy(block.begin() + taken, block.begin() + held, block.begin());
    held -= taken;
  }
}

void TAudioDestination::setBackground(std::string_view file, float level, bool pad) {
  // Naming the current sound again changes only its level; it plays on from where it is, and `pad`
  // is ignored.
  if (file != backgroundName_) {
    // Must come before the fields change, as it plays the rest of the old sound.
    if (backgroundPad_) FinishBackground();
    backgroundPad_ = pad;
    backgroundName_ = file;
    backgroundPosition_ = 0;
    const File sound = OpenSound(file);
    const auto bytes = sound ? ReadRest(sound.get()) : std::nullopt;
    background_ = bytes ? Table<int16_t>(*bytes).copy() : std::vector<int16_t>();
  }
  backgroundLevel_ = level;
}

// Writes silence as long as the rest of the sound, which is heard through the mixing. With 30000
// samples, position 8000 and a rate of 22000, that is 1000 ms. Position 0 means that no pass is
// under way.
void TAudioDestination::FinishBackground() {
  if (backgroundPosition_ == 0) return;
  const uint64_t milliseconds = (background_.size() - backgroundPosition_) * 1000 / rate_;
  if (milliseconds > 0) silence(milliseconds);
}

SampleSpan TAudioDestination::MixBackground(SampleSpan samples) {
  if (background_.empty()) return samples;
  mixed_.clear();
  for (const int16_t sample : samples) {
    // At level 0.5 and volume 1, a sample of 30000 over a background of 10000 sums to 35000 and is
    // clamped to 32767. NaN would pass through the clamp and has no 16-bit value, so the plain
    // sample is kept.
    const float sum = sample + background_[backgroundPosition_] * backgroundLevel_ * volume_;
    mixed_.push_back(std::isnan(sum) ? sample
                                     : static_cast<int16_t>(std::clamp(sum, -kLoudest, kLoudest)));
    if (++backgroundPosition_ == background_.size()) backgroundPosition_ = 0;
  }
  return mixed_;
}

void TAudioDestination::RewindBackground(size_t count) {
  const size_t length = background_.size();
  // Adding the length first keeps the unsigned difference from wrapping: with length 1000,
  // position 200 and count 1500, the result is 700.
  if (length > 0) backgroundPosition_ = (backgroundPosition_ + length - count % length) % length;
}

}  // namespace zuv::port::AudioDestination
