// One input text on its way through the front end, and the units of its current sentence.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/markup/ssml.h"
#include "frontend/utterance/sentence.h"
#include "frontend/utterance/units.h"
#include "zuv/result.h"

namespace zuv {

// Units keep their addresses until the sentence is cleaned. Every edit keeps all links and counts
// right, wherever in its list the unit stands.
class CUtterance {
 public:
  // Appends to `out` what `text` is to become.
  using Rewriter = std::function<_eTypeResult(std::string_view text, std::string& out)>;

  CUtterance() = default;
  CUtterance(const CUtterance&) = delete;
  CUtterance& operator=(const CUtterance&) = delete;

  // The input

  // Copies `text`, without a byte-order mark and up to any NUL. Origins point into `text` itself.
  // kResultStopped, with nothing kept, if the watched flag is raised meanwhile.
  _eTypeResult SetUtterance(std::string_view text);
  // The loops over the whole input look at `stop` between their steps.
  void WatchStop(StopFlag stop) { stop_ = stop; }
  StopFlag stopFlag() const { return stop_; }

  // Watches a flag for as long as it lives.
  class StopWatch {
   public:
    StopWatch(CUtterance& utterance, const std::atomic<bool>& flag) : utterance_(utterance) {
      utterance_.WatchStop(StopFlag(&flag));
    }
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;
    ~StopWatch() { utterance_.WatchStop({}); }

   private:
    CUtterance& utterance_;
  };
  void CleanUtterance();

  std::string_view input() const { return input_; }
  const CSSML& ssml() const { return ssml_; }
  const _T_Origin& GetUtteranceOrigin() const { return inputOrigin_; }

  // The current text is the sentence's stretch of the input from SetSentence to DoneCurrentText,
  // and at other times all that is still to be read.
  std::string_view GetCurrentText() const { return input().substr(begin_, end_ - begin_); }
  _T_Origin GetCurrentTextOrigin() const { return OriginOfInput(begin_, end_ - begin_); }
  size_t currentOffset() const { return begin_; }
  void SetCurrentTextBegin(size_t skipped);
  void DoneCurrentText();

  // The sentence

  // Makes a stretch of the current text the sentence. kResultNoMoreSentences if it is all blank.
  _eTypeResult SetSentence(size_t skipped, size_t length);
  // Rewrites the sentence's text and drops its units; its type and origin stay. In SSML each run of
  // text is rewritten by itself and the tags are kept. An error changes nothing.
  _eTypeResult RewriteSentence(const Rewriter& rewrite);
  void CleanSentence();

  const Sentence& sentence() const { return sentence_; }
  void SetSentenceType(_eTypeSentence type) { sentence_.type = type; }

  // Moves the origins of the words from the sentence's text to the host's.
  void RebaseWordOrigins();

  const UnitList<CToken>& tokens() const { return tokens_.list; }
  const UnitList<CToken>& generatedTokens() const { return generatedTokens_.list; }
  const UnitList<CIP>& intonationPhrases() const { return intonationPhrases_.list; }
  const UnitList<CAP>& accentualPhrases() const { return accentualPhrases_.list; }
  const UnitList<CWord>& words() const { return words_.list; }
  const UnitList<CSyllable>& syllables() const { return syllables_.list; }
  // The pauses between words are linked in, but size() does not count them.
  const UnitList<CPhoneme>& phonemes() const { return phonemes_.list; }

  // Tokens

  CToken& AddNewToken(uint16_t type, std::string_view text = {});
  CToken& InsertTokenAfter(CToken& place, uint16_t type, std::string_view text = {});
  void DeleteToken(CToken& token);
  // To the list that the token patterns make of the tokens.
  CToken& AddGeneratedToken(CToken token);

  // Words

  CWord& AddWord(std::string_view text);
  // At the front for a null `place`. It joins the accentual phrase of `place`.
  CWord& InsertWordAfter(CWord* place, std::string_view text);
  // With its syllables and phonemes.
  void DeleteWord(CWord& word);
  // Joins `second` to the word before it. Refused once there are phonemes, syllables or phrases.
  _eTypeResult MergeWords(CWord& first, CWord& second);

  // Phonemes

  // At the end of the word, in no syllable. Words may get their phonemes in any order.
  CPhoneme& AddPhone(CWord& word, PhonemeId id);
  // Adds the ids up to any 0. kSyllableBoundaryId marks a boundary after the id before it.
  void SetPhonemesToWord(CWord& word, std::span<const PhonemeId> ids);
  // After the word's last phoneme so far.
  void MarkSyllableBoundary(CWord& word);
  // The new phoneme joins the word and the syllable of `place`.
  CPhoneme& InsertPhonemeBefore(CPhoneme& place, PhonemeId id);
  CPhoneme& InsertPhonemeAfter(CPhoneme& place, PhonemeId id);
  // Between this word and the next that has phonemes; null, and no pause, if either side has none.
  CPhoneme* InsertPauseAfter(CWord& word, PhonemeId id);
  // Syllables stay, even when empty; one that loses its nucleus has none.
  void DeletePhoneme(CPhoneme& phoneme);
  void RemovePhonemesFromWord(CWord& word);

  // Syllables

  // At the end of the word, empty.
  CSyllable& AddSyllable(CWord& word);
  CSyllable& InsertSyllableAfter(CSyllable& place);
  // Make a phoneme the last or first of `syllable`, taking it out of any other.
  void AppendToSyllable(CSyllable& syllable, CPhoneme& phoneme);
  void PrependToSyllable(CSyllable& syllable, CPhoneme& phoneme);
  // Its phonemes stay in the word, in no syllable.
  void DeleteSyllable(CSyllable& syllable);
  // Deletes the nucleus and its syllable: the onset joins the syllable before and the coda the one
  // after, even in another word. With only one neighbour, that takes all, the nucleus included.
  // What moves keeps only its id.
  void RemoveSyllableNucleus(CPhoneme& nucleus);

  // Phrases

  CIP& AddIntonationPhrase();
  CAP& AddAccentualPhrase(CIP& parent);
  void AppendToPhrase(CAP& phrase, CWord& word);

 private:
  template <class Unit>
  struct Store {
    std::deque<Unit> units;
    UnitList<Unit> list;
  };
  struct Links;

  _T_Origin OriginOfInput(size_t begin, size_t length) const;
  void FindSpans();
  _eTypeResult TrimSentence();
  void CleanUnits();
  CToken& NewToken(CToken* after, uint16_t type, std::string_view text);
  CPhoneme& NewPhoneme(CPhoneme* after, CWord* word, PhonemeId id);

  std::string input_;
  _T_Origin inputOrigin_{};
  CSSML ssml_;
  StopFlag stop_;
  size_t begin_ = 0;  // of the current text
  size_t end_ = 0;
  size_t sentenceEnd_ = 0;

  Sentence sentence_;
  Store<CToken> tokens_;
  Store<CToken> generatedTokens_;
  Store<CIP> intonationPhrases_;
  Store<CAP> accentualPhrases_;
  Store<CWord> words_;
  Store<CSyllable> syllables_;
  Store<CPhoneme> phonemes_;
};

}  // namespace zuv
