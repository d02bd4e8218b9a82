// Typed readings of the attributes through which the modules talk to each other. A null node, an
// absent attribute and an empty one all give the fallback.
#pragma once

#include <string_view>

#include "port/database/kvx_format.h"
#include "port/xml/node.h"

namespace zuv::port {

// Empty if absent.
std::string_view TextAttribute(const INode* node, Name name);
bool BoolAttribute(const INode* node, Name name, bool fallback = false);
int IntAttribute(const INode* node, Name name, int fallback = 0);
float FloatAttribute(const INode* node, Name name);
// kNoPhone also for a number that no phone can have.
PhoneId PhoneAttribute(const INode* node, Name name);

// Writes the number with that many decimals.
void SetFixedAttribute(INode& node, Name name, float value, int decimals);

// A "type" such as "question", in any case; None for any other text.
PauseType ParsePauseType(std::string_view type);
std::string_view PauseTypeName(PauseType type);

}  // namespace zuv::port
