// The neural model of one voice: the acoustic model, its vocoder and the texts that come with them.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "port/neural/acoustic/decoder.h"
#include "port/neural/acoustic/encoder.h"
#include "port/neural/acoustic/postnet.h"
#include "port/neural/driver/symbol_table.h"
#include "port/neural/lpcnet/model.h"

namespace zuv::neural {

struct Selection : Speaking {
  int languageId = 0;
  std::string language;  // phones with this suffix are preferred
};

// Names or numbers; what is absent stays as it is.
struct SelectionChange {
  std::optional<std::string_view> speaker = {}, language = {}, emotion = {};
};

// A speaker and an emotion that hold for one port alone; negative for the voice's own.
struct OwnSelection {
  int speaker = -1;
  int emotion = -1;
  // The voice's own is then the one it was loaded with, and the port's sentences change nothing of
  // what the voice's other ports speak.
  bool apart = false;
};

// After loading only the selection changes, under a lock, so any number of sentences may be spoken
// at once. Loading throws a ModelError for a damaged model; parts that are missing stay empty.
class Tacotron {
 public:
  explicit Tacotron(bool decoderEmbedding = false) : decoderEmbedding_(decoderEmbedding) {}

  // From typed records, as a voice file holds them.
  void initialize(ByteSpan stream);
  // From "encoder.bin", "symbols.txt" and the rest. `folder` is empty or ends in a slash. Progress
  // goes to standard output, and files that do not open are named on standard error.
  void initializeFromFolder(const std::string& folder);
  static bool HasModelFiles(const std::string& folder);
  void addToCache(std::string_view text) { cache.initialize(text, speakerIds, emotionIds); }

  bool canSpeak() const { return encoder && decoder && postnet && vocoder; }

  // Also selects the speaker's language.
  void set_speaker(int id);
  void set_emotion(int id);
  // The selection for one sentence. The change lasts for later ones, except where it overrides
  // what the port has of its own.
  Selection select(const SelectionChange& change = {}, const OwnSelection& own = {});

  std::optional<Encoder> encoder;
  std::optional<DecoderCell> decoder;
  std::optional<Postnet> postnet;
  std::unique_ptr<lpcnet::LPCNetModel> vocoder;
  SymbolTable symbols;
  ParameterCache cache;
  Config config;
  NameMap<int> emotionIds, languageIds, speakerIds, vocoderSpeakerIds;
  NameMap<std::string> speakerLanguages;

  bool noSpaceAfterPunctuation = true;
  bool allowBreakOnSpace = false;
  int defaultMaxDuration = 100;  // frames per symbol, with attention

 private:
  enum class Record : uint32_t;

  void load(Record type, ByteSpan payload);
  void checkParts() const;
  void initialize_variables();
  void chooseSpeaker(Selection& selection, int id) const;
  void chooseLanguage(Selection& selection, std::string_view name) const;
  void apply(const SelectionChange& change, Selection& selection) const;

  bool decoderEmbedding_;
  std::mutex selectionLock_;
  Selection selection_;
  Selection loaded_;  // the selection before anyone changed it
};

}  // namespace zuv::neural
