#include "languages/german/pronunciation.h"

#include <algorithm>
#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/german/symbols.h"
#include "utilities/ascii.h"

namespace zuv::german {
namespace {

constexpr char kJoinSign = '+';
constexpr char kVariantSign = '~';
constexpr PhonemeId kNextWord = 1;  // in the pronunciation of a compound
constexpr int kIgnoreCase = 1;

constexpr HangulTable::Liaison kLiaisons[] = {{U'ㅅ', "s"}, {U'ㅆ', "s"}, {U'ㅌ', "zh"}};

bool HasVowelLetter(const CWord& word) {
  return std::ranges::any_of(word.characters(), [](const WordCharacter& character) {
    return std::u32string_view(U"AEIOUYÄÖÜaeiouyäöü").find(character.codePoint) !=
           std::u32string_view::npos;
  });
}

// The German automaton accepts a word that can be said, by its start or else by its end. Where it
// has no transition, there is nothing to spell.
bool CheckSpellingMode(const CG2PPronounceability& automaton, const CWord& word) {
  std::optional<size_t> accepted = automaton.ScanForward(word.text());
  if (accepted == size_t{0}) accepted = automaton.ScanBackward(word.text());
  return accepted && (*accepted == 0 || !HasVowelLetter(word));
}

std::string PredictNames(const CLanguageData& data, const CWord& word) {
  return data.cart(0).Process(word.text(), kLanguageDeDe, kIgnoreCase);
}

// The sign by itself is a word like any other.
void DropSign(CWord& word, char sign) {
  const std::string& text = word.text();
  if (text.size() > 1 && text.back() == sign) word.SetText(text.substr(0, text.size() - 1));
}

class Cascade {
 public:
  Cascade(CUtterance& utterance, const CLanguageData& data)
      : utterance_(utterance), data_(data), pronouncer_(utterance, data, kLanguageDeDe) {}

  // Gives the last word that it has dealt with.
  CWord& Pronounce(CWord& word) const {
    if (pronouncer_.AsMarked(word) || pronouncer_.LookUpOrigin(word)) return word;
    if (data_.plainWordLexicon(0).loaded() && word.text().ends_with(kJoinSign)) {
      return PronounceCompound(word);
    }
    PronounceAlone(word);
    return word;
  }

 private:
  CWord& PronounceCompound(CWord& first) const {
    std::vector<CWord*> parts;
    std::string key;
    bool closed = false;
    for (CWord* part = &first; part && !closed; part = part->next()) {
      parts.push_back(part);
      key += part->text();
      closed = !part->text().ends_with(kJoinSign);
      DropSign(*part, kJoinSign);
    }
    // Of a compound that the sentence cuts off, the entry serves the first part only.
    const std::span<CWord* const> served(parts.data(), closed ? parts.size() : 1);
    if (LookUpInMainLexicon(key, served)) {
      DropSign(*served.back(), kVariantSign);
      return *served.back();
    }
    for (CWord* part : parts) {
      if (!pronouncer_.AsMarked(*part)) PronounceAlone(*part);
    }
    return *parts.back();
  }

  void PronounceAlone(CWord& word) const {
    if (data_.plainWordLexicon(0).loaded()) {
      const bool found = LookUpInMainLexicon(word.text(), std::array{&word});
      DropSign(word, kVariantSign);
      if (found) return;
    }
    if (CheckSpellingMode(data_.pronounceability(), word) && pronouncer_.Spell(word, word.text())) {
      return;
    }
    if (!pronouncer_.LookUp(word, &data_.plainLexicon3(), word.text())) Predict(word);
  }

