/*
 * Speaks short texts on the demo voice by three roads: a port the host opens itself, a task, and
 * the ENGINE_ calls. The constructor lays out the folders first, Start then loads the voice that
 * Speak names to its port, and the destructor ends the service. Sound reaches the port and ENGINE_
 * roads through callbacks, which write to a local of the calling method.
 */
#include "bridge/host_service.h"

#include <filesystem>

#include "utilities/files.h"
#include "zuv/engine.h"
#include "zuv/port.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

constexpr char kWords[] = "<speak><s><phoneme alias='hh|ow|m f|r|ah|m s|k|uw|l'/></s></speak>";

constexpr char kText[] = "Yes.";

// Two bytes a sample: a block of 320 bytes adds 160.
void Count(const char*, int bytes, int, int, const char*, _eTypeResult, void* samples) {
  *static_cast<size_t*>(samples) += bytes / 2;
}

unsigned Take(void* heard, void* data, unsigned bytes, void*) {
  const auto* first = static_cast<const int16_t*>(data);
  static_cast<Pcm*>(heard)->insert(static_cast<Pcm*>(heard)->end(), first, first + bytes / 2);
  return bytes;
}

}  // namespace

HostService::HostService() {
  const std::string voices = root.path("data/voices");
  MakeFolders(voices);
  // Twice, so that the host's list differs from that of the engine's folder.
  for (const char* prefix : {"", "copy_"}) {
    std::filesystem::create_symlink(voice.folder + "/" + voice.name + ".kvx",
                                    voices + "/" + prefix + voice.name + ".kvx");
  }
  voice.Install(engineVoice.path());
}

HostService::~HostService() { terminateService(); }

bool HostService::Start() const {
  setRootPath(root.path().c_str(), false);
  initialize(nullptr, nullptr);
  // Here -1 means that the voice loaded, so the result can't be tested as a truth value.
  return loadVoice(voice.name.c_str(), nullptr, false) == -1;
}

Pcm HostService::Speak() const {
  Pcm heard;
  const PortAudioPlugin plugin{Take, nullptr, nullptr};
  void* const port = openTtSPort(kPortAudioCustom, nullptr, PortVoice::kRate, 0);
  portSetCustomAudioPlugin(port, &plugin, &heard);
  portSetParameter(port, "Voice-Name", voice.name.c_str());
  portSendXml(port, kWords, 0);
  // The port holds the addresses of plugin and heard, both locals, so it is closed before they go.
  closePort(port);
  return heard;
}

size_t HostService::SpeakThroughTasks() const {
  if (CreateEngine(nullptr, engineFolder().c_str(), nullptr, 1) != 0) return 0;
  const size_t samples = RunTask(kText).size();
  ReleaseEngine();
  return samples;
}

size_t HostService::SpeakThroughEngineCalls() {
  size_t samples = 0;
  ENGINE_SetAudioCallback(Count, &samples);
  if (ENGINE_SetVoice(0, VoiceRoot().c_str(), 0, "en", "US", "l", 1) == 0 &&
      ENGINE_Initialize() == 0) {
    ENGINE_InputText(kText);
  }
  ENGINE_Finalize();
  // The callback points at the local samples, so it is taken away before the return, also after a
  // failed start.
  ENGINE_SetAudioCallback(nullptr, nullptr);
  return samples;
}

}  // namespace zuv::test
