// A port's typed parameters.
#pragma once

#include <string>
#include <string_view>

#include "port/xml/name_map.h"
#include "port/xml/node.h"

namespace zuv::port {

// A getter takes the first of: the attribute of `node` (which may be null) or of its nearest
// ancestor, the value of the getter's own type, the text, the global configuration's text.
class PortParameters {
 public:
  void setBool(Name name, bool value) { bools_.set(name, value); }
  void setInt(Name name, int value) { ints_.set(name, value); }
  void setFloat(Name name, float value) { floats_.set(name, value); }
  void setString(Name name, std::string_view value) { strings_.set(name, std::string(value)); }

  bool getBool(Name name, const INode* node, bool fallback) const;
  int getInt(Name name, const INode* node, int fallback) const;
  float getFloat(Name name, const INode* node, float fallback) const;
  OptionalText getString(Name name, const INode* node) const;

  // The texts, as the attributes of an element.
  XNode::Attributes asAttributes() const;

 private:
  template <typename T, typename Convert>
  T Find(const NameMap<T>& typed, Name name, const INode* node, T fallback, Convert convert) const;
  // The port's text, else the global one, else null.
  const std::string* FindText(Name name) const;

  NameMap<bool> bools_;
  NameMap<int> ints_;
  NameMap<float> floats_;
  NameMap<std::string> strings_;
};

// The integer that `value` means for the parameter `name`: a number, a preset such as "x-fast", or
// a gain such as "6dB" applied to `fallback`. Anything else, a value in "Hz" too, is `fallback`.
int getXValue(std::string_view name, std::string_view value, int fallback);

}  // namespace zuv::port
