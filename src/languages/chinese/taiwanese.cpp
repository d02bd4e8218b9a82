// Mandarin as written in Taiwan. Words come from the dictionary search with their tags and
// readings; a few characters change their tone by their neighbours before the readings become
// phonemes, and the labels are those of the syllable-form family.
#include "frontend/data/language_data.h"
#include "frontend/markup/token_types.h"
#include "frontend/pipeline/latin_syllables.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/chinese/break_candidates.h"
#include "languages/chinese/han_words.h"
#include "languages/chinese/tags.h"
#include "languages/chinese/transitions.h"
#include "languages/common/latin_words.h"
#include "languages/common/syllable_form_labels.h"
#include "languages/factory.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

using Tags = CTWChineseTags;

// Bopomofo tone marks, which make no word of their own.
constexpr std::string_view kToneMarks[] = {"ˊ", "ˇ", "ˋ", "˙"};

constexpr HanWordPolicy kHanWords{.scores = kTaiwanTransitions,
                                  .firstTag = kFirstChineseTag,
                                  .single = {Tags::PoSTag_Na, -6.0f},
                                  .short_ = {Tags::PoSTag_Na, -6.0f},
                                  .long_ = {Tags::PoSTag_Id, 0.0f},
                                  .silent = kToneMarks};
constexpr LatinWordPolicy kLatinWords{.tag = Tags::PoSTag_FW};

bool Pauses(const CWord& word) {
  return word.breakAfter == Break::Short || word.breakAfter == Break::Long;
}

// The first tone digit of a reading, or none.
std::optional<char> FirstTone(std::string_view reading) {
  const size_t at = reading.find_first_of("123456");
  return at == std::string_view::npos ? std::nullopt : std::optional(reading[at]);
}

void SetLastTone(std::string& reading, char tone) { reading.back() = tone; }

// 一 reads yi2 before a fourth tone of a measure word (一個), yi4 before others, and yi1 before 號,
// after a numeral (十一) and before a pause.
void ToneOfYi(const CWord& word, std::string& reading) {
  const CWord* next = word.next();
  if (next && (next->posTag == Tags::PoSTag_Nf || next->posTag == Tags::PoSTag_Na)) {
    if (next->text() == "號") {
      SetLastTone(reading, '1');
    } else if (const auto tone = FirstTone(next->pronunciation)) {
      SetLastTone(reading, *tone == '4' ? '2' : '4');
    }
  }
  if (word.prev() && word.prev()->posTag == Tags::PoSTag_Num) {
    SetLastTone(reading, '1');
  } else if (Pauses(word)) {
    SetLastTone(reading, '1');
  }
}

bool BeginsWithPronoun(const CWord* word) {
  if (!word) return false;
  const std::string_view first = std::string_view(word->text()).substr(0, 3);
  for (const std::string_view pronoun : {"我", "你", "您", "他", "它"}) {
    if (EqualsFolded(first, pronoun)) return true;
  }
  return false;
}

// The tone rules of single characters: 不 before a fourth tone, 一, 個 after a numeral or pronoun,
// 為何 at the start of a phrase, 為 before a pronoun, 只 as a measure word.
void ApplyToneRules(CWord& word) {
  std::string& reading = word.pronunciation;
  if (reading.empty()) return;
  const std::string& text = word.text();
  const CWord* previous = word.prev();
  const CWord* next = word.next();
  if (EqualsFolded(text, "不") && next && !Pauses(word)) {
    if (FirstTone(next->pronunciation) == '4') SetLastTone(reading, '2');
  } else if (EqualsFolded(text, "一")) {
    ToneOfYi(word, reading);
  } else if (EqualsFolded(text, "個") && previous &&
             (previous->posTag == Tags::PoSTag_Num || previous->posTag == Tags::PoSTag_Pro)) {
    SetLastTone(reading, '5');
  } else if ((EqualsFolded(text, "為何") || EqualsFolded(text, "為什麼")) &&
             (!previous || Pauses(*previous))) {
    if (const size_t at = reading.find_first_of("123456"); at != std::string::npos) {
      reading[at] = '4';
    }
  } else if (EqualsFolded(text, "為") && BeginsWithPronoun(next)) {
    SetLastTone(reading, '4');
  } else if (EqualsFolded(text, "只") && word.posTag == Tags::PoSTag_Nf) {
    SetLastTone(reading, '1');
  }
}

class CTWChinese final : public CLanguageDependent, public CTWChineseTags {
 public:
  explicit CTWChinese(const LanguageContext& context)
      : CLanguageDependent(context, kLexerBasicLatin) {}

  _eTypeResult PoSTag() override { return kResultOk; }

  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    switch (parameters.firstToken().type) {
      case T_LATIN:
        return AddLatinWord(utterance(), data(), kLanguageZhTw, parameters, kLatinWords);
      case T_HANJA:
        if (parameters.consumeCount != 1) return kResultNewWordsFromSeveralTokens;
        return AddHanWords(utterance(), data(), parameters, kHanWords);
      default:
        return kResultOk;
    }
  }

  _eTypeResult G2P() override {
    const Pronouncer pronouncer(utterance(), data(), kLanguageZhTw, this);
    for (CWord& word : utterance().words()) {
      ApplyToneRules(word);
      pronouncer.SetPhonemesToWord(word, word.pronunciation);
    }
    return kResultOk;
  }

  // A vowel closes its syllable and gives it the tone at the end of its name; consonants after
  // the last vowel make a syllable of their own.
  _eTypeResult Syllabify() override {
    const CPhonemeSet& phonemes = data().phonemeSet();
    for (CWord& word : utterance().words()) {
      if (word.phonemes().empty()) return kResultWordWithoutPhonemes;
      if (word.posTag == PoSTag_FW) {
        SyllabifyLatinWord(utterance(), word, classes(), kLatinUniformTone);
        continue;
      }
      CSyllable* open = nullptr;
      for (CPhoneme& phoneme : word.phonemes()) {
        if (!open) open = &utterance().AddSyllable(word);
        utterance().AppendToSyllable(*open, phoneme);
        if (!classes().bVowel(phoneme.id)) continue;
        const std::string_view name = phonemes.NameOf(phoneme.id).value_or("0");
        open->nucleus = &phoneme;
        open->stress = name.empty() ? '0' : static_cast<uint8_t>(name.back());
        open = nullptr;
      }
    }
    return kResultOk;
  }

  _eTypeResult PhraseBreak() override {
    return PredictBreakCandidates(utterance(), data(), kTaiwanBreaks);
  }

  _eTypeResult GenerateLabel() override {
    return WriteSyllableLabels(outputSource(), kTaiwanSyllableLabels, labels());
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(zh_TW, CTWChinese)
