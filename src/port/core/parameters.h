// A port's typed parameters.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "port/xml/node.h"

namespace zuv::port {

// A getter takes the first of: the attribute of `node` (which may be null) or of its nearest
// ancestor, the value of the getter's own type, the text, the global configuration's text.
class PortParameters {
 public:
  void setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  void setInt(std::string_view name, int value) { ints_[std::string(name)] = value; }
  void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  void setString(std::string_view name, std::string_view value) {
    strings_[std::string(name)] = value;
  }

  bool getBool(std::string_view name, const INode* node, bool fallback) const;
  int getInt(std::string_view name, const INode* node, int fallback) const;
  float getFloat(std::string_view name, const INode* node, float fallback) const;
  OptionalText getString(std::string_view name, const INode* node) const;

  // The texts, as the attributes of an element.
  XNode::Attributes asAttributes() const;

 private:
  template <typename T>
  using Map = std::map<std::string, T, std::less<>>;

  template <typename T, typename Convert>
  T Find(const Map<T>& typed, std::string_view name, const INode* node, T fallback,
         Convert convert) const;

  Map<bool> bools_;
  Map<int> ints_;
  Map<float> floats_;
  Map<std::string> strings_;
};

// The integer that `value` means for the parameter `name`: a number, a preset such as "x-fast", or
// a gain such as "6dB" applied to `fallback`. Anything else, a value in "Hz" too, is `fallback`.
int getXValue(std::string_view name, std::string_view value, int fallback);

}  // namespace zuv::port
