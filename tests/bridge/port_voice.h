// The unit-selection demo voice, and ways for a test to make it speak.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "voicekit/voice/config_writer.h"
#include "zuv/voice.h"

namespace zuv::test {

using Pcm = std::vector<int16_t>;

struct PortVoice {
  static constexpr unsigned kRate = 16000;

  PortVoice();
  // Lays the voice out anew, with the cfg of `config` and links to the large files.
  void Install(const std::string& configPath, const std::string& languagePath,
               const std::string& databasePath) const;
  void Install(const std::string& toFolder) const;
  // A host's records of the voice installed in `folder`, each with a descriptor of its own.
  std::vector<_VoiceDataFdInfo> OpenRecords(const std::string& folder) const;

  std::string folder;
  std::string name;  // of its database
  voicekit::VoiceConfig config;
};

// A host's records of these files, each with a descriptor of its own.
using FileOfKind = std::pair<_eTypeVoiceFile, std::string>;
std::vector<_VoiceDataFdInfo> OpenRecords(std::initializer_list<FileOfKind> files);

// The voice's database made anew from its diphones with every recorded sample halved: another file
// of the same name and size, which speaks the same words at half the level.
Bytes HalvedVoiceDatabase();

// A text of that many sentences, each about two seconds long.
std::string LongText(size_t sentences);

// A task with a text and an "Accept" option, not yet started.
void* NewTask(const std::string& text, const std::string& accept = "audio/raw;samplerate=16000");
// A task that fills its tunnel long before its end, so that its thread waits for room until the
// task is fetched, stopped or dropped.
void* NewBlockingTask();
// Such a task, started and fetched from once, so that it holds its thread.
void* StartBlockingTask();
// All that a started task gives.
Pcm FetchAll(void* task);
// Creates, starts, drains and deletes a task.
Pcm RunTask(const std::string& text, const std::string& accept = "audio/raw;samplerate=16000");

// For comparing roads that pad their blocks differently.
Pcm WithoutZeros(Pcm samples);

}  // namespace zuv::test
