// Settings that a document may give for a part of itself.
#pragma once

#include "port/xml/node.h"

namespace zuv::port {

class IParameterSource {
 public:
  // A parameter is looked up as an attribute of `node` (which may be null) and its ancestors, then
  // on the port, then in the global configuration.
  virtual bool getBoolParameter(Name name, const INode* node, bool fallback) const = 0;
  // Also reads presets such as rate="x-fast", and "6dB" as a multiple of `fallback`.
  virtual int getIntParameter(Name name, const INode* node, int fallback) const = 0;
  virtual float getFloatParameter(Name name, const INode* node, float fallback) const = 0;
  virtual OptionalText getStringParameter(Name name, const INode* node) const = 0;

 protected:
  ~IParameterSource() = default;
};

}  // namespace zuv::port
