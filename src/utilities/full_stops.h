// Runs of ideographic full stops, by which East Asian text writes a silence.
#pragma once

#include <cstdint>
#include <string_view>

namespace zuv {

struct FullStops {
  uint32_t count = 0;  // an ellipsis counts three
  uint32_t bytes = 0;
  bool endsInInvalidUtf8 = false;  // the run was cut short by bytes that do not decode
};

// The run that `text` begins with.
FullStops LeadingFullStops(std::string_view text);

}  // namespace zuv
