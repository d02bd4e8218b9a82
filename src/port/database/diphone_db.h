// One voice of the port engine: its phones, its recorded diphone units and its named sub-files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/database/audio_reader.h"
#include "port/database/phone_set.h"
#include "port/database/unit_data.h"
#include "utilities/files.h"
#include "voice/voice_file.h"

namespace zuv {
class _TypeModelFiles;
}

namespace zuv::neural {
class Tacotron;
}

namespace zuv::port {

// Times stand for whole samples but are stored as floats. Adding this part of a sample before
// rounding down keeps one that is a hair too small on its own sample.
inline constexpr double kSampleTolerance = 1.0 / 64;

struct PitchMark {
  float time = 0;  // seconds from the unit's start
  bool voiced = false;
};

// A voice does not change once it is open, so any number of threads may ask it at once. Views and
// texts that it hands out live as long as it does.
class IDiphoneDB {
 public:
  using Attributes = std::map<std::string, std::string, std::less<>>;
  static constexpr uint16_t kNoDomain = 0xFFFF;

  virtual ~IDiphoneDB() = default;

  virtual uint32_t getId() const = 0;
  // Never empty.
  virtual std::string_view getName() const = 0;
  virtual uint32_t getSampleRate() const = 0;
  // Its low byte is an id of language_table.h.
  virtual uint32_t getLanguageID() const = 0;
  virtual const PhoneSet& getPhones() const = 0;

  // The diphone of the target's two phones. Failing that, when one of them is replaceable, the
  // diphone with the nearest phone in its place; else kNoDiphone.
  virtual DiphoneId queryDiphone(const TTargetData& target) const = 0;
  // Fills in the target's phones and what the voice records of the diphone. False for a bad id.
  virtual bool getDiphone(DiphoneId id, TTargetData& target) const = 0;
  // The unit at that position of the unit table.
  virtual std::optional<TInstanceData> getInstance(uint32_t unit) const = 0;
  // The recording that a unit comes from, as "db/<base name>/<number>"; empty if not known.
  virtual std::string debugInfo(const TInstanceData& unit) const = 0;

  // None for a unit whose marks do not lie in the voice's table.
  virtual std::vector<PitchMark> getInstPitchMarks(const TInstanceData& unit) const = 0;
  // Reads `extent` seconds of audio from the unit's start on (the unit alone if that is not above
  // 0) with a margin at both ends, and returns how many seconds of it lie before the start.
  // `samples` is left empty when the voice has no such audio.
  virtual double fillAudioData(const TInstanceData& unit, double extent,
                               std::vector<int16_t>& samples) const = 0;
  // One of the stored sounds whose names `name` begins with, ignoring case. It cannot be read if
  // there is none.
  virtual TPCMAudioReader getSmiley(std::string_view name, unsigned index) const = 0;

  // An unmasked copy of a sub-file. A folder in `name` is ignored.
  virtual std::optional<Bytes> getFileData(std::string_view name) const = 0;
  virtual uint16_t getDomainId(std::string_view name) const = 0;
  virtual std::optional<std::string_view> getDomainName(uint16_t id) const = 0;
  // Defaults for the attributes of a job's root element and of "voice" elements.
  virtual const Attributes& getAttributes() const = 0;

  // Gives each phone of a sentence its label and, if the voice has loaded a model, its prosody.
  virtual void predictProsody(std::vector<TProsodyData>& phones) const = 0;

  // Null if the neural model is damaged; that of a voice without one is empty.
  virtual neural::Tacotron* getNeuralEngine() = 0;
  // The settings of a neural voice, which other voices ignore. They are the one thing about a voice
  // that changes, and hold for every port that speaks with it.
  virtual void setSpeaker(int id) = 0;
  virtual void setEmotion(int id) = 0;
  virtual void setVocoderSpeaker(int index) = 0;
  // -1 until it is set.
  virtual int getLPCNetSpeakerIndex() const = 0;
};

struct VoiceRequest {
  std::string name;
  // Whether `name` may be opened as a path when the voice folder has no such file. A name that
  // comes from markup must not be.
  bool mayBePath = true;
  // The host's choice of folder, or its descriptors, which are spent. May be null.
  _TypeModelFiles* modelFiles = nullptr;
  // For a neural voice: its decoder takes the speaker's embedding.
  bool decoderEmbedding = false;
  // Where the voice and its side files lie, if not in the root's voice folder.
  std::optional<std::string> folder = std::nullopt;
};

// What tells one voice file from another: the same window of the same file on the same device is
// the same voice file, by whatever name or link it was found.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// What tells the bytes of one side file from others without holding them: the file that they were
// read from, as it was then, and a digest of them.
struct SideFileKey {
  FileStamp stamp;
  uint64_t digest = 0;
  auto operator<=>(const SideFileKey&) const = default;
};

struct SideFile {
  std::string text;
  SideFileKey key;
};

// What keys the side files of a voice file: none, where there is no such file.
struct SideFilesKey {
  std::optional<SideFileKey> skips;
  std::optional<SideFileKey> baseNameSkips;
  auto operator<=>(const SideFilesKey&) const = default;
};

// The plain-text files beside a voice file found by path, named after it with these endings. Only
// a regular file is one; nothing else by that name is read, so a missing file, a pipe or a device
// there means none. Holders of one voice file that see other side files hear other voices.
struct SideFiles {
  std::optional<SideFile> skips;          // ".skips": units barred or not to be joined
  std::optional<SideFile> baseNameSkips;  // ".bnskips": recordings never used
  SideFilesKey key() const;
};

// A side file names a few bytes' worth of each unit or recording that it bars, and its voice file
// holds many more of each, so a larger side file than its voice file is no skip list. A small
// voice's list may still be this large, with lines that name no unit. One past the bound fails the
// voice's load, rather than being read or passed over.
inline constexpr uint64_t kLeastSideFileBound = uint64_t{64} << 20;
inline uint64_t MostSideFileBytes(uint64_t voiceFileSize) {
  return std::max(voiceFileSize, kLeastSideFileBound);
}

// Why a voice cannot load: one of its side files is too large, or is there and cannot be read. It
// is a message as other failures are, and a job of a port catches it alone, to speak on without
// the voice.
struct SideFileError : std::string {
  explicit SideFileError(std::string message) : std::string(std::move(message)) {}
};

// A voice file that has been found and opened, but not yet read.
struct VoiceSource {
  std::string folder;  // of its neural model's files
  VoiceFile file;
  FileIdentity identity;
  SideFiles sideFiles;  // read as the file was found, so that they are what a holder compares
};

// Finds "<name>.kvx" or "<name>" in the voice folder and reads the side files beside it, or spends
// the host's descriptor: a voice that comes by descriptor has no side files. Nothing if there is
// no such file; throws a SideFileError for a side file that is too large or cannot be read.
std::optional<VoiceSource> FindVoiceSource(const VoiceRequest& request);

// Reads the voice with its side files. Null for a voice that is damaged or has no name. Throws a
// std::string for another version of the format.
std::unique_ptr<IDiphoneDB> OpenDiphoneDB(const VoiceSource& source, const VoiceRequest& request);
// Both of the above.
std::unique_ptr<IDiphoneDB> OpenDiphoneDB(const VoiceRequest& request);

// The same for a voice file that is in memory already and outlives the result. It has no side files
// and no neural model.
std::unique_ptr<IDiphoneDB> OpenDiphoneDB(ByteSpan file);

}  // namespace zuv::port
