// Mandarin syllables and tones. A syllable ends at its vowel, whose phoneme name carries the tone
// digit: "a3". Tones are changed on the syllable and its nucleus together, by putting the
// phoneme whose name has the new digit in place of the nucleus.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/latin_syllables.h"
#include "languages/chinese/mandarin.h"
#include "languages/chinese/mandarin_context.h"

namespace zuv {
namespace {

using namespace mandarin;

constexpr size_t kCharacterSize = 3;
constexpr std::string_view kRetroflexPrefix = "RR";  // the "er" of 花儿 joins the syllable before
constexpr uint8_t kNoTone = '0';
constexpr size_t kToneReach = 3;

// Tones, as the characters that the stress byte holds.
constexpr char kNeutral = '5';
constexpr char kChangedThird = '6';

CSyllable* First(const CWord* word) { return word ? word->syllables().first() : nullptr; }
CSyllable* Last(const CWord* word) { return word ? word->syllables().last() : nullptr; }
char ToneOf(const CSyllable* syllable) { return syllable ? char(syllable->stress) : '0'; }

// The last syllable of the word whose text is `text`.
CSyllable* LastWithText(const CWord& word, std::string_view text) {
  CSyllable* found = nullptr;
  for (CSyllable& syllable : word.syllables()) {
    if (syllable.text == text) found = &syllable;
  }
  return found;
}

// The last character of a word: its last three bytes.
std::string_view LastCharacter(const CWord* word) {
  if (!word || word->text().size() < kCharacterSize) return {};
  return std::string_view(word->text()).substr(word->text().size() - kCharacterSize);
}

class ToneRules {
 public:
  ToneRules(const CPhonemeSet& phonemes, const std::vector<CWord*>& words)
      : phonemes_(phonemes), words_(words) {}

  // A syllable without a nucleus only takes the digit. A name that the set lacks gives the
  // nucleus id 0, as does a nucleus without a name: the set is meant to hold every tone of a vowel.
  void SetTone(CSyllable* syllable, char tone) const {
    if (!syllable) return;
    syllable->stress = static_cast<uint8_t>(tone);
    CPhoneme* nucleus = syllable->nucleus;
    if (!nucleus) return;
    nucleus->stress = static_cast<uint8_t>(tone);
    std::string name(phonemes_.NameOf(nucleus->id).value_or(""));
    if (!name.empty()) name.back() = tone;
    nucleus->id = name.empty() ? PhonemeId{0} : phonemes_.IdOf(name).value_or(0);
  }

  void Apply(size_t index, bool matched) const {
    CWord& word = *words_[index];
    const std::string& text = word.text();
    if (word.posTag == CCNChineseTags::PosTag_NH) FixedTones(word);
    if (matched) return;
    if (Contains(text, "一")) Yi(index);
    if (Contains(text, "不")) Bu(index);
    if (word.posTag != CCNChineseTags::PosTag_L) Thirds(index);
  }

 private:
  const CWord* At(size_t index, int offset) const {
    const auto at = static_cast<std::ptrdiff_t>(index) + offset;
    return at >= 0 && at < std::ptrdiff_t(words_.size()) ? words_[at] : nullptr;
  }

  static bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
  }

  // In names: 少 and 教 read with the fourth tone, and the second of a doubled character such
  // as 妈妈 is neutral.
  void FixedTones(CWord& word) const {
    const std::string& text = word.text();
    if (Contains(text, "少")) return SetTone(LastWithText(word, "少"), '4');
    if (Contains(text, "教")) return SetTone(LastWithText(word, "教"), '4');
    const bool doubled = text.size() == 2 * kCharacterSize &&
                         text.compare(0, kCharacterSize, text, kCharacterSize) == 0;
    if (doubled && ToneOf(Last(&word)) == '1') SetTone(Last(&word), kNeutral);
  }

  // 一 reads yi2 before a fourth tone and yi4 before others: 一个, 一天; it is neutral between
  // two equal verbs (看一看), and keeps its tone in counting (第一, 十一) and arithmetic.
  void Yi(size_t index) const {
    CWord& word = *words_[index];
    const CWord* previous = At(index, -1);
    const CWord* next = At(index, 1);
    if (word.text().size() == kCharacterSize) {
      const std::string_view before = LastCharacter(previous);
      const bool arithmetic =
          before == "点" || before == "加" || before == "减" || before == "乘" || before == "除";
      if (arithmetic && !(next && next->posTag == CCNChineseTags::PosTag_Q)) return;
      if (previous && previous->posTag == CCNChineseTags::PosTag_V && next &&
          next->text() == previous->text()) {
        return SetTone(Last(&word), kNeutral);
      }
      if (!next) return;
      return SetTone(Last(&word), ToneOf(First(next)) == '4' ? '2' : '4');
    }
    if (word.posTag == CCNChineseTags::PosTag_NH) return SetTone(LastWithText(word, "一"), '1');
    const std::string_view before = LastCharacter(previous);
    const bool counted = before == "百" || before == "千" || before == "万" || before == "亿";
    if (word.text().starts_with("一") && counted && !HasBreak(*previous)) {
      SetTone(First(&word), '1');
    }
  }

