// One step in speaking a sentence, and what such a step may ask of the port that runs it.
#pragma once

#include <string_view>

#include "port/audio/audio_destination.h"
#include "port/xml/parameter_source.h"

namespace zuv::port {

class IDiphoneDB;

class IPort : public IParameterSource {
 public:
  virtual void setStringParameter(Name name, std::string_view value) = 0;

  // The voice that speaks `node`, or null. It lives at least until the job ends.
  virtual IDiphoneDB* getDiphoneDB(const INode& node) = 0;
  virtual IAudioDestination& getAudioDestination() = 0;
  // False once the port was stopped or its destination refuses more: long work asks often.
  virtual bool canProcess() const = 0;
  // Speaks a sentence that has "neural_tokens" with its voice's neural model. False if it cannot.
  virtual bool processNeural(INode& sentence) = 0;

 protected:
  ~IPort() = default;
};

// Modules hold no state: one object serves every port, on any thread.
class IModule {
 public:
  virtual ~IModule() = default;
  // Rewrites a sentence or, once the sentence has been cut into phrases, one phrase. The node
  // itself stays where it is.
  virtual void handle(INode& node, IPort& port) const = 0;
  // Also the name of the boolean parameter that switches the module off.
  virtual std::string_view name() const = 0;
};

}  // namespace zuv::port
