#include "voicekit/demo/english_tags.h"

#include <fmt/core.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

#include "utilities/ascii.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {
namespace {

// Below the hand-written scores of function words (2.0) and of words in context (0.75 and 1.25),
// above that of the default noun (0.5): the lexicon decides only where nothing else does.
constexpr std::string_view kScore = "0.6";
constexpr size_t kWordsPerRule = 200;
// Every other word is a noun already.
constexpr std::string_view kDefaultTag = "nn";

// The words that the hand-written rules of the first ensemble member name.
std::set<std::string> NamedWords(std::string_view handRules) {
  static const std::regex kNamed(R"(^0=PoS 1=0 .*\b4=(\S+))");
  std::set<std::string> named;
  for (const std::string_view line : SourceLines(handRules)) {
    std::match_results<std::string_view::const_iterator> found;
    if (!std::regex_search(line.begin(), line.end(), found, kNamed)) continue;
    for (const std::string_view word :
         SplitWords(std::string_view(found[1].first, found[1].second), "|")) {
      named.emplace(word);
    }
  }
  return named;
}

// The tag numbers of tags.txt by lower-case name: "16 CC CD DT" numbers CC 16.
std::map<std::string, int> TagNumbers(std::string_view tags) {
  std::map<std::string, int> numbers;
  for (const std::string_view line : SourceLines(tags)) {
    const std::vector<std::string_view> fields = SplitWords(line);
    if (fields.empty()) continue;
    int number = std::stoi(std::string(fields[0]));
    for (size_t i = 1; i < fields.size(); ++i) numbers[AsciiLower(fields[i])] = number++;
  }
  return numbers;
}

// A word of letters, perhaps with inner apostrophes, dots and hyphens: "don't", "U.S.", "x-ray".
bool IsPlainWord(std::string_view word) {
  static const std::regex kPlain("[A-Za-z]+([-'.][A-Za-z]+)*\\.?");
  return std::regex_match(word.begin(), word.end(), kPlain);
}

struct Entry {
  std::string word;
  std::string tag;  // the likeliest
};

// ("paid" ((vbd -5.973) (vbn -4.872) ) () )
std::optional<Entry> ReadEntry(std::string_view line, const std::map<std::string, int>& numbers) {
  static const std::regex kWord(R"re(^\("([^"]+)" \()re");
  static const std::regex kTag(R"(\((\S+) (-?[0-9.]+)\))");
  std::match_results<std::string_view::const_iterator> found;
  if (!std::regex_search(line.begin(), line.end(), found, kWord)) return std::nullopt;
  Entry entry{found[1].str(), {}};
  double best = -1e300;
  for (auto tag = std::regex_iterator(found[0].second, line.end(), kTag); tag != decltype(tag)();
       ++tag) {
    const double score = std::stod((*tag)[2].str());
    if (numbers.contains((*tag)[1].str()) && score > best) {
      best = score;
      entry.tag = (*tag)[1].str();
    }
  }
  return entry.tag.empty() ? std::nullopt : std::optional(entry);
}

}  // namespace

std::string ConvertTagLexicon(std::string_view poslex, std::string_view handRules,
                              std::string_view tags) {
  const std::map<std::string, int> numbers = TagNumbers(tags);
  const int first = numbers.begin() == numbers.end() ? 0 : numbers.at("cc");
  const std::set<std::string> named = NamedWords(handRules);

  std::map<std::string, std::string> tagOf;  // words as the lexicon writes them come first
  std::vector<Entry> capitalised;
  for (const std::string_view line : SourceLines(poslex)) {
    const auto entry = ReadEntry(line, numbers);
    if (!entry || entry->tag == kDefaultTag || !IsPlainWord(entry->word)) continue;
    if (named.contains(entry->word)) continue;
    tagOf[entry->word] = entry->tag;
    // A sentence may start with any word but a noun: "Visit us.", "He paid."
    std::string upper = entry->word;
    upper[0] = AsciiUpper(upper[0]);
    if (!entry->tag.starts_with("nn") && upper != entry->word && !named.contains(upper)) {
      capitalised.push_back({upper, entry->tag});
    }
  }
  if (tagOf.empty()) throw std::runtime_error("the part-of-speech lexicon has no words");
  for (Entry& entry : capitalised) tagOf.emplace(std::move(entry.word), std::move(entry.tag));

  std::map<std::string, std::vector<std::string>> wordsOf;
  for (const auto& [word, tag] : tagOf) wordsOf[tag].push_back(word);
  std::string rules = "\n# From the part-of-speech lexicon of newswire text\n";
  for (const auto& [tag, words] : wordsOf) {
    for (size_t i = 0; i < words.size(); i += kWordsPerRule) {
      std::string alternatives;
      for (size_t j = i; j < std::min(words.size(), i + kWordsPerRule); ++j) {
        alternatives += (j > i ? "|" : "") + words[j];
      }
      rules += fmt::format("0=PoS 1=0 4={} 31={} -> {}\n", alternatives, numbers.at(tag) - first,
                           kScore);
    }
  }
  return rules;
}

}  // namespace zuv::voicekit