  // 不 reads bu2 before a fourth tone (不是) and is neutral between a word and its repetition
  // (好不好).
  void Bu(size_t index) const {
    CWord& word = *words_[index];
    const CWord* previous = At(index, -1);
    const CWord* next = At(index, 1);
    if (word.text().size() == kCharacterSize) {
      SetTone(Last(&word), next && ToneOf(First(next)) == '4' ? '2' : '4');
      if (previous && next && next->text().starts_with(previous->text()) &&
          BreakClass(*previous) != 2) {
        SetTone(Last(&word), kNeutral);
      }
      return;
    }
    if (word.text() == "并不" && next && ToneOf(First(next)) == '4') SetTone(Last(&word), '2');
  }

  // Of two third tones in a row the first changes: 你好 ni2 hao3, written as 6. From the end of
  // the word, so that three become 3 6 3; and before a following word's third tone, unless a
  // pause or a word such as 只 comes between.
  void Thirds(size_t index) const {
    CWord& word = *words_[index];
    for (CSyllable* later = Last(&word); later && later->prev() && later->prev()->word() == &word;
         later = later->prev()) {
      if (ToneOf(later) == '3' && ToneOf(later->prev()) == '3')
        SetTone(later->prev(), kChangedThird);
    }
    const CWord* next = At(index, 1);
    if (ToneOf(Last(&word)) != '3' || word.posTag == CCNChineseTags::PosTag_NH || HasBreak(word) ||
        !next || ToneOf(First(next)) != '3') {
      return;
    }
    for (const std::string_view exception : {"只", "已经", "使用", "哪"}) {
      if (next->text().starts_with(exception)) return;
    }
    SetTone(Last(&word), kChangedThird);
  }

  const CPhonemeSet& phonemes_;
  const std::vector<CWord*>& words_;
};

}  // namespace

// One syllable for each Han character, closed by its vowel; consonants after the last vowel make
// a syllable without text or nucleus.
_eTypeResult CCNChinese::Syllabify() {
  const CPhonemeSet& phonemes = data().phonemeSet();
  for (CWord& word : utterance().words()) {
    if (word.posTag == PosTag_L) {
      SyllabifyLatinWord(utterance(), word, classes(), kLatinToneMarks);
      continue;
    }
    const std::string_view text = word.text();
    size_t read = 0;
    CSyllable* open = nullptr;
    for (CPhoneme* phoneme = word.phonemes().first(); phoneme; phoneme = phoneme->nextInWord()) {
      if (!open) open = &utterance().AddSyllable(word);
      utterance().AppendToSyllable(*open, *phoneme);
      if (!classes().bVowel(phoneme->id)) continue;
      const std::string_view name = phonemes.NameOf(phoneme->id).value_or("");
      open->stress = name.empty() ? kNoTone : static_cast<uint8_t>(name.back());
      open->nucleus = phoneme;
      open->text = text.substr(std::min(read, text.size()), kCharacterSize);
      read += kCharacterSize;
      CPhoneme* next = phoneme->nextInWord();
      if (next && phonemes.NameOf(next->id).value_or("").starts_with(kRetroflexPrefix)) {
        utterance().AppendToSyllable(*open, *next);
        open->text += text.substr(std::min(read, text.size()), kCharacterSize);
        read += kCharacterSize;
        phoneme = next;
      }
      open = nullptr;
    }
  }
  return kResultOk;
}

// From the last word to the first, so that each word sees the tones after it as final.
_eTypeResult CCNChinese::Tone() {
  const CDecisionTree& tree = data().decisionTree(kToneTree);
  if (!tree.loaded()) return kResultLanguageFileEmpty;
  const std::vector<CWord*> words = Words();
  const ToneRules rules(data().phonemeSet(), words);
  WordContext context(words, data().posTagSet(), utterance().sentence().type, kToneReach);
  for (size_t index = words.size(); index-- > 0;) {
    CWord& word = *words[index];
    std::string_view leaf;
    bool matched = false;
    if (tree.Do(context.Fill(index, "ToneSandhi"), leaf) == kResultOk) {
      const std::string_view answer = AnswerOf(leaf);
      matched = answer.size() == word.syllables().size();
      CSyllable* syllable = word.syllables().first();
      for (size_t k = 0; matched && k < answer.size(); ++k, syllable = syllable->next()) {
        if (answer[k] >= '1' && answer[k] <= '6') rules.SetTone(syllable, answer[k]);
      }
    }
    rules.Apply(index, matched);
  }
  return kResultOk;
}

}  // namespace zuv
