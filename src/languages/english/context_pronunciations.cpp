#include "languages/english/context_pronunciations.h"

#include <array>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::english {
namespace {

// Lists of the word lexicon.
constexpr uint32_t kInitialForms = 1;
constexpr uint32_t kFinalForms = 4;

constexpr size_t kMultiWordTree = 2;
constexpr size_t kLongestGroup = 16;
constexpr std::string_view kBlanks = " \t\n\r";

// Empty if there is none.
std::string_view ListedForm(const CLanguageData& data, uint32_t list, const CWord* word) {
  return word ? data.wordLexicon().Lookup(list, word->text()).value_or("") : std::string_view();
}

void GiveListedForm(const CLanguageData& data, uint32_t list, CWord* word) {
  if (!word || word->kind != G2PKind::Ordinary) return;
  const std::string_view form = ListedForm(data, list, word);
  if (!form.empty()) word->GivePronunciation(form);
}

// A leaf of the multi-word tree: "2 y uw1 s t#t ax".
struct WordGroup {
  size_t words;
  std::string_view pronunciations;
};

std::optional<WordGroup> ParseGroup(std::string_view leaf) {
  const std::string_view count = leaf.substr(0, leaf.find_first_of(kBlanks));
  const int64_t words = IsAllDigits(count) ? LeadingInt64(count).value : 0;
  const std::string_view rest = TrimLeft(leaf.substr(count.size()), kBlanks);
  const bool controlByte = !rest.empty() && static_cast<uint8_t>(rest.front()) < ' ';
  if (words < 1 || words > int64_t{kLongestGroup} || controlByte) return std::nullopt;
  return WordGroup{static_cast<size_t>(words), rest.substr(0, rest.find('\0'))};
}

}  // namespace

void PronounceSentenceEdges(CUtterance& utterance, const CLanguageData& data) {
  GiveListedForm(data, kInitialForms, utterance.words().first());
  GiveListedForm(data, kFinalForms, utterance.words().last());
}

void PronounceLongBreaks(CUtterance& utterance, const CLanguageData& data) {
  const Pronouncer pronouncer(utterance, data, kLanguageEnUs);
  const auto update = [&](CWord* word, uint32_t list) {
    const std::string_view form = ListedForm(data, list, word);
    if (!form.empty()) pronouncer.UpdatePhonemesToWord(*word, form);  // if it fits the syllables
  };
  for (CWord& word : utterance.words()) {
    if (word.kind != G2PKind::Ordinary || word.breakAfter != Break::Long) continue;
    update(word.next(), kInitialForms);
    update(&word, kFinalForms);
  }
}

_eTypeResult PronounceWordGroups(CUtterance& utterance, const CLanguageData& data) {
  const CDecisionTree& tree = data.decisionTree(kMultiWordTree);
  if (!tree.loaded()) return kResultOk;

  std::vector<CWord*> words;
  for (CWord& word : utterance.words()) words.push_back(&word);
  for (size_t first = 0; first < words.size();) {
    const auto window =
        std::span(words).subspan(first, std::min(kLongestGroup, words.size() - first));
    std::array<TreeFeature, kLongestGroup> features{};
    for (size_t i = 0; i < window.size(); ++i) features[i] = window[i]->text();

    std::string_view leaf;
    if (tree.Do(features, leaf) != kResultOk) {
      ++first;
      continue;
    }
    std::optional<WordGroup> group = ParseGroup(leaf);
    if (!group) return kResultBadMultiWordLeaf;
    for (size_t i = 0; i < window.size() && !group->pronunciations.empty(); ++i) {
      window[i]->GivePronunciation(TrimLeft(TakeField(group->pronunciations, '#'), kBlanks));
    }
    first += group->words;
  }
  return kResultOk;
}

}  // namespace zuv::english
