#include "frontend/pipeline/notation_lines.h"

namespace zuv {
namespace {

void AppendWord(std::string& line, const CNotation& notation, const NotationLayout& layout) {
  if (layout.word && notation.word) line += *notation.word;
  if (layout.partOfSpeech && notation.partOfSpeech) line += '/' + *notation.partOfSpeech;
  if (layout.phonemes && notation.phonemes) {
    std::string_view phonemes = *notation.phonemes;
    if (phonemes.ends_with(' ')) phonemes.remove_suffix(1);
    line.append("[").append(phonemes).append("]");
  }
  if (layout.phrasing && notation.phrasing) line += '{' + *notation.phrasing + '}';
}

// The input that `count` words came from, as far as they have origins.
std::string SourceOf(const CWord* word, uint32_t count) {
  CLinguisticOrigin group;
  for (; word && count > 0; word = word->next(), --count) {
    group.origin = JoinOrigins(group.origin, word->origin);
  }
  return std::string(group.originText());
}

}  // namespace

std::vector<std::string> NotationLines(const CUtterance& utterance, const NotationLayout& layout) {
  std::vector<std::string> lines;
  if (utterance.words().empty()) return lines;

  const uint32_t perLine = layout.wordsPerLine;
  std::string line = perLine == 0 ? utterance.sentence().text + '\t' : std::string();
  uint32_t onLine = 0;
  for (const CWord& word : utterance.words()) {
    if (perLine != 0 && onLine == 0) line = SourceOf(&word, perLine) + '\t';
    AppendWord(line, word.notation, layout);
    if (++onLine != perLine) {
      line += ' ';
      continue;
    }
    lines.push_back(line + '\n');
    line.clear();
    onLine = 0;
  }
  lines.push_back(line + '\n');
  return lines;
}

}  // namespace zuv
