/*
 * Turns the final phoneme codes into syllables and phonemes attached to their words, and counts
 * the phonemes of each morpheme. The codes come as triples of initial, vowel and final, and a
 * blank moves the builder to the next word. The builder keeps its place in the words and
 * morphemes, so triples must arrive in sentence order.
 */
#include "languages/korean/jaso.h"
#include "languages/korean/sound.h"

namespace zuv::korean {
namespace {

constexpr char16_t kSilentInitial = u'N';  // ㅇ before a vowel

// ㄱ ㄷ ㅂ ㅈ ㅎ are voiced after ㄴ ㄹ ㅁ ㅇ or a vowel: the ㄱ of 한국 is [g].
constexpr bool IsSonorantBefore(char16_t code) {
  return code == u'4' || code == u'9' || code == u'H' || code == u'N' || code == kNoFinal;
}
constexpr bool IsLenis(char16_t code) {
  return code == u'1' || code == u'7' || code == u'I' || code == u'O' || code == u'U';
}

class SyllableBuilder {
 public:
  SyllableBuilder(CUtterance& utterance, bool voiceWordStarts)
      : utterance_(utterance), voiceWordStarts_(voiceWordStarts), word_(utterance.words().first()) {
    SkipWordsWithoutLetters();
  }

  // Skipping words without letters keeps the groups of codes in step with the words, as such words
  // have no group of their own. Unless word starts may be voiced, the blank replaces the last
  // final, which would otherwise voice the next initial.
  void NextWord() {
    if (word_) word_ = word_->next();
    SkipWordsWithoutLetters();
    morpheme_ = 0;
    consumed_ = 0;
    if (!voiceWordStarts_) previous_ = kWordBlank;
  }

  void Add(char16_t initial, char16_t vowel, char16_t final) {
    if (!word_) return;
    CSyllable& syllable = utterance_.AddSyllable(*word_);
    if (initial != kSilentInitial) {
      // At the start `previous_` is 0, so the sentence's first initial is unvoiced. The code '1'
      // (0x31) gets the id 0x131, or 0x1131 when voiced.
      const bool voiced = IsSonorantBefore(previous_) && IsLenis(initial);
      AddPhoneme(syllable, initial + kInitialBit + (voiced ? kVoicedBit : 0));
    }
    syllable.nucleus = &AddPhoneme(syllable, vowel);
    if (final != kNoFinal) AddPhoneme(syllable, final + kFinalBit);
    previous_ = final;
    consumed_ += 3;
    // Codes are counted here, not phonemes, since a silent initial or a missing final still takes
    // up a code: a morpheme of six codes ends after two syllables.
    if (morpheme_ < word_->morphemes.size() && consumed_ >= word_->morphemes[morpheme_].jasoCount) {
      ++morpheme_;
      consumed_ = 0;
    }
  }

 private:
  // Words without Hangul have no codes.
  void SkipWordsWithoutLetters() {
    while (word_ && word_->jasoCount == 0) word_ = word_->next();
  }

  CPhoneme& AddPhoneme(CSyllable& syllable, PhonemeId id) {
    CPhoneme& phoneme = utterance_.AddPhone(*word_, id);
    utterance_.AppendToSyllable(syllable, phoneme);
    // Morphemes without codes are stepped over, so that the phoneme counts for the one that has
    // letters.
    while (morpheme_ < word_->morphemes.size() && word_->morphemes[morpheme_].jasoCount == 0) {
      ++morpheme_;
    }
    if (morpheme_ < word_->morphemes.size()) ++word_->morphemes[morpheme_].phonemeCount;
    return phoneme;
  }

  CUtterance& utterance_;
  bool voiceWordStarts_;
  CWord* word_;
  size_t morpheme_ = 0;
  uint32_t consumed_ = 0;
  char16_t previous_ = 0;
};

}  // namespace

void BuildSyllables(CUtterance& utterance, std::u16string_view codes, bool voiceWordStarts) {
  SyllableBuilder builder(utterance, voiceWordStarts);
  while (!codes.empty()) {
    // After the last blank, `find` gives npos and the group is all that remains. A group of seven
    // codes makes two syllables and loses its last code.
    const size_t group = std::min(codes.find(kWordBlank), codes.size());
    // A group that is not whole triples is passed over to its end.
    for (size_t i = 0; i + 3 <= group; i += 3) builder.Add(codes[i], codes[i + 1], codes[i + 2]);
    codes.remove_prefix(group);
    if (!codes.empty()) {
      codes.remove_prefix(1);
      builder.NextWord();
    }
  }
}

}  // namespace zuv::korean
