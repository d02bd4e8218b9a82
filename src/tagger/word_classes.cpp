/*
 * Keeps a map from words to class numbers and moves it between memory, a binary block and a text
 * form. Both loaders add to the same map, so several sources can be laid over each other. When one
 * fails midway, the entries it has already stored stay.
 */
#include "tagger/word_classes.h"

#include <istream>
#include <map>

#include "tagger/messages.h"
#include "tagger/streams.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::metagger {
namespace {

constexpr int32_t kLongestWord = 100;

}  // namespace

int32_t DRoW::classOf(const std::string& word) const {
  const auto found = classes_.find(word);
  return found == classes_.end() ? kNoClass : found->second;
}

void DRoW::load_classes_bin(ByteReader& in) {
  const uint64_t end = in.u64();
  const int32_t count = in.i32();
  for (int32_t i = 0; i < count && in.ok(); ++i) {
    const int32_t length = in.i32();
    if (length > kLongestWord) {
      Report("error on " + std::to_string(i) + "\nword is too long" + std::to_string(i));
    }
    // A length outside 0 to 100 fails the reader, after which the reads below yield nothing, the
    // entry is not stored and the loop ends.
    in.require(length >= 0 && length <= kLongestWord);
    const std::string_view word = in.text(length);
    const int32_t wordClass = in.i32();
    if (in.ok()) classes_[std::string(word)] = wordClass;
  }
  if (SeekEndPosition(in, end)) {
    Log("loaded wordclass map, size: " + std::to_string(classes_.size()));
  }
}

void DRoW::load_classes_txt(std::istream& text) {
  for (std::string line; std::getline(text, line);) {
    const std::vector<std::string_view> fields = SplitFields(line, ' ');
    // Fields are parted by exactly one space: "cat  5" has an empty middle field and throws, as
    // does a blank line, while a space at the end adds no field.
    if (fields.size() != 2) {
      throw std::runtime_error("should be two fields <orth(std::string)> <class(int)>");
    }
    classes_[std::string(fields[0])] = static_cast<int32_t>(LeadingInt64(fields[1]).value);
  }
}

int DRoW::load_classes_txt(const std::string& path) {
  if (path.empty()) {
    Log("No wordclasses vector file given. Using empty vector.");
  } else {
    Log("loading wordclasses from file");
    ReadTextFrom(path, "Error opening wordclasses file: ", [this](std::istream& text) {
      load_classes_txt(text);
    });
  }
  Log("wordclass map size: " + std::to_string(classes_.size()));
  return 0;
}

void DRoW::save_classes_bin(std::ostream& out) const {
  // The end position goes out ahead of the data, so the size is summed first: 4 bytes for the
  // count, and 8 plus its length for each word. A map with just "cat" gives 4 + 3 + 8 = 15. A word
  // that is too long throws in this loop, before anything is written.
  uint64_t size = sizeof(int32_t);
  for (const auto& [word, wordClass] : classes_) {
    if (word.size() > kLongestWord) throw std::runtime_error("word is too long: " + word);
    size += word.size() + 2 * sizeof(int32_t);
  }
  WriteEndPosition(out, size);
  WriteValue(out, static_cast<int32_t>(classes_.size()));
  // Sorted, so that the same map always gives the same bytes.
  for (const auto& [word, wordClass] : std::map(classes_.begin(), classes_.end())) {
    WriteText<int32_t>(out, word);
    WriteValue(out, wordClass);
  }
}

}  // namespace zuv::metagger
