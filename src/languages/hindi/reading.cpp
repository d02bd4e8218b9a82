/*
 * ReadWords sends each word through a chain of sources, from the most specific to the letter
 * rules, and stops at the first that succeeds. A word that is not settled whole is worked through
 * from left to right in chunks, each with its own chain. MarkWordsToSpell sets the kind that the
 * reader looks at first, so it has to run before ReadWords.
 */
#include "languages/hindi/reading.h"

#include <algorithm>

#include "frontend/pipeline/pronouncer.h"
#include "languages/hindi/letter_rules.h"
#include "utilities/ascii.h"

namespace zuv::hindi {
namespace {

constexpr size_t kFirstLexicon = 0;

class WordReader {
 public:
  WordReader(CUtterance& utterance, const CLanguageData& data, const PhonemeClasses& classes)
      : utterance_(utterance),
        data_(data),
        classes_(classes),
        pronouncer_(utterance, data, kLanguageHiIn) {}

  void Read(CWord& word) const {
    std::string text(word.text());
    std::erase(text, '-');
    // When spelling fails, the word goes on to the lexicon like an ordinary one.
    if (word.kind == G2PKind::Spelled && pronouncer_.Spell(word, text)) return;
    if (word.kind == G2PKind::Given) {
      pronouncer_.SetPhonemesToWord(word,
                                    word.pronunciation.empty() ? word.text() : word.pronunciation);
      return;
    }
    // The whole word is looked up with its hyphens; the chunks are cut from the text without them.
    if (pronouncer_.LookUp(word, &FirstLexicon(), word.text())) return;
    ReadChunks(word, text);
  }

 private:
  // Judging needs the automaton and spelling needs the character readings. If either is absent,
  // chunks go unjudged to the third lexicon and the rules.
  bool canSpell() const {
    return data_.pronounceability().loaded() && data_.characterReading().loaded();
  }

  const CG2PLexicon& FirstLexicon() const { return data_.plainWordLexicon(kFirstLexicon); }

  // An apostrophe ends a chunk; the automaton splits off what is to be spelled.
  void ReadChunks(CWord& word, std::string_view text) const {
    std::string rest(text), chunk;
    while (!chunk.empty() || !rest.empty()) {
      if (chunk.empty()) chunk = std::exchange(rest, {});
      // The apostrophe stays with the left part, so the lexicon can hold forms that end in one:
      // "d'or" gives the chunk "d'" and leaves "or" in rest. If the lookup fails, the apostrophe
      // is dropped before judging.
      if (const size_t apostrophe = chunk.find('\''); apostrophe != std::string::npos) {
        rest.insert(0, chunk.substr(apostrophe + 1));
        chunk.resize(apostrophe + 1);
      }
      if (pronouncer_.LookUp(word, &FirstLexicon(), chunk)) {
        chunk.clear();
        continue;
      }
      if (chunk.ends_with('\'')) chunk.pop_back();
      if (canSpell() && !chunk.empty()) {
        const Judgement judgement = JudgePronounceability(data_.pronounceability(), chunk);
        if (judgement.action == Judgement::Spell) {
          pronouncer_.Spell(word, std::string_view(chunk).substr(0, judgement.size));
          chunk.erase(0, judgement.size);
          continue;
        }
        // The tail goes back in front of rest, and the shorter head starts again at the first
        // lexicon. With size 3, "abcdef" becomes the chunk "abc" with "def" waiting.
        if (judgement.action == Judgement::Shorten) {
          rest.insert(0, chunk.substr(judgement.size));
          chunk.resize(judgement.size);
          continue;
        }
      }
      if (!pronouncer_.LookUp(word, &data_.plainLexicon3(), chunk)) {
        const Pronunciation ids = ReadByLetterRules(data_, classes_, chunk);
        utterance_.SetPhonemesToWord(word, ids);
        // One chunk read by rule is enough to mark the whole word as predicted.
        if (!ids.empty()) word.predicted = true;
      }
      chunk.clear();
    }
  }

  CUtterance& utterance_;
  const CLanguageData& data_;
  const PhonemeClasses& classes_;
  Pronouncer pronouncer_;
};

}  // namespace

void MarkWordsToSpell(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    if (word.kind == G2PKind::Given) continue;
    // The letter y counts as a vowel, so "my" is not spelled. An empty text has no vowel and is
    // marked.
    const bool voweless =
        std::ranges::none_of(word.text(), [](char c) { return Contains("AEIOUYaeiouy", c); });
    if (voweless) word.kind = G2PKind::Spelled;
  }
}

void ReadWords(CUtterance& utterance, const CLanguageData& data, const PhonemeClasses& classes) {
  const WordReader reader(utterance, data, classes);
  for (CWord& word : utterance.words()) reader.Read(word);
}

}  // namespace zuv::hindi
