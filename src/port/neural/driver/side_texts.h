// The texts that come with a neural model: its settings, its name maps and its parameter cache.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zuv::neural {

template <typename Value>
using NameMap = std::map<std::string, Value, std::less<>>;

// For int, float and double. A blank text gives `fallback`, one that does not begin with a number
// 0, and a number out of range the nearest that fits.
template <typename T>
T string_to_number(std::string_view text, T fallback);

// Pairs of words, up to the first that cannot be read.
void load_map(std::string_view text, NameMap<int>& map);
void load_map(std::string_view text, NameMap<std::string>& map);

// The id of a name, or else the number that the name spells.
int get_mapped(const NameMap<int>& map, std::string_view name, int fallback);

// Lines of "key = value".
class Config {
 public:
  // Adds to what is there.
  void initialize(std::string_view text);
  // Empty for a missing key.
  std::string_view get(std::string_view key) const;

  template <typename T>
  void read(std::string_view key, T& value) const {
    value = string_to_number(get(key), value);
  }

 private:
  NameMap<std::string> values_;
};

// Hand-tuned ways to say particular sentences.
class ParameterCache {
 public:
  struct Parameters {
    std::string text;  // spoken in place of the sentence, unless it is empty
    int seed = -1;
    float temperature = 1;
    int emotion = -1;
  };

  // Adds lines of tab-separated columns: the sentence, the four parameters, and the speaker and the
  // emotion that the line is for.
  void initialize(std::string_view text, const NameMap<int>& speakers,
                  const NameMap<int>& emotions);

  // The entry that fits best, or null: the speaker counts more than the emotion.
  const Parameters* find(std::string_view text, int speaker, int emotion) const;

 private:
  static std::string generate_key(std::string_view text, int speaker, int emotion);

  NameMap<Parameters> entries_;
};

}  // namespace zuv::neural
