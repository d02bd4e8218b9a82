/*
 * Resolves a port's parameters from markup, typed maps and text. The bool, int and float getters
 * share the Find template, each passing its own map and converter, so one search order serves all
 * three. Text is stored as given and converted at every read, which lets a single text answer
 * getters of different types.
 */
#include "port/core/parameters.h"

#include <cmath>

#include "port/core/configuration.h"
#include "port/xml/xstring.h"
#include "utilities/numbers.h"

namespace zuv::port {
namespace {

struct Preset {
  std::string_view name;
  std::string_view word;
  int value;
};

constexpr Preset kPresets[] = {
    {"volume", "silent", 0},    {"volume", "x-soft", 25}, {"volume", "soft", 50},
    {"volume", "default", 100}, {"volume", "loud", 125},  {"volume", "x-loud", 150},
    {"pitch", "x-low", -50},    {"pitch", "low", -25},    {"pitch", "default", 0},
    {"pitch", "high", 50},      {"pitch", "x-high", 200}, {"rate", "x-slow", 25},
    {"rate", "slow", 50},       {"rate", "default", 100}, {"rate", "fast", 150},
    {"rate", "x-fast", 200}};

OptionalText AttributeOf(const INode* node, Name name) {
  return node ? node->getRecAttribute(name) : std::nullopt;
}

}  // namespace

int getXValue(std::string_view name, std::string_view value, int fallback) {
  // Powers of e, not of 10 as true decibels would be: existing markup is tuned to this scale.
  if (value.ends_with("dB")) {
    // The exponent is 0.05 per dB and the result is cut to an integer: "6dB" on a fallback of 100
    // gives 100 * e^0.3 = 134.98, so 134.
    return TruncateToInt(fallback * std::exp(0.05 * LeadingDouble(value).value));
  }
  if (value.ends_with("Hz")) return fallback;
  for (const Preset& preset : kPresets) {
    // The word alone is ambiguous: "default" is 100 for volume and rate but 0 for pitch.
    if (preset.word == value && preset.name == name) return preset.value;
  }
  return IntegerValue(value, fallback);
}

const std::string* PortParameters::FindText(Name name) const {
  const std::string* text = strings_.find(name);
  return text ? text : GlobalParameters().find(name);
}

template <typename T, typename Convert>
T PortParameters::Find(const NameMap<T>& typed, Name name, const INode* node, T fallback,
                       Convert convert) const {
  // An attribute ends the search even if its text does not convert; the port's own value is then
  // not consulted.
  if (const OptionalText attribute = AttributeOf(node, name)) return convert(*attribute);
  if (const T* value = typed.find(name)) return *value;
  const std::string* text = FindText(name);
  return text ? convert(*text) : fallback;
}

bool PortParameters::getBool(Name name, const INode* node, bool fallback) const {
  return Find(bools_, name, node, fallback, IsTrue);
}

int PortParameters::getInt(Name name, const INode* node, int fallback) const {
  // The converter needs both captures: the name selects the presets, and the fallback is the base
  // of a gain.
  return Find(ints_, name, node, fallback,
              [&](std::string_view text) { return getXValue(name.text(), text, fallback); });
}

float PortParameters::getFloat(Name name, const INode* node, float fallback) const {
  return Find(floats_, name, node, fallback,
              [](std::string_view text) { return static_cast<float>(LeadingDouble(text).value); });
}

OptionalText PortParameters::getString(Name name, const INode* node) const {
  if (const OptionalText attribute = AttributeOf(node, name)) return attribute;
  const std::string* text = FindText(name);
  return text ? OptionalText(*text) : std::nullopt;
}

XNode::Attributes PortParameters::asAttributes() const {
  XNode::Attributes attributes;
  // Values set as bool, int or float are left out, and so are the global texts.
  for (const auto& [name, value] : strings_.values()) attributes.emplace_back(name, value);
  return attributes;
}

}  // namespace zuv::port
