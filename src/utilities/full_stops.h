// Runs of ideographic full stops, by which East Asian text writes a silence.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zuv {

struct FullStops {
  uint32_t count = 0;  // an ellipsis counts three
  uint32_t bytes = 0;
};

// The run that `text` begins with. Nothing if it ends at invalid UTF-8.
std::optional<FullStops> LeadingFullStops(std::string_view text);

}  // namespace zuv
