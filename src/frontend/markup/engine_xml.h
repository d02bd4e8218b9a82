// Recognises the markup that the front end itself writes, which is passed on without analysis.
#pragma once

#include <string_view>

namespace zuv {

// Whether `text` is one <s> holding <div> elements, which hold <phoneme> elements with text.
bool IsEngineXml(std::string_view text);

}  // namespace zuv
