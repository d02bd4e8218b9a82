/*
 * Gives tests a root folder for the speech service and ways to speak with small voices. The
 * constructor points the service at the folder, Add writes a voice there and restarts the service,
 * and the destructor shuts it down. SpeakInside records one phrase. LoadVoiceInAChild loads a
 * voice in a forked process, so that a crash or a hang becomes an empty result.
 */
#include "port/core/port_root.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "port/database/tiny_unit_voice.h"
#include "zuv/port.h"

namespace zuv::test {

PortRoot::PortRoot() { setRootPath(root.path().c_str(), false); }

PortRoot::~PortRoot() { terminateService(); }

std::string PortRoot::Add(const std::string& file, const std::string& name,
                          const std::string& attributes) const {
  voicekit::UnitVoice voice = TinyUnitVoice(2, name);
  voice.gender = port::kvx::kFemaleVoice;
  voice.files["attributes"] = attributes;
  const std::string path = root.write(file, voicekit::WriteKvx(voice));
  terminateService();
  initialize(nullptr, nullptr);
  return path;
}

AudioSink SpeakInside(const std::string& opening, const char* voiceName) {
  AudioSink sink;
  PortAudioHost host = sink.host();
  void* const port = openTtSPort(kPortAudioCustom, nullptr, kTinyVoiceRate, 0);
  portSetCustomAudioPlugin(port, nullptr, &host);
  portSetParameter(port, "Voice-Name", voiceName);
  // The end tag takes the opening up to its first space, or all of it if there is none.
  const std::string xml = "<speak><" + opening + "><phoneme alias='m|a|s'/></" +
                          opening.substr(0, opening.find(' ')) + "></speak>";
  portSendXml(port, xml.c_str(), 0);
  // Closed before the sink is returned, as the host points to it.
  closePort(port);
  return sink;
}

std::optional<int> LoadVoiceInAChild(const char* name, const std::function<bool()>& prepare) {
  // Exit codes that a crash or a sanitizer's report do not give.
  constexpr int kExitAbove = 10, kExitUnprepared = 20;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // Results 0, -1 and -2 leave as codes 10, 11 and 12. _exit runs none of the exit handlers
    // inherited from the parent.
    _exit(prepare && !prepare() ? kExitUnprepared : kExitAbove - loadVoice(name, nullptr, false));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child, which would otherwise stay a zombie.
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kExitUnprepared) return kUnprepared;
  if (code < kExitAbove || code > kExitAbove + 2) return std::nullopt;
  return kExitAbove - code;
}

}  // namespace zuv::test
