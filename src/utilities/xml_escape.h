// Makes text safe as XML content or as the value of a double-quoted attribute.
#pragma once

#include <string>
#include <string_view>

namespace zuv {

// Appends `text` to `out` with & < > and " written as entities.
void AppendXmlEscaped(std::string& out, std::string_view text);

}  // namespace zuv
