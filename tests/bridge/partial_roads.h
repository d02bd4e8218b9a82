// A partial load into the global engine while tasks share its voice: l01 serves the tasks and f00
// speaks for the ENGINE_ calls, and a part of one section reads "hello" as "g uw1 d b ay1". What
// each road then gives tells whether the part reached it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bridge/port_voice.h"
#include "bridge/pulling.h"
#include "support/folders.h"
#include "zuv/voice.h"

namespace zuv::test {

inline constexpr const char* kPartReading = "g uw1 d b ay1";

// What the roads give for `text`: those of the synthesizer's front end, and a task's audio.
struct Roads {
  std::string g2p;      // ENGINE_G2P_1
  std::string taskG2P;  // GetG2P
  Pulled pulled;
  Pcm task;

  bool operator==(const Roads& other) const {
    return g2p == other.g2p && taskG2P == other.taskG2P && pulled.samples == other.pulled.samples &&
           pulled.end == other.pulled.end && task == other.task;
  }
  // The synthesizer's front end is finalised, as a failed load may leave it.
  bool spokenFinalised() const { return g2p.empty() && taskG2P.empty() && pulled.samples.empty(); }
};
Roads ReadRoads(const char* text = "hello");

// The part, and ways to hand it to the global engine.
class Part {
 public:
  // One that reads "hello" as kPartReading.
  Part();
  // One section from the language source file `source` that holds `text`.
  Part(const std::string& source, const std::string& text);
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_.path(); }  // with a manifest of the part
  // Opens the part anew for each call.
  std::vector<_VoiceDataFdInfo> OpenRecords() const;

 private:
  TempFolder folder_;
  std::string path_;
};

// CreateEngine of l01, and f00 started on the global engine.
void StartTasksAndParametric(const PortVoice& voice);

// The number of descriptors this process has open.
long OpenDescriptors();

}  // namespace zuv::test
