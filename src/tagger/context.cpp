#include "tagger/context.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"

namespace zuv::metagger {
namespace {

constexpr std::array<std::string_view, 2 * kHalfWidth + 1> kPlaces = {"prev2", "prev1", "curr",
                                                                      "next1", "next2"};
constexpr std::string_view kPunctuation = R"(.,;:?!<>%&'-"/()[]+=_*$#@~|{}\)";

// Affixes are cut in bytes, even through a character.
constexpr size_t kLongestPrefix = 3;
constexpr size_t kShortestWordWithPrefixes = 6;
constexpr size_t kLongestSuffix = 4;

// "3,5" and "12.5%", but not "35".
bool IsDecimalFraction(std::string_view word) {
  if (word.ends_with('%')) word.remove_suffix(1);
  const size_t point = word.find_first_of(".,");
  return point != std::string_view::npos && IsAllDigits(word.substr(0, point)) &&
         IsAllDigits(word.substr(point + 1));
}

}  // namespace

std::span<const std::string_view> ContextBuilder::createContext_(Window window,
                                                                 std::string_view previousTag) {
  text_.clear();
  ends_.clear();
  const std::string& word = window[kHalfWidth].word;
  addShape(word);
  addAffixes(word);
  for (size_t i = 0; i < window.size(); ++i) {
    if (window[i].isMarker && i != kHalfWidth) add(kPlaces.at(i), "HasTag=", window[i].word);
    addItem(kPlaces.at(i), window[i]);
  }
  add("prevTag=", previousTag);

  names_.clear();
  size_t start = 0;
  for (const size_t end : ends_) {
    names_.emplace_back(text_.data() + start, end - start);
    start = end;
  }
  // The order is that in which the weights are summed, and so decides exact ties between tags.
  const auto last = names_.end() - 1;
  std::sort(names_.begin(), last);
  names_.erase(std::unique(names_.begin(), last), last);
  return names_;
}

void ContextBuilder::add(std::string_view first, std::string_view second, std::string_view third) {
  ends_.push_back(text_.append(first).append(second).append(third).size());
}

void ContextBuilder::addItem(std::string_view place, const DictionaryItem& item) {
  if (!wordClasses_.empty()) {
    const int32_t wordClass = wordClasses_.classOf(dictionary_.lowercase(item.word));
    if (wordClass != DRoW::kNoClass) add(place, "Class=", std::to_string(wordClass));
  }
  for (const Interpretation& reading : item.readings) {
    add(place, "HasLemma=", reading.lemma);
    add(place, "HasTag=", reading.tag);
  }
  add(place, "Word=", item.word);
}

void ContextBuilder::addShape(std::string_view word) {
  const bool hasDigit = std::ranges::any_of(word, IsAsciiDigit);
  const bool hasLetter = std::ranges::any_of(word, IsAsciiLetter);
  if (!word.empty() && IsAsciiUpper(word.front())) {
    add("UpperCaseFirst");
    if (std::ranges::all_of(word, IsAsciiUpper)) add("UpperCaseAll");
  }
  if (hasDigit) {
    add("ContainsNumber");
    if (IsDecimalFraction(word)) add("IsNumber");
    if (word.find_first_of(kPunctuation) != std::string_view::npos) add("ContainsPunctAndNumber");
  }
  if (hasLetter) add("ContainsLetter");
  if (!hasLetter && !hasDigit) add("ContainsNoLetterAndNoNumber");
  add(word.ends_with('-') ? "HasFix" : "HasNoFix");
  add("currWordLength=", std::to_string(word.size()));
}

void ContextBuilder::addAffixes(std::string_view word) {
  if (word.size() >= kShortestWordWithPrefixes) {
    for (size_t size = 1; size <= kLongestPrefix; ++size) add("currPrefix=", word.substr(0, size));
  }
  if (word.size() >= kLongestSuffix) {
    for (size_t size = 1; size <= kLongestSuffix; ++size) {
      add("currSuffix=", word.substr(word.size() - size));
    }
  }
}

}  // namespace zuv::metagger
