// A fuzz target is one way in for bytes that a stranger may have made. libFuzzer drives the targets
// (fuzzer_main.cpp), and the tests replay their seeds and what has been found (replay_test.cpp).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/folders.h"
#include "utilities/byte_reader.h"

namespace zuv::fuzz {

// The constructor sets up what all inputs share. Only one target may live at a time.
class Target {
 public:
  virtual ~Target() = default;

  // Sound inputs to start from.
  virtual std::vector<Bytes> Seeds() = 0;
  // Loads the input and uses it. True if it got all the way, as every seed must.
  virtual bool Run(ByteSpan input) = 0;

 protected:
  const test::TempFolder root_;
};

using TargetFactory = std::unique_ptr<Target> (*)();

inline std::map<std::string, TargetFactory>& Targets() {
  static std::map<std::string, TargetFactory> targets;
  return targets;
}

// Each target's file has one of these at namespace scope.
template <class T>
struct Registered {
  explicit Registered(const char* name) {
    Targets()[name] = []() -> std::unique_ptr<Target> { return std::make_unique<T>(); };
  }
};

}  // namespace zuv::fuzz