  bool LookUpInMainLexicon(std::string_view key, std::span<CWord* const> parts) const {
    const CWord& last = *parts.back();
    const uint8_t tag = last.posTag > kUntagged ? last.posTag : last.lookupTag;
    const CG2PLexicon& lexicon = data_.plainWordLexicon(0);
    std::optional<Pronunciation> ids = lexicon.Lookup(key, tag);
    if (!ids && Contains(key, "ß")) ids = lexicon.Lookup(ReplaceAll(key, "ß", "ss"), tag);
    if (!ids) return false;

    auto from = ids->begin();
    for (CWord* part : parts) {
      const auto to = std::find(from, ids->end(), kNextWord);
      utterance_.SetPhonemesToWord(*part, {from, to});
      from = to == ids->end() ? to : to + 1;
    }
    return true;
  }

  // The model reads each letter of "ss" by itself.
  void Predict(CWord& word) const {
    if (!data_.cart(0).IsValid()) return;
    pronouncer_.SetPhonemesToWord(word, PredictNames(data_, word));
    for (CPhoneme& phoneme : word.phonemes()) {
      const CPhoneme* before = phoneme.prevInWord();
      if (phoneme.id == kS && before && before->id == kS) utterance_.DeletePhoneme(phoneme);
    }
    word.predicted = true;
  }

  CUtterance& utterance_;
  const CLanguageData& data_;
  Pronouncer pronouncer_;
};

}  // namespace

// clang-format off
constinit const HangulTable kHangul{
    //           ㄱ   ㄲ   ㄴ   ㄷ   ㄸ   ㄹ   ㅁ   ㅂ   ㅃ   ㅅ   ㅆ   ㅇ
    .initials = {"g", "g", "n", "d", "d", "l", "m", "b", "b", "s", "s", "",
    //           ㅈ   ㅉ   ㅊ     ㅋ   ㅌ   ㅍ   ㅎ
                 "z", "z", "t s", "k", "t", "p", "h"},
    //         ㅏ   ㅐ   ㅑ     ㅒ     ㅓ   ㅔ   ㅕ     ㅖ     ㅗ   ㅘ     ㅙ
    .vowels = {"a", "e", "i a", "j e", "o", "e", "j o", "j e", "o", "u a", "oe",
    //         ㅚ    ㅛ     ㅜ   ㅝ     ㅞ    ㅟ     ㅠ     ㅡ   ㅢ     ㅣ
               "oe", "j o", "u", "u o", "ue", "u i", "j u", "u", "j i", "i"},
    //             ㄱ   ㄲ   ㄳ     ㄴ   ㄵ     ㄶ   ㄷ   ㄹ   ㄺ   ㄻ   ㄼ   ㄽ   ㄾ   ㄿ   ㅀ
    .finals = {"", "g", "k", "k s", "n", "n z", "n", "d", "l", "l", "l", "l", "l", "l", "l", "l",
    //         ㅁ   ㅂ   ㅄ   ㅅ   ㅆ   ㅇ    ㅈ   ㅊ   ㅋ   ㅌ   ㅍ   ㅎ
               "m", "b", "b", "t", "t", "ng", "t", "t", "k", "t", "p", ""},
    .liaisons = kLiaisons};
// clang-format on

void PronounceWords(CUtterance& utterance, const CLanguageData& data) {
  const Cascade cascade(utterance, data);
  for (CWord* word = utterance.words().first(); word;) word = cascade.Pronounce(*word).next();
}

void PronounceWordsPlainly(CUtterance& utterance, const CLanguageData& data) {
  const Pronouncer pronouncer(utterance, data, kLanguageDeDe);
  for (CWord& word : utterance.words()) {
    const std::string& text = word.text();
    if (pronouncer.AsMarked(word) || pronouncer.LookUp(word, &data.plainWordLexicon(0), text))
      continue;
    if (text.empty() || (!HasVowelLetter(word) && pronouncer.Spell(word, text))) continue;
    if (pronouncer.LookUp(word, &data.plainLexicon3(), text)) continue;
    const std::string names = PredictNames(data, word);
    pronouncer.SetPhonemesToWord(word, names);
    word.predicted = !names.empty();
  }
}

}  // namespace zuv::german
