// Cantonese. Words come from the dictionary search with their tags and readings; a reading's
// phoneme ids tell how it divides into syllables, and the labels are those of the break-type
// family.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/latin_syllables.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/chinese/break_candidates.h"
#include "languages/chinese/new_words.h"
#include "languages/chinese/tags.h"
#include "languages/chinese/transitions.h"
#include "languages/common/break_type_labels.h"
#include "languages/factory.h"
#include "zuv/break_scores.h"

namespace zuv {
namespace {

// Only dictionary words with a reading count of 0 use the last three fields: one character gets
// PoSTag_NG and two or three get PoSTag_N, both at -6, while four or more get PoSTag_C at 0.
// namesAndIdioms keeps its default of false, so the search goes straight to the dictionary tree.
constexpr HanWordPolicy kHanWords{.scores = kCantoneseTransitions,
                                  .firstTag = kFirstChineseTag,
                                  .single = {CHKCantoneseTags::PoSTag_NG, -6.0f},
                                  .short_ = {CHKCantoneseTags::PoSTag_N, -6.0f},
                                  .long_ = {CHKCantoneseTags::PoSTag_C, 0.0f}};
// Syllabify tests for this same tag to pick out the Latin words, so the two must change together.
constexpr LatinWordPolicy kLatinWords{.tag = CHKCantoneseTags::PoSTag_FW, .dropsToneMarks = true};

// What a phoneme id does in a syllable.
enum class Role { Onset, ToneVowel, Closing, Coda };

// Clearing bit 0x20 folds two runs of codas into one: 0x11E3 becomes 0x11C3 and is a Coda just
// like 0x11C3 itself. Whatever fits no range, 0x1200 included, counts as an Onset.
Role RoleOf(PhonemeId id) {
  if (id >= 0x1201 && id <= 0x12FF) return Role::ToneVowel;
  if (id >= 0x1300 && id <= 0x13FF) return Role::Closing;
  const PhonemeId plain = id & ~PhonemeId{0x20};
  return plain >= 0x11C1 && plain <= 0x11C6 ? Role::Coda : Role::Onset;
}

// 行 reads hang4 as a verb's "walk" and hong4 as a "row" or a firm: 一行, 銀行.
constexpr std::string_view kHang = "H A4 NG_C";
constexpr std::string_view kHong = "H O4 NG_C";
constexpr std::string_view kRowNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八",
                                             "九", "十", "百", "千", "万", "萬", "亿", "億", "兆"};

// Edits the pronunciation string, so it has to run before the phonemes are made from it. In a
// longer word only a numeral directly before 行 changes the reading: 一行 turns hang4 into hong4,
// while 銀行 keeps what the dictionary gave.
void ReadHang(CWord& word) {
  constexpr std::string_view kCharacter = "行";
  if (word.text() == kCharacter) {
    // Alone, the character is read by its tag, whatever reading the dictionary supplied: PoSTag_V
    // gives hang4 and every other tag hong4.
    word.pronunciation = word.posTag == CHKCantoneseTags::PoSTag_V ? kHang : kHong;
    return;
  }
  const size_t at = word.text().find(kCharacter);
  // A word that begins with 行 has nothing before it that could count rows.
  if (at == std::string::npos || at == 0) return;
  const std::string_view before = std::string_view(word.text()).substr(0, at);
  // Comparing bytes is enough, as UTF-8 characters cannot match from the middle of another one.
  // For 二十行 the text before is 二十, which ends with 十.
  const bool counted = std::any_of(std::begin(kRowNumerals), std::end(kRowNumerals),
                                   [&](std::string_view n) { return before.ends_with(n); });
  const size_t reading = word.pronunciation.find(kHang);
  // If the dictionary already reads hong4 here, there is no hang4 to find and the word stays as it
  // is.
  if (counted && reading != std::string::npos)
    word.pronunciation.replace(reading, kHang.size(), kHong);
}

// Also the exported face, whose break scores a host may ask.
class CHKCantonese final : public CLanguageDependent,
                           public ::CHKCantonese,
                           public CHKCantoneseTags {
 public:
  explicit CHKCantonese(const LanguageContext& context)
      : CLanguageDependent(context, kLexerBasicLatin) {}

  _eTypeResult PreNormalize() override { return kResultOk; }
  // The words already carry the tags of the best path, set when AddHanWords appended them.
  _eTypeResult PoSTag() override { return kResultOk; }
  _eTypeResult PostPhraseBreak() override { return kResultOk; }

  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    const ChineseNewWordPolicy policy{.han = kHanWords,
                                      .latin = kLatinWords,
                                      .language = kLanguageZhHk,
                                      .apostropheIsLatin = false};
    return AddChineseNewWords(utterance(), data(), parameters, policy);
  }

  _eTypeResult G2P() override {
    const Pronouncer pronouncer(utterance(), data(), kLanguageZhHk, this);
    for (CWord& word : utterance().words()) {
      ReadHang(word);
      pronouncer.SetPhonemesToWord(word, word.pronunciation);
    }
    return kResultOk;
  }

  // A tone vowel is the nucleus, and a coda or a closing phoneme after it ends its syllable.
  _eTypeResult Syllabify() override {
    for (CWord& word : utterance().words()) {
      // One word without phonemes ends the whole step; the words before it keep the syllables they
      // have been given.
      if (word.phonemes().empty()) return kResultWordWithoutPhonemes;
      if (word.posTag == PoSTag_FW) {
        SyllabifyLatinWord(utterance(), word, classes(), kLatinStressLevels);
        continue;
      }
      // The syllable being built; null means that the next phoneme starts a new one. It is reset
      // for each word, so no syllable crosses a word boundary. Onset, ToneVowel, Coda, Onset,
      // ToneVowel gives two syllables, cut after the Coda.
      CSyllable* open = nullptr;
      for (CPhoneme& phoneme : word.phonemes()) {
        if (!open) open = &utterance().AddSyllable(word);
        utterance().AppendToSyllable(*open, phoneme);
        const CPhoneme* next = phoneme.nextInWord();
        switch (RoleOf(phoneme.id)) {
          case Role::ToneVowel: {
            open->nucleus = &phoneme;
            open->stress = phoneme.stress;
            // The end of the word counts as an onset, so a final vowel closes its syllable. A
            // second tone vowel closes it too, and so gets a syllable of its own.
            const Role after = next ? RoleOf(next->id) : Role::Onset;
            if (after != Role::Closing && after != Role::Coda) open = nullptr;
            break;
          }
          case Role::Coda:
            // A stress of 0 is taken to mean that no toned vowel came before. The coda then is the
            // nucleus itself and brings the tone, as in a syllable that is only a nasal.
            if (open->stress == 0) {
              open->nucleus = &phoneme;
              open->stress = phoneme.stress;
            }
            open = nullptr;
            break;
          case Role::Closing:
            open = nullptr;
            break;
          // The syllable stays open, so that leading consonants join the vowel after them.
          case Role::Onset:
            break;
        }
      }
    }
    return kResultOk;
  }

  _eTypeResult PhraseBreak() override {
    return PredictBreakCandidates(utterance(), data(), kCantoneseBreaks);
  }

  _eTypeResult GenerateLabel() override {
    return WriteLabels(outputSource(), kCantoneseLabels, labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(zh_HK, zuv::CHKCantonese)
