/*
 * Loads the parts of a neural model from one stream or from a folder, and keeps track of which
 * speaker, language and emotion are selected. Both ways of loading end in initialize_variables,
 * which checks that the parts fit together, reads the settings and makes the first selection.
 * Later selections start from that one or from a shared one, which is guarded by a lock.
 */
#include "port/neural/driver/tacotron.h"

#include <climits>
#include <cstdio>

#include "utilities/ascii.h"
#include "utilities/files.h"

namespace zuv::neural {

// The numbers are read straight from the stream, so they must not change. A number that is not
// listed falls through the switch in load, and its record is skipped.
enum class Tacotron::Record : uint32_t {
  End = 0,
  Encoder = 1,
  Decoder = 2,
  Postnet = 3,
  Symbols = 5,
  Vocoder = 6,
  Cache = 7,
  Config = 8,
  EmotionIds = 9,
  SpeakerIds = 10,
  LanguageIds = 11,
  SpeakerLanguages = 12,
  VocoderSpeakerIds = 13,
};

namespace {

// The first in the order of the names; null if there is none.
const std::string* NameOf(const NameMap<int>& ids, int id) {
  const auto found = std::ranges::find(ids, id, &NameMap<int>::value_type::second);
  return found == ids.end() ? nullptr : &found->first;
}

// No word gives nullopt, not an empty name, so a missing setting leaves the selection as it is.
std::optional<std::string_view> FirstWord(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text);
  return words.empty() ? std::nullopt : std::optional(words.front());
}

}  // namespace

void Tacotron::initialize(ByteSpan stream) {
  ByteReader in(stream);
  // The first four bytes are passed over without a check.
  in.skip(sizeof(uint32_t));
  for (Record type; (type = in.read<Record>()) != Record::End;) {
    const size_t size = in.u32();
    if (size <= in.remaining()) {
      load(type, in.bytes(size));
      continue;
    }
    // A short last record is filled up with zeros, as far as the stream's own length warrants.
    constexpr size_t kFreePadding = 1 << 16;
    const ByteSpan present = in.rest();
    Bytes padded(present.begin(), present.end());
    // Keeps a wrong size from claiming much memory: with 100,000 bytes present and 1,000,000
    // announced, the record grows to 265,536 bytes.
    padded.resize(std::min(size, 2 * present.size() + kFreePadding));
    load(type, padded);
  }
  initialize_variables();
}

void Tacotron::initializeFromFolder(const std::string& folder) {
  const auto loadFile = [&](Record type, const char* name, const char* announced = nullptr) {
    // The name is simply appended, so the folder must end in a separator.
    const std::optional<std::string> bytes = ReadModelFile(folder + name);
    if (!bytes) {
      // A missing file does not stop the loading. The settings and the cache may be absent without
      // a word; for another file a message goes to stderr and its part stays as it was.
      const bool optional = type == Record::Config || type == Record::Cache;
      if (!optional) std::fprintf(stderr, "Cannot open %s%s\n", folder.c_str(), name);
      return;
    }
    if (announced) std::printf("loading %s...\n", announced);
    load(type, AsBytes(*bytes));
    if (announced) std::puts("done.");
  };
  loadFile(Record::Encoder, "encoder.bin", "encoder");
  loadFile(Record::Decoder, "decoder.bin", "decocer");
  loadFile(Record::Postnet, "postnet.bin", "postnet");
  loadFile(Record::Config, "config.txt");
  loadFile(Record::Symbols, "symbols.txt", "symbol");
  loadFile(Record::EmotionIds, "emo_to_id.txt");
  loadFile(Record::SpeakerIds, "spk_to_id.txt");
  loadFile(Record::VocoderSpeakerIds, "spk_to_id_lpcnet.txt");
  loadFile(Record::LanguageIds, "lang_to_id.txt");
  loadFile(Record::SpeakerLanguages, "spk_to_lang.txt");
  vocoder = lpcnet::lpcnet_model_load(folder + "lpcnet.data");
  // Speaker and emotion names in a cache are resolved to ids while it is read, so the id maps have
  // to be loaded before it.
  loadFile(Record::Cache, "cache.tsv");
  initialize_variables();
}

bool Tacotron::HasModelFiles(const std::string& folder) {
  constexpr std::array kNames = {"encoder.bin", "decoder.bin", "postnet.bin", "lpcnet.data"};
  // One of the files is enough, so a true result does not mean that the model is complete.
  return std::ranges::any_of(kNames, [&](const char* name) { return PathExists(folder + name); });
}

void Tacotron::load(Record type, ByteSpan payload) {
  // The same payload is laid out as a binary reader and as text, and each case uses the one that
  // suits it. A second record of a kind replaces symbols and name maps, but adds to the settings.
  RecordReader in(payload);
  const std::string_view text = AsText(payload);
  // clang-format off
  switch (type) {
    case Record::Encoder:           encoder.emplace(in); break;
    case Record::Decoder:           decoder.emplace(in, decoderEmbedding_); break;
    case Record::Postnet:           postnet.emplace(in); break;
    case Record::Symbols:           symbols = SymbolTable(text); break;
    case Record::Vocoder:           vocoder = lpcnet::lpcnet_model_load(payload); break;
    case Record::Cache:             addToCache(text); break;
    case Record::Config:            config.initialize(text); break;
    case Record::EmotionIds:        load_map(text, emotionIds); break;
    case Record::SpeakerIds:        load_map(text, speakerIds); break;
    case Record::LanguageIds:       load_map(text, languageIds); break;
    case Record::SpeakerLanguages:  load_map(text, speakerLanguages); break;
    case Record::VocoderSpeakerIds: load_map(text, vocoderSpeakerIds); break;
    case Record::End:               break;
  }
  // clang-format on
}

