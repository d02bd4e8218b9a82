#include "languages/english/breaks.h"

#include "frontend/data/language_data.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/break_trees.h"
#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::english {
namespace {

constexpr uint32_t kAbbreviationLists[] = {2, 3};

constexpr uint32_t kTreesPerAnswer = 42;
constexpr uint32_t kAnswerQuestion = 31;

// How many words must have passed since the last break of each kind.
constexpr int kShortestStretch = 3;
// How far a short break must outscore none.
constexpr double kShortBreakOdds = 3.0;
constexpr uint32_t kShortestSentenceForModel = 7;

// The pauses that a predicted break keeps its distance from.
constexpr BreakSet kTreesAvoid{Break::Short, Break::Long};
constexpr BreakSet kModelAvoids{Break::Short, Break::Long, Break::Model};

bool IsAbbreviationLetter(char32_t c) {
  return IsAsciiAlnum(c) ||
         std::u32string_view(U"ÀÁÈÉÌÍÑÒÓÙÚÜáéíñóúü").find(c) != std::u32string_view::npos;
}

// Whether there are two words on one side, and none of `pauses` after either.
bool HasRoom(const CWord& word, CWord* (CWord::*step)() const, BreakSet pauses) {
  const auto isClear = [&](const CWord* one) { return one && !pauses.contains(one->breakAfter); };
  const CWord* neighbour = (word.*step)();
  return isClear(neighbour) && isClear((neighbour->*step)());
}

void BreakByModel(const OutputSource& source, const TPhrasingModel& model) {
  const auto& words = source.utterance.words();
  if (words.size() < kShortestSentenceForModel) return;
  std::vector<TPhrasingData> records;
  for (const CWord& word : words) records.push_back({word.text(), source.TagName(word.posTag)});
  model.predict(records);

  auto record = records.begin();
  for (CWord& word : words) {
    if ((record++)->breakAfter && word.breakAfter == Break::Undecided &&
        HasRoom(word, &CWord::prev, kModelAvoids) && HasRoom(word, &CWord::next, kModelAvoids)) {
      word.breakAfter = Break::Model;
    }
  }
}

_eTypeResult BreakByTrees(CUtterance& utterance, const CLanguageData& data) {
  BreakTrees trees(utterance, data, kTreesPerAnswer, kAnswerQuestion);
  if (!trees.loaded()) return kResultNoBreakTree;

  int sinceShort = 0, sinceLong = 0;
  for (CWord& word : utterance.words()) {
    Break verdict = Break::None;
    if (const _eTypeResult result = trees.JudgeNext(word, kShortBreakOdds, verdict)) return result;

    if (word.breakAfter == Break::Undecided) {
      const bool mayBreak = sinceShort >= kShortestStretch && sinceLong >= kShortestStretch &&
                            HasRoom(word, &CWord::next, kTreesAvoid);
      word.breakAfter = mayBreak ? verdict : Break::None;
    }
    sinceShort = word.breakAfter == Break::Short ? 0 : sinceShort + 1;
    sinceLong = word.breakAfter == Break::Long ? 0 : sinceLong + 1;
  }
  return kResultOk;
}

}  // namespace

bool EndsInAbbreviation(const CLanguageData& data, std::string_view text) {
  std::string_view before = text;
  while (const Utf8Char last = DecodeLastUtf8(before)) {
    if (!IsAbbreviationLetter(last.codePoint)) break;
    before.remove_suffix(last.size);
  }
  const std::string_view word = text.substr(before.size());
  for (const uint32_t list : kAbbreviationLists) {
    if (data.wordLexicon().Lookup(list, word)) return true;
  }
  return false;
}

void LoadPhrasingModel(CLanguageData& data) {
  auto model = std::make_unique<TPhrasingModel>();
  if (model->parseModelData(AsText(data.additionalBinary().image())))
    data.setModel(std::move(model));
}

_eTypeResult PredictBreaks(const OutputSource& source) {
  const TPhrasingModel* model = source.data.model<TPhrasingModel>();
  if (!model) return BreakByTrees(source.utterance, source.data);
  BreakByModel(source, *model);
  return kResultOk;
}

}  // namespace zuv::english
