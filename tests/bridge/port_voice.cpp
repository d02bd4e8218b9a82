/*
 * Describes the port-engine demo voice, installs it into folders or opens it as records, and runs
 * tasks to fetch their audio. An installed voice has a configuration written from the config
 * member, while its language data and database are links into the demo voice's folder. RunTask is
 * the whole path of a task, from NewTask through FetchAll to DeleteTask; the blocking variants
 * hand back a task that the caller still has to end.
 */
#include "bridge/port_voice.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/folders.h"
#include "utilities/files.h"
#include "voicekit/common/files.h"
#include "voicekit/demo/unit_voice.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

void Link(const std::string& target, const std::filesystem::path& link) {
  MakeFolders(link.parent_path());
  // Throws if the link exists already, so a voice is installed only once at a given path.
  std::filesystem::create_symlink(target, link);
}

}  // namespace

PortVoice::PortVoice() : folder(VoiceRoot() + "/en_US_l01") {
  for (const std::filesystem::path file : ListFolder(folder)) {
    if (file.extension() == ".kvx") name = file.stem();
  }
  config.control.samplingRate = kRate;
  // Set after the search above, since "_DB_name" takes the name found there.
  config.properties = {
      {"_synthesis_type", "UC_M"}, {"_language", "en"}, {"_country", "US"}, {"_locale", "en_US"},
      {"_variant", "l01"},         {"_DB_name", name},  {"version", "7"}};
}

void PortVoice::Install(const std::string& configPath, const std::string& languagePath,
                        const std::string& databasePath) const {
  voicekit::SaveBytes(configPath, voicekit::WriteConfig(config));
  Link(folder + "/lng", languagePath);
  Link(folder + "/" + name + ".kvx", databasePath);
}

void PortVoice::Install(const std::string& toFolder) const {
  Install(toFolder + "/cfg", toFolder + "/lng", toFolder + "/" + name + ".kvx");
}

Bytes HalvedVoiceDatabase() {
  const auto diphones = voicekit::ReadDiphoneGroup(voicekit::LoadBytes(SourceDiphones()));
  voicekit::UnitVoice voice = voicekit::ConvertEnglishDiphones(diphones);
  for (std::vector<int16_t>& storage : voice.storages) {
    // Division rounds toward zero: 7 becomes 3 and -7 becomes -3.
    for (int16_t& sample : storage) sample /= 2;
  }
  return voicekit::WriteEnglishUnitVoice(voice);
}

std::vector<_VoiceDataFdInfo> OpenRecords(std::initializer_list<FileOfKind> files) {
  std::vector<_VoiceDataFdInfo> records;
  for (const auto& [kind, path] : files) {
    // Each record gets a descriptor of its own, which nothing here closes: that falls to the
    // caller or to the library that takes it over.
    records.push_back({0, static_cast<uint32_t>(kind), open(path.c_str(), O_RDONLY), 0,
                       std::filesystem::file_size(path)});
  }
  return records;
}

std::vector<_VoiceDataFdInfo> PortVoice::OpenRecords(const std::string& folder) const {
  // The qualifier is needed because the member of the same name hides the free function.
  return test::OpenRecords({{kVoiceFileConfig, folder + "/cfg"},
                            {kVoiceFileLanguageData, folder + "/lng"},
                            {kVoiceFileDatabase, folder + "/" + name + ".kvx"}});
}

std::string LongText(size_t sentences) {
  std::string text;
  while (sentences-- > 0) text += "The train left the station on time. ";
  return text;
}

void* NewTask(const std::string& text, const std::string& accept) {
  void* const task = CreateTask();
  SetTaskText(task, text.c_str());
  SetTaskOption(task, "Accept", accept.c_str());
  return task;
}

// At the highest sample rate, its pause alone overfills a task's tunnel.
void* NewBlockingTask() {
  return NewTask("<speak>So <break time=\"9s\"/> long.</speak>", "audio/raw;samplerate=768000");
}

void* StartBlockingTask() {
  void* const task = NewBlockingTask();
  EXPECT_EQ(StartTask(task), 0);
  // The buffer counts 16-bit samples, hence half the bytes.
  Pcm buffer(kTaskAudioBytes / 2);
  // Audio from the first fetch shows that the task is under way before the caller goes on.
  EXPECT_GT(FetchAudio_1(task, buffer.data(), nullptr), 0);
  return task;
}

Pcm FetchAll(void* task) {
  // Enough for a speed rate of 2.
  thread_local const auto buffer = std::make_unique_for_overwrite<int16_t[]>(kTaskAudioBytes);
  Pcm samples;
  // Zero or a negative result ends the loop, so a task that fails midway still gives the samples
  // fetched until then.
  for (int bytes; (bytes = FetchAudio(task, buffer.get())) > 0;) {
    samples.insert(samples.end(), buffer.get(), buffer.get() + bytes / 2);
  }
  return samples;
}

Pcm RunTask(const std::string& text, const std::string& accept) {
  void* const task = NewTask(text, accept);
  StartTask(task);
  Pcm samples = FetchAll(task);
  DeleteTask(task);
  return samples;
}

Pcm WithoutZeros(Pcm samples) {
  // Drops zeros everywhere, not only at the ends: 0, 5, 0, -3 becomes 5, -3. Audio that differs
  // only in its runs of silence thus compares equal.
  std::erase(samples, 0);
  return samples;
}

}  // namespace zuv::test
