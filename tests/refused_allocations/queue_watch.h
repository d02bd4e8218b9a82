// A listener of a label queue that tells whether every label added has been released again, as a
// failed sentence must leave it. It allocates nothing, so it may listen while blocks are refused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zuv/label.h"

namespace zuv::test {

class QueueWatch final : public ILabelListener {
 public:
  void OnInitialize() override {}
  void OnFinalize() override { unreleased_ = 0; }
  void OnAdd(const char*) override { ++unreleased_; }
  void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                  uint32_t) override {}

  // Labels added since the queue last released its labels.
  size_t unreleased() const { return unreleased_; }

 private:
  size_t unreleased_ = 0;
};

}  // namespace zuv::test
