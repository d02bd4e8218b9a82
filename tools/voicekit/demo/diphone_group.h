// Reads a group file of LPC-coded diphones and restores their waves.
#pragma once

#include <string>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

inline constexpr int kDiphoneGroupRate = 16000;

struct GroupDiphone {
  std::string left;
  std::string right;
  // From one period before the first pulse to about one after the last.
  std::vector<int16_t> samples;
  // Pitch pulses, in samples. They go on at an even pace through unvoiced parts.
  std::vector<uint32_t> pulses;
  size_t middle = 0;  // the pulse between the two phones
};

// Throws if the file is not such a group.
std::vector<GroupDiphone> ReadDiphoneGroup(ByteSpan file);

}  // namespace zuv::voicekit
