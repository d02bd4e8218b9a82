// Attribute and parameter names as small numbers. The names that the port's own code asks for are
// numbered while compiling, so that finding one in a node or among a port's settings compares
// numbers, not texts. Any other name, such as one that only the input or a host uses, keeps its
// text and is compared as text.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace zuv::port {

// In byte order, so that the order of two numbers is that of their names.
inline constexpr std::string_view kKnownNames[] = {
    "Chunking",
    "Content-Encoding",
    "Content-Length",
    "Emotion-Index",
    "NormalizeTargetCost",
    "POS",
    "PSOLA",
    "Prosody",
    "SSMLParser",
    "SentenceBoundary",
    "Speaker-Index",
    "UnitSel",
    "Vocoder-Speaker-Index",
    "Voice-Name",
    "Voice-Variant",
    "WJoin",
    "WTarget",
    "alias",
    "alphabet",
    "alt",
    "audio-fx",
    "bPenalty",
    "background",
    "background_level",
    "background_pad",
    "bbPenalty",
    "bvPenalty",
    "chunking",
    "color",
    "contour",
    "cost",
    "costJoin",
    "costTarget",
    "db",
    "debugInfo",
    "dm",
    "domain",
    "domain_affirmative",
    "domain_exclamation",
    "domain_question",
    "domain_whquestion",
    "duration",
    "duration_mean",
    "duration_modifier",
    "duration_vari",
    "edi",
    "emotion",
    "end_silence",
    "exclude",
    "expletive",
    "full",
    "id",
    "includeDeprecated",
    "kvx",
    "l",
    "lang",
    "lc",
    "left_alphabet",
    "level",
    "lf0_end_mean",
    "lf0_end_vari",
    "lf0_mid_mean",
    "lf0_mid_vari",
    "lf0_start_mean",
    "lf0_start_vari",
    "li",
    "ll",
    "llc",
    "lph",
    "lvPenalty",
    "markup",
    "max_sil_duartion",
    "module",
    "name",
    "neural",
    "neural_tokens",
    "ni",
    "nl",
    "nwbPenalty",
    "phonemes",
    "pitch",
    "pitch_modifier",
    "pruning",
    "r",
    "randomseed",
    "rate",
    "rc",
    "relative",
    "right_alphabet",
    "rph",
    "rr",
    "rrc",
    "sb",
    "sbPenalty",
    "se",
    "sent_end_silence",
    "sent_mid_silence",
    "sent_start_silence",
    "set-audio-fx",
    "sil",
    "sil_duration",
    "smooth_factor",
    "sp",
    "speaker",
    "src",
    "ss",
    "strength",
    "text",
    "tg",
    "time",
    "trim",
    "trim_left",
    "trim_right",
    "type",
    "unitid",
    "unitid2",
    "variant",
    "visemes",
    "volume",
    "wDomain",
    "wEmphasis",
    "wExclude",
    "wExternal",
    "wJF0",
    "wJSpectral",
    "wTContext",
    "wTDur",
    "wTF0",
    "wTPDur",
    "wTPF0",
    "wbPenalty",
    "we",
    "word_boundary_events",
    "writeDebugXML",
    "writeDebugXMLFile",
    "writeMarksTo",
    "ws",
};
inline constexpr size_t kKnownNameCount = std::size(kKnownNames);
static_assert(std::is_sorted(std::begin(kKnownNames), std::end(kKnownNames)) &&
              std::adjacent_find(std::begin(kKnownNames), std::end(kKnownNames)) ==
                  std::end(kKnownNames));

using NameId = uint16_t;
// The number of every name outside kKnownNames.
inline constexpr NameId kOtherName = kKnownNameCount;

namespace name_table {

// FNV-1a, which mixes short texts well enough.
constexpr uint32_t Hash(std::string_view text) {
  constexpr uint32_t kOffset = 2166136261u, kPrime = 16777619u;
  uint32_t hash = kOffset;
  for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * kPrime;
  return hash;
}

// The known names by hash, with open addressing: a text is numbered with one hash and, mostly, one
// comparison. A power of two, and a table at most a quarter full keeps the runs short.
inline constexpr size_t kSlots = 1024;
static_assert(kSlots >= 4 * kKnownNameCount && (kSlots & (kSlots - 1)) == 0);

constexpr std::array<NameId, kSlots> MakeSlots() {
  std::array<NameId, kSlots> slots{};
  slots.fill(kOtherName);
  for (size_t id = 0; id < kKnownNameCount; ++id) {
    size_t slot = Hash(kKnownNames[id]) % kSlots;
    while (slots[slot] != kOtherName) slot = (slot + 1) % kSlots;
    slots[slot] = static_cast<NameId>(id);
  }
  return slots;
}
inline constexpr std::array<NameId, kSlots> kSlotIds = MakeSlots();

}  // namespace name_table

constexpr NameId KnownNameId(std::string_view text) {
  for (size_t slot = name_table::Hash(text) % name_table::kSlots;;
       slot = (slot + 1) % name_table::kSlots) {
    const NameId id = name_table::kSlotIds[slot];
    if (id == kOtherName || kKnownNames[id] == text) return id;
  }
}

constexpr bool NumbersEveryKnownName() {
  for (size_t id = 0; id < kKnownNameCount; ++id) {
    if (KnownNameId(kKnownNames[id]) != id) return false;
  }
  return true;
}
static_assert(NumbersEveryKnownName());

constexpr std::string_view KnownNameText(NameId id) { return kKnownNames[id]; }

// One bit for each known name, and one for all others together.
using NameSet = std::bitset<kKnownNameCount + 1>;

// A name to look up or to set, with its number. Like a string_view it does not own the text. A
// literal is numbered while compiling; any other text when the Name is made, which takes a search
// of the known names: a name asked for often belongs in a constant.
class Name {
 public:
  template <size_t N>
  consteval Name(const char (&text)[N]) : Name(std::string_view(text), kNumberNow) {}
  template <typename Text>
  requires(std::is_convertible_v<const Text&, std::string_view> &&
           !std::is_bounded_array_v<Text>) constexpr Name(const Text& text)
      : Name(std::string_view(text), kNumberNow) {}

  constexpr std::string_view text() const { return {text_, size_}; }
  constexpr NameId id() const { return id_; }
  constexpr bool known() const { return id_ != kOtherName; }

 private:
  enum NumberNow { kNumberNow };
  constexpr Name(std::string_view text, NumberNow)
      : text_(text.data()), size_(SizeOf(text)), id_(KnownNameId(text)) {}
  static constexpr uint32_t SizeOf(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max())
      throw std::length_error("name too long");
    return static_cast<uint32_t>(text.size());
  }

  // Small enough to travel in two registers.
  const char* text_;
  uint32_t size_;
  NameId id_;
};

// Whether the name `a` comes before `b` in byte order.
constexpr bool NamePrecedes(NameId a, std::string_view aText, NameId b, std::string_view bText) {
  return a != kOtherName && b != kOtherName ? a < b : aText < bText;
}

}  // namespace zuv::port
