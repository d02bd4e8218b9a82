/*
 * Turns a one-line description into an utterance tree and supplies what the output writers need to
 * read it. The constructor splits the text at blanks, builds words with AddWord, hangs them in
 * accentual phrases under one intonation phrase, and adds the pauses last. A small language file,
 * written and loaded on first use, names the phonemes and tags; source() joins it with the
 * utterance and the properties.
 */
#include "frontend/output/built_sentence.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "support/folders.h"
#include "utilities/ascii.h"
#include "voicekit/language/sources.h"

namespace zuv::test {
namespace {

constexpr std::string_view kTags[] = {"NN", "VB", "DT", "IN-DT"};
// NN is 2, VB 3, DT 4 and IN-DT 5; tests that list content tags by number rely on this.
constexpr uint8_t kFirstTag = 2;

PhonemeId IdOf(char letter) {
  // Tested first, since "Y" is in neither vowel list and would end up a consonant. The low byte is
  // the letter to print: "A" gives 0x8161, "a" 0x8061 and "Y" 0x8269.
  if (letter == 'Y') return 0x8200 | 'i';
  if (Contains("AEIOU", letter)) return 0x8100 | AsciiLower(letter);
  return (Contains("aeiou", letter) ? 0x8000 : 0x4000) | letter;
}

Bytes WriteNames() {
  // These ids have to equal the Break values, because the constructor casts a word's break to a
  // phoneme id.
  std::string phones = "1 sp\n2 lp\n8 mp\n";
  for (const char letter : std::string_view("abcdefghijklmnopqrstuvwxyzAEIOUY")) {
    phones += std::to_string(IdOf(letter)) + ' ' + static_cast<char>(IdOf(letter)) + '\n';
  }
  return voicekit::WriteLanguageFile(voicekit::Symbols(phones, Join(kTags, " ")).sections());
}

const CLanguageData& Names() {
  static CLanguageData names;
  if (!names.loaded()) names.Load(TempFolder().write("lng", WriteNames()));
  return names;
}

}  // namespace

BuiltSentence::BuiltSentence(std::string_view description,
                             std::vector<CProperty::Entry> properties) {
  std::ranges::sort(properties, {}, [](const auto& entry) { return std::string_view(entry.key); });
  properties_.SetProperties(properties);

  CIP& whole = utterance.AddIntonationPhrase();
  CAP* phrase = nullptr;
  for (const std::string_view item : SplitWords(description)) {
    if (item == "?" || item == "!") {
      utterance.SetSentenceType(item == "?" ? _eTypeSentence::Question
                                            : _eTypeSentence::Exclamation);
    } else if (item == "," || item == ";" || item == "~") {
      // A pause mark needs a word before it to carry the break.
      utterance.words().last()->breakAfter = item == ","   ? Break::Short
                                             : item == ";" ? Break::Long
                                                           : Break::Model;
      // The next accentual phrase opens when a word arrives, so a trailing mark leaves no empty
      // phrase behind.
      phrase = nullptr;
    } else {
      CWord& word = AddWord(item);
      word.origin = {static_cast<uint32_t>(item.data() - description.data()), item.data(), 1};
      if (!phrase) phrase = &utterance.AddAccentualPhrase(whole);
      utterance.AppendToPhrase(*phrase, word);
    }
  }
  // Runs after all marks are read, so of two marks in a row the later one decides and a single
  // pause results. A break that a test sets afterwards adds no pause phoneme.
  for (CWord& word : utterance.words()) {
    if (word.breakAfter == Break::None) continue;
    utterance.InsertPauseAfter(word, static_cast<PhonemeId>(word.breakAfter));
  }
}

CWord& BuiltSentence::AddWord(std::string_view description) {
  // Splits "is/VB=Is" into the text "is", the tag VB and the sounds "Is". A word without "=" has
  // no sounds left and gets no syllables.
  std::string_view tag = TakeField(description, '=');
  CWord& word = utterance.AddWord(TakeField(tag, '/'));
  word.breakAfter = Break::None;
  // No tag means NN, and a tag outside the list lands one past the last, at 6.
  word.posTag = kFirstTag + (std::ranges::find(kTags, tag.empty() ? "NN" : tag) - kTags);
  for (const std::string_view letters : SplitWords(description, ".")) {
    CSyllable& syllable = utterance.AddSyllable(word);
    for (const char letter : letters) {
      CPhoneme& phoneme = utterance.AddPhone(word, IdOf(letter));
      utterance.AppendToSyllable(syllable, phoneme);
      if (!kDefaultPhonemeClasses.bVowel(phoneme.id)) continue;
      // The vowel and its syllable share the stress. The last vowel of a syllable becomes its
      // nucleus, and a syllable such as "st" has none.
      syllable.stress = phoneme.stress = kDefaultPhonemeClasses.GetVowel_Stress(phoneme.id);
      syllable.nucleus = &phoneme;
    }
  }
  return word;
}

CWord& BuiltSentence::word(size_t index) { return *std::next(utterance.words().begin(), index); }

std::vector<std::string> BuiltSentence::labels() const {
  std::vector<std::string> texts;
  for (const LabelItem& item : queue.items()) texts.push_back(item.text);
  return texts;
}

OutputSource BuiltSentence::source() {
  // The result points at properties_, so it must not outlive the sentence.
  return {utterance, Names(), kDefaultPhonemeClasses, &properties_};
}

}  // namespace zuv::test
