// The frames of one pass on their way from the decoder to the renderer. They wait here until the
// postnet has enough context for them, and meanwhile pauses are worked into them.
#pragma once

#include "port/neural/acoustic/postnet.h"
#include "port/neural/driver/frame_renderer.h"

namespace zuv::neural {

class FrameStream {
 public:
  // Each run of the postnet renders `stride` frames, which is at least 1, and sees `context` more
  // on each side.
  FrameStream(const Postnet& postnet, FrameRenderer& renderer, size_t stride, size_t context)
      : postnet_(postnet), renderer_(renderer), stride_(stride), context_(context) {}

  size_t size() const { return controls_.size(); }
  void append(In frames, const ControlParameters& controls);

  // Makes the quietest stretch around the frame last `seconds`, by slowing it down or by a pause in
  // it. Returns the seconds that this adds. Frames that are rendered already stay as they were.
  float realiseBreak(size_t frame, float seconds);

  // Renders one window, if the first `settled` frames are enough for one.
  void renderWhenReady(size_t settled);
  void flush();

 private:
  float energy(size_t frame) const { return features_[frame * postnet_.channels()]; }
  size_t nearestMinimum(size_t frame) const;
  size_t windowSize() const { return stride_ + 2 * context_; }
  void renderNextWindow();
  void render(size_t windowStart, size_t until);

  const Postnet& postnet_;
  FrameRenderer& renderer_;
  size_t stride_;
  size_t context_;
  Floats features_;
  std::vector<ControlParameters> controls_;
  size_t rendered_ = 0;
};

}  // namespace zuv::neural
