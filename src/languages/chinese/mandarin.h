// Mandarin as written in mainland China. Words come from the dictionary search with their tags and
// readings; trees correct the tags and polyphone readings, give the breaks between words, the
// prosodic words and phrases, and the tones, before the rules of tone sandhi.
#pragma once

#include <vector>

#include "frontend/pipeline/language_dependent.h"
#include "languages/chinese/tags.h"

namespace zuv {

class CCNChinese final : public CLanguageDependent, public CCNChineseTags {
 public:
  explicit CCNChinese(const LanguageContext& context);

  _eTypeResult Sentence_Begin(std::string_view text, size_t& skipped) override;
  _eTypeResult Sentence_End(std::string_view text, size_t& length) override;
  _eTypeResult Sentence_Type(_eTypeSentence& type, std::string_view sentence) override;

  _eTypeResult PreTokenize() override { return kResultOk; }
  _eTypeResult PostNormalize() override;
  _eTypeResult PostPoSTag() override;
  _eTypeResult G2P() override;
  _eTypeResult PostG2P() override;
  _eTypeResult Syllabify() override;
  _eTypeResult PhraseBreak() override;
  _eTypeResult PostPhraseBreak() override;
  _eTypeResult Tone() override;
  _eTypeResult GenerateLabel() override;
  _eTypeResult GenerateXML() override;
  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override;

  // The prosodic words of the sentence, as their sizes in syllables.
  virtual _eTypeResult Rhyme();

  // The sentence's prosodic words; empty unless Rhyme has made them for this sentence.
  const std::optional<std::vector<uint8_t>>& rhymes() const { return rhymes_; }
  void Reset() override { rhymes_.reset(); }

 private:
  std::vector<CWord*> Words() const;
  _eTypeResult PredictRhymeBoundaries();
  _eTypeResult PredictPhraseBreaks();

  std::optional<std::vector<uint8_t>> rhymes_;
};

// The tree sections of the class, as indexes of the language data's decision trees.
namespace mandarin {
inline constexpr size_t kBreakTree = 1;       // "SPB", 0xd0000002
inline constexpr size_t kRhymeTree = 2;       // "Rhyme", 0xd0000003
inline constexpr size_t kTagTrees = 3;        // "PoSTag_...", 0xd0000004
inline constexpr size_t kPolyphoneTrees = 4;  // "Polyphonic_...", 0xd0000005
inline constexpr size_t kToneTree = 5;        // "ToneSandhi", 0xd0000006
inline constexpr size_t kProsodyTree = 6;     // "Prosody", 0xd0000007
}  // namespace mandarin

}  // namespace zuv
