/*
 * Parses the model's side texts into maps that are looked up later by name or by sentence. Reading
 * is lenient: a bad number or a short line gives a fallback, a zero or an early end, and no error
 * is raised here. Keys are trimmed of blanks and quotes alike when stored and when asked for in
 * Config and ParameterCache, so both sides have to keep using the same trimming.
 */
#include "port/neural/driver/side_texts.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::neural {
namespace {

// Blanks and quotes go from both ends in any mixture, and with them the carriage return of a line
// that ends in one; those inside the text stay.
std::string_view Unquoted(std::string_view text) { return Trim(text, " \t\n\v\f\r\""); }

// The pieces are views into the line, so its text must outlive them.
std::vector<std::string_view> string_split_delim(std::string_view line, char delimiter) {
  std::vector<std::string_view> pieces = SplitFields(line, delimiter);
  for (std::string_view& piece : pieces) piece = Unquoted(piece);
  return pieces;
}

}  // namespace

template <typename T>
T string_to_number(std::string_view text, T fallback) {
  text = TrimLeft(text);
  if (text.empty()) return fallback;
  // "inf" and "nan" are not numbers here.
  const std::string_view digits = TrimLeft(text, "+-.");
  // A sign or a point may come before the first digit, so "-.5" passes, while "-" and "inf" give
  // 0.
  if (digits.empty() || !IsAsciiDigit(digits.front())) return 0;
  using Limits = std::numeric_limits<T>;
  const double value = Limits::is_integer ? LeadingInt(text).value : LeadingDouble(text).value;
  // Clamped while still a double, because casting a value out of range is undefined. It has to be
  // lowest(), as min() of a floating type is its smallest positive value.
  return static_cast<T>(std::clamp<double>(value, Limits::lowest(), Limits::max()));
}

// The template's body is visible only here, so another type needs its own line or it will not
// link.
template int string_to_number(std::string_view, int);
template float string_to_number(std::string_view, float);
template double string_to_number(std::string_view, double);

void load_map(std::string_view text, NameMap<int>& map) {
  map.clear();
  while (true) {
    text = TrimLeft(text);
    const std::string_view name = text.substr(0, text.find_first_of(kAsciiSpaces));
    const Leading<int32_t> id = LeadingInt(text.substr(name.size()));
    // The end of the text stops the loop here as well, having no number. Of "a 1 b 2 c x" the
    // pairs for a and b are kept.
    if (id.size == 0) return;
    map[std::string(name)] = id.value;
    text.remove_prefix(name.size() + id.size);
  }
}

void load_map(std::string_view text, NameMap<std::string>& map) {
  map.clear();
  const std::vector<std::string_view> words = SplitWords(text);
  // A last word without a partner is dropped, and a repeated name keeps its last value.
  for (size_t i = 0; i + 1 < words.size(); i += 2) map[std::string(words[i])] = words[i + 1];
}

int get_mapped(const NameMap<int>& map, std::string_view name, int fallback) {
  const auto found = map.find(name);
  // An unknown name "7" gives 7, but an unknown "happy" gives 0, not the fallback, which is for a
  // blank name.
  return found != map.end() ? found->second : string_to_number(name, fallback);
}

void Config::initialize(std::string_view text) {
  for (const std::string_view line : SplitFields(text, '\n')) {
    const std::vector<std::string_view> pieces = string_split_delim(line, '=');
    // What follows a second "=" is dropped: "a = b = c" stores b. A repeated key takes the later
    // value.
    if (pieces.size() >= 2) values_[std::string(pieces[0])] = pieces[1];
  }
}

std::string_view Config::get(std::string_view key) const {
  const auto found = values_.find(Unquoted(key));
  // The view points into values_, so it lasts only until that key is set again.
  return found == values_.end() ? std::string_view() : found->second;
}

void ParameterCache::initialize(std::string_view text, const NameMap<int>& speakers,
                                const NameMap<int>& emotions) {
  enum Column { kSentence, kText, kSeed, kTemperature, kEmotion, kForSpeaker, kForEmotion, kCount };
  for (const std::string_view line : SplitFields(text, '\n')) {
    std::vector<std::string_view> columns = string_split_delim(line, '\t');
    // A short line gets blank columns. A blank speaker or emotion becomes -1, which makes the
    // entry apply to any.
    columns.resize(kCount);
    const std::string key =
        generate_key(columns[kSentence], get_mapped(speakers, columns[kForSpeaker], -1),
                     get_mapped(emotions, columns[kForEmotion], -1));
    entries_[key] = {.text = std::string(columns[kText]),
                     .seed = string_to_number(columns[kSeed], -1),
                     .temperature = string_to_number(columns[kTemperature], 1.0f),
                     .emotion = get_mapped(emotions, columns[kEmotion], -1)};
  }
}

const ParameterCache::Parameters* ParameterCache::find(std::string_view text, int speaker,
                                                       int emotion) const {
  // For speaker 3 and emotion 2 the order is (3, 2), (3, any), (any, 2), (any, any).
  for (const int forSpeaker : {speaker, -1}) {
    for (const int forEmotion : {emotion, -1}) {
      const auto found = entries_.find(generate_key(text, forSpeaker, forEmotion));
      if (found != entries_.end()) return &found->second;
    }
  }
  return nullptr;
}

// An id is written as one byte.
std::string ParameterCache::generate_key(std::string_view text, int speaker, int emotion) {
  std::string key(Unquoted(text));
  // A negative id writes nothing, which is how an entry for any speaker or emotion gets its key.
  if (speaker >= 0) key.append(" speaker=").push_back(static_cast<char>(speaker));
  if (emotion >= 0) key.append(" emotion=").push_back(static_cast<char>(emotion));
  return key;
}

}  // namespace zuv::neural
