#include "voicekit/language/tagger_model.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tagger/fsa/quoter.h"
#include "tagger/me_tagger.h"
#include "utilities/ascii.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {
namespace {

// Nothing else keeps the weights from growing until they fit the corpus and nothing but it.
constexpr unsigned long kIterations = 40;

TaggedWord ReadItem(std::string_view item) {
  const size_t slash = item.find('/', 1);  // the word may be a slash itself
  std::string_view rest = slash == std::string_view::npos ? "" : item.substr(slash + 1);
  const std::string_view word = item.substr(0, slash);
  const std::string_view tag = TakeField(rest, '/');
  if (tag.empty()) throw std::runtime_error("no tag in the corpus item " + std::string(item));
  return {std::string(word), std::string(tag), std::string(rest.empty() ? word : rest)};
}

class Corpus {
 public:
  explicit Corpus(std::string_view text) : sentences_(ReadTaggedSentences(text)) {
    for (const TaggedSentence& sentence : sentences_) {
      for (const TaggedWord& item : sentence) uses_[AsciiLower(item.word)].push_back(&item);
    }
  }

  std::string TrainingLines() const {
    std::string lines;
    for (const TaggedSentence& sentence : sentences_) {
      lines += "<s>\n";
      for (const auto& [word, tag, lemma] : sentence) {
        lines += word + '\t' + lemma + '\t' + tag + '\n';
      }
      lines += "</s>\n";
    }
    return lines;
  }

  // Of the words that are used at least that often. A lexicon cannot hold '#'.
  std::string LexiconLines(size_t fewestUses) const {
    const MeTaggerQuoter quoter;
    std::string lines;
    for (const auto& [key, uses] : uses_) {
      if (uses.size() < fewestUses) continue;
      for (const TaggedWord* item : uses) {
        const std::string line = quoter.escape(item->word) + '\t' + quoter.escape(item->lemma) +
                                 '\t' + quoter.escape(item->tag) + '\n';
        if (!Contains(line, '#')) lines += line;
      }
    }
    return lines;
  }

  // The words seen least are the most like those never seen. Signs do not count.
  std::string TagsOfRarestWords() const {
    const auto isSign = [](uint8_t byte) { return byte < 0x80 && !IsAsciiAlnum(byte); };
    std::map<size_t, std::set<std::string>> tagsByUses;
    for (const auto& [key, uses] : uses_) {
      if (std::ranges::all_of(key, isSign)) continue;
      for (const TaggedWord* item : uses) tagsByUses[uses.size()].insert(item->tag);
    }
    return tagsByUses.empty() ? "" : Join(tagsByUses.begin()->second, " ");
  }

 private:
  std::vector<TaggedSentence> sentences_;
  std::map<std::string, std::vector<const TaggedWord*>> uses_;
};

void Train(metagger::MeTagger& tagger, const std::string& lexicon, const std::string& corpus,
           unsigned long iterations) {
  if (!lexicon.empty()) {
    std::istringstream lexiconText(lexicon);
    tagger.readDictionary(lexiconText);
  }
  std::istringstream corpusText(corpus);
  tagger.trainStream(corpusText, iterations, "lbfgs");
}

}  // namespace

std::vector<TaggedSentence> ReadTaggedSentences(std::string_view text) {
  std::vector<TaggedSentence> sentences;
  for (const std::string_view line : SourceLines(text)) {
    TaggedSentence& sentence = sentences.emplace_back();
    for (const std::string_view item : SplitWords(line)) sentence.push_back(ReadItem(item));
  }
  return sentences;
}

Bytes TrainTagger(const TaggerSources& sources) {
  const Corpus corpus(sources.corpus);
  metagger::MeTagger tagger;
  std::istringstream wordClasses(Join(SourceLines(sources.wordClasses), "\n"));
  tagger.readDRoW(wordClasses);
  std::istringstream openClasses(sources.openClasses.empty()
                                     ? corpus.TagsOfRarestWords()
                                     : Join(SourceLines(sources.openClasses), " "));
  tagger.readOpenClasses(openClasses);

  // A model that has never met an unknown word cannot tag one. So the corpus is read twice, first
  // with the words that it has only once kept out of the lexicon.
  const std::string lines = corpus.TrainingLines();
  Train(tagger, corpus.LexiconLines(2) + sources.lexicon, lines, 1);
  Train(tagger, corpus.LexiconLines(1) + sources.lexicon, lines, kIterations);

  const std::string image = tagger.saveModelToBuffer();
  return {image.begin(), image.end()};
}

}  // namespace zuv::voicekit
