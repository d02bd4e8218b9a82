/*
 * Builds a one-section part and reads what each road makes of a text, so that tests can compare
 * the roads before and after a partial load. ReadRoads needs the engines that
 * StartTasksAndParametric starts.
 */
#include "bridge/partial_roads.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {
namespace {

constexpr const char* kWord = "hello";

std::string Taken(char* text) {
  // A null becomes "(null)", so it stays distinct from the empty text that Roads::spokenFinalised
  // looks for.
  std::string copy = text ? text : "(null)";
  ENGINE_Free(text);
  return copy;
}

}  // namespace

Roads ReadRoads(const char* text) {
  Roads roads{Taken(ENGINE_G2P_1(text)), Taken(GetG2P(text)), {}, RunTask(text)};
  roads.pulled.end = ENGINE_InputText(text);
  // A refused text leaves its error in pulled.end and no samples, so Roads still compare.
  if (roads.pulled.end == kResultOk) PullOn(roads.pulled);
  return roads;
}

Part::Part() : Part("word_lexicon.1.txt", std::string(kWord) + " " + kPartReading + "\n") {}

Part::Part(const std::string& source, const std::string& text) {
  voicekit::LanguageSources sources;
  for (const char* name : {"phones.txt", "tags.txt"}) {
    sources[name] = voicekit::LoadText(SourcePath("data/en_US/") + name);
  }
  sources[source] = text;
  const auto files = voicekit::CompilePartialFiles(sources);
  EXPECT_EQ(files.size(), 1u) << "one section";
  path_ = folder_.write("part.lng", files.begin()->second);
  folder_.write("manifest.txt", "part.lng\n");
}

std::vector<_VoiceDataFdInfo> Part::OpenRecords() const {
  return {{0, kVoiceFileExtraLanguageData, open(path_.c_str(), O_RDONLY), 0,
           std::filesystem::file_size(path_)}};
}

void StartTasksAndParametric(const PortVoice& voice) {
  // Ends the tasks' engine of an earlier round, so each round starts from the voice without the
  // part.
  ReleaseEngine();
  ASSERT_EQ(CreateEngine(nullptr, voice.folder.c_str(), nullptr, 1), 0);
  ASSERT_EQ(StartVoice("f"), kResultOk);
}

long OpenDescriptors() {
  using std::filesystem::directory_iterator;
  // The iterator's own descriptor is counted too, so only the difference between two calls tells
  // anything.
  return std::distance(directory_iterator("/proc/self/fd"), {});
}

}  // namespace zuv::test
