/*
 * Holds the decoder's frames beside their controls, reshapes the waiting ones for breaks, and
 * sends them through the postnet to the renderer in overlapping windows. Frames come in by append
 * and leave through render, which moves rendered_ forward one by one, so no frame is rendered
 * twice. A break only edits controls_, so it has to be realised before its frames are rendered.
 */
#include "port/neural/driver/frame_stream.h"

namespace zuv::neural {

void FrameStream::append(In frames, const ControlParameters& controls) {
  // A call may bring several frames. The resize gives the new controls to the added frames alone,
  // so what realiseBreak wrote to earlier ones stays.
  features_.insert(features_.end(), frames.begin(), frames.end());
  controls_.resize(features_.size() / postnet_.channels(), controls);
}

size_t FrameStream::nearestMinimum(size_t frame) const {
  while (frame + 1 < size() && energy(frame) > energy(frame + 1)) ++frame;
  while (frame > 0 && energy(frame) > energy(frame - 1)) --frame;
  return frame;
}

float FrameStream::realiseBreak(size_t frame, float seconds) {
  constexpr float kQuietBelow = -4;
  constexpr float kFrameSeconds = 0.01f;
  constexpr float kSlowestRate = 50;

  const size_t quietest = nearestMinimum(frame);
  size_t first = quietest, last = quietest;
  while (first > 0 && energy(first) < kQuietBelow) --first;
  while (last + 1 < size() && energy(last) < kQuietBelow) ++last;

  const float present = static_cast<float>(last + 1 - first) * kFrameSeconds;
  const float wanted = first == last || seconds > 0 ? seconds : kFrameSeconds;
  const float rate = 100 * present / wanted;
  if (first == last || rate < kSlowestRate) {
    controls_[quietest].pauseAfter = true;
    controls_[quietest].breakTime = wanted - present;
  } else {
    for (size_t f = first; f <= last; ++f) controls_[f].rate = rate;
  }
  return wanted - present;
}

void FrameStream::renderWhenReady(size_t settled) {
  if (size() >= 2 * context_ && settled >= rendered_ + context_ + stride_) renderNextWindow();
}

// The last window is aligned to the end of the frames, for the most left context. With stride 10,
// context 5, 33 frames and 15 rendered, it covers frames 13 to 32, and 13 and 14 serve as context.
void FrameStream::flush() {
  while (size() - rendered_ > windowSize()) renderNextWindow();
  if (rendered_ < size()) render(size() - std::min(size(), windowSize()), size());
}

// The first window also renders its left context, which has none of its own.
void FrameStream::renderNextWindow() {
  const size_t start = rendered_ - std::min(rendered_, context_);
  render(start, start + context_ + stride_);
}

void FrameStream::render(size_t windowStart, size_t until) {
  const size_t width = postnet_.channels();
  const size_t count = std::min(size() - windowStart, windowSize());
  const Frames refined =
      postnet_.forward({In(features_).subspan(windowStart * width, count * width), width});
  for (; rendered_ < until; ++rendered_) {
    renderer_.render(refined[rendered_ - windowStart], controls_[rendered_]);
  }
}

}  // namespace zuv::neural
