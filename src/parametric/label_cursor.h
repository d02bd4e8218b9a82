// Follows the samples of a chunk through its labels, so that audio can be traced to its text.
#pragma once

#include <algorithm>
#include <span>

#include "parametric/generation/state_stream.h"

namespace zuv {

class LabelCursor {
 public:
  LabelCursor() = default;
  // `chunk` must outlive the cursor and have a label.
  LabelCursor(const Chunk& chunk, size_t framePeriod)
      : labels_(chunk.labels), framePeriod_(framePeriod) {
    Advance(0);
  }

  // Of the label that the next sample belongs to; at the end, of the last label. May be null.
  const _T_Origin* origin() const {
    const auto& origin = labels_.front().item->phone.origin;
    return origin ? &*origin : nullptr;
  }

  // The samples left in that label: 0 only at the end.
  size_t remaining() const { return length() - std::min(passed_, length()); }

  void Advance(size_t samples) {
    for (passed_ += samples; passed_ >= length() && labels_.size() > 1;) {
      passed_ -= length();
      labels_ = labels_.subspan(1);
    }
  }

 private:
  size_t length() const { return labels_.front().frames * framePeriod_; }

  std::span<const Chunk::Label> labels_;
  size_t framePeriod_ = 0;
  size_t passed_ = 0;
};

}  // namespace zuv