// A part may be missing, so each test runs only when the parts it compares are there.
void Tacotron::checkParts() const {
  // The table's size is its greatest id plus one, so a gap in the ids counts too: a greatest id of
  // 79 needs 80 embeddings.
  if (encoder) Require(symbols.size() <= encoder->symbolCount(), "a symbol has no embedding");
  if (encoder && decoder && decoder->canRun()) {
    RequireFit(encoder->isAttentive() == decoder->isAttentive() &&
               encoder->dim() == decoder->memoryWidth());
  }
  // A decoder step must hold whole frames, as Pass divides these two to get its frames per step:
  // 160 values over 20 channels make 8.
  if (decoder && postnet) RequireFit(decoder->valuesPerStep() % postnet->channels() == 0);
  if (postnet && vocoder) RequireFit(postnet->channels() == vocoder->inputFeatures());
}

void Tacotron::initialize_variables() {
  checkParts();
  const auto readFlag = [&](std::string_view key, bool& flag) {
    // A missing key keeps the flag's present value. The setting is a number, so a word such as
    // "true" reads as 0.
    flag = string_to_number<int>(config.get(key), flag) != 0;
  };
  readFlag("no_space_after_punctuation", noSpaceAfterPunctuation);
  readFlag("allow_break_on_space", allowBreakOnSpace);
  config.read("default_max_duration", defaultMaxDuration);
  // The setting is unsigned, so "-1" lifts the limit. The symbols' budgets still end every pass.
  if (defaultMaxDuration < 0) defaultMaxDuration = INT_MAX;
  // Remembered as the starting point for selections made apart from the shared one. The settings
  // must be loaded by now, and so must the id maps that turn these names into ids.
  loaded_ = select({FirstWord(config.get("speaker")), FirstWord(config.get("language")),
                    FirstWord(config.get("emotion"))});
}

void Tacotron::chooseSpeaker(Selection& selection, int id) const {
  selection.speaker = id;
  const std::string* name = NameOf(speakerIds, id);
  // An id without a name is still selected, but the language stays as it was.
  if (!name) return;
  const auto own = speakerLanguages.find(*name);
  // The speaker's own language replaces the selected one; a speaker without one keeps the present
  // language.
  chooseLanguage(selection, own == speakerLanguages.end() ? selection.language : own->second);
}

void Tacotron::chooseLanguage(Selection& selection, std::string_view name) const {
  // The name may also be a number. If the map holds "en 1", both "en" and "1" give the id 1 and
  // the language "en". An id that has no name leaves the language empty.
  selection.languageId = get_mapped(languageIds, name, selection.languageId);
  const std::string* known = NameOf(languageIds, selection.languageId);
  selection.language = known ? *known : std::string();
}

void Tacotron::apply(const SelectionChange& change, Selection& selection) const {
  // The speaker goes first, because choosing one may set the language; a language named in the
  // same change then wins over the speaker's own.
  if (change.speaker) {
    chooseSpeaker(selection, get_mapped(speakerIds, *change.speaker, selection.speaker));
  }
  if (change.language) chooseLanguage(selection, *change.language);
  if (change.emotion)
    selection.emotion = get_mapped(emotionIds, *change.emotion, selection.emotion);
}

void Tacotron::set_speaker(int id) {
  const std::lock_guard lock(selectionLock_);
  // chooseSpeaker takes no lock itself, so whoever passes it the shared selection must hold one.
  chooseSpeaker(selection_, id);
}

void Tacotron::set_emotion(int id) {
  const std::lock_guard lock(selectionLock_);
  selection_.emotion = id;
}

Selection Tacotron::select(const SelectionChange& change, const OwnSelection& own) {
  const std::lock_guard lock(selectionLock_);
  // Later steps override earlier ones: first the base, then the caller's own speaker and emotion,
  // then the change.
  Selection chosen = own.apart ? loaded_ : selection_;
  if (own.speaker >= 0) chooseSpeaker(chosen, own.speaker);
  if (own.emotion >= 0) chosen.emotion = own.emotion;
  apply(change, chosen);
  if (own.apart) return chosen;

  // What the caller holds as its own does not leak into the shared selection. With an own speaker
  // 3 and a change to emotion 2, the shared emotion becomes 2 while the shared speaker and
  // language stay. The old emotion has to be read here, before selection_ is overwritten.
  const int sharedEmotion = own.emotion < 0 ? chosen.emotion : selection_.emotion;
  if (own.speaker < 0) selection_ = chosen;
  selection_.emotion = sharedEmotion;
  return chosen;
}

}  // namespace zuv::neural
