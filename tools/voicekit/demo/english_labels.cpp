#include "voicekit/demo/english_labels.h"

#include <algorithm>
#include <map>
#include <optional>

#include "utilities/wildcard.h"

namespace zuv::voicekit {
namespace {

using Values = std::vector<std::string>;

// A question asks about one field, which its patterns name by the separators around the value.
struct Field {
  std::string_view left;
  std::string_view right;
  Values (*translate)(const Values& accepted);

  std::optional<std::string> ValueOf(std::string_view pattern) const {
    if (!pattern.starts_with(left) || !pattern.ends_with(right)) return std::nullopt;
    pattern.remove_prefix(left.size());
    pattern.remove_suffix(right.size());
    return std::string(pattern);
  }
};

Values Translate(const Values& accepted, const std::map<std::string, Values>& table) {
  Values ours;
  for (const std::string& value : accepted) {
    const Values replacements = table.contains(value) ? table.at(value) : Values{value};
    ours.insert(ours.end(), replacements.begin(), replacements.end());
  }
  return ours;
}

// The source knows classes of function words; we print Penn Treebank tags, with none for "aux".
Values WordClasses(const Values& accepted) {
  const Values content = {"CD",  "EX",  "FW",  "JJ",  "JJR", "JJS", "NN",  "NNP", "NNPS",
                          "NNS", "PDT", "POS", "PRP", "RB",  "RBR", "RBS", "RP",  "SYM",
                          "UH",  "VB",  "VBD", "VBG", "VBN", "VBP", "VBZ", "WDT", "WP$"};
  return Translate(accepted, {{"in", {"IN"}},
                              {"to", {"TO"}},
                              {"det", {"DT"}},
                              {"md", {"MD"}},
                              {"cc", {"CC"}},
                              {"wp", {"WP", "WRB"}},
                              {"pps", {"PRP$"}},
                              {"0", {"x"}},
                              {"aux", {}},
                              {"content", content}});
}

// For a syllable, word or phrase that is not there the source prints 0, and we print x.
Values Neighbours(const Values& accepted) { return Translate(accepted, {{"0", {"0", "x"}}}); }

// The source prints one more than there are stressed syllables.
Values StressCounts(const Values& accepted) {
  constexpr int kHighestCount = 39;
  const auto accepts = [&](const std::string& value) {
    return std::ranges::any_of(accepted,
                               [&](const auto& glob) { return WildcardMatch(value, glob); });
  };
  Values ours;
  for (int count = 1; count <= kHighestCount; ++count) {
    if (accepts(std::to_string(count))) ours.push_back(std::to_string(count - 1));
  }
  if (accepts("x")) ours.push_back("x");
  return ours;
}

// "L?" matches the "L*" with which we end an inner phrase.
Values EndTones(const Values& accepted) {
  return Translate(accepted, {{"L-L%", {"L"}}, {"L-H%", {"L?"}}, {"NONE", {}}});
}

constexpr Field kFields[] = {
    {"*/D:", "_*", WordClasses}, {"*/E:", "+*", WordClasses}, {"*/F:", "_*", WordClasses},
    {"*/A:", "_*", Neighbours},  {"*_", "/B:*", Neighbours},  {"*/C:", "+*", Neighbours},
    {"*+", "/D:*", Neighbours},  {"*_", "/E:*", Neighbours},  {"*_", "/G:*", Neighbours},
    {"*/G:", "_*", Neighbours},  {"*_", "/H:*", Neighbours},  {"*/I:", "=*", Neighbours},
    {"*=", "/J:*", Neighbours},  {"*#", "-*", StressCounts},  {"*-", "$*", StressCounts},
    {"*|", "/I:*", EndTones},
};

}  // namespace

void AdaptQuestion(Question& question) {
  for (const Field& field : kFields) {
    Values accepted;
    for (const std::string& pattern : question.patterns) {
      if (const auto value = field.ValueOf(pattern)) accepted.push_back(*value);
    }
    if (accepted.empty()) continue;
    question.patterns.clear();
    for (const std::string& value : field.translate(accepted)) {
      question.patterns.push_back(std::string(field.left) + value + std::string(field.right));
    }
    return;
  }
}

}  // namespace zuv::voicekit
