/*
 * Builds the line of phones for a whole sentence and hands it to the queue or to the debug stream.
 * SpellSentence does the work for both; Phoneticize and DumpPhonemes differ in the PhoneSpelling
 * they pass, so their lines may differ for one sentence. toPhoneticString stands apart: it joins
 * plain names, without stress or pause marks.
 */
#include "frontend/output/phonetic_string.h"

#include "frontend/output/debug_stream.h"

namespace zuv {
namespace {

constexpr std::string_view kWordSeparator = "_ ";

}  // namespace

std::string toPhoneticString(const CWord& word, const CPhonemeSet& phonemes) {
  std::string line;
  for (const CPhoneme& phoneme : word.phonemes()) {
    const auto name = phonemes.NameOf(phoneme.id);
    if (!name) continue;
    // Tests the line, not the position, so that an unnamed first phoneme leaves no leading blank.
    if (!line.empty()) line += ' ';
    line += *name;
  }
  return line;
}

std::string SpellSentence(const OutputSource& source, const PhoneSpelling& spelling,
                          const PauseMarks& pauses) {
  std::string line;
  if (source.utterance.phonemes().empty()) return line;
  for (const CWord& word : source.utterance.words()) {
    ForEachPhonemeWith(word, [&](const CPhoneme& phoneme) {
      // A pause is never spelled by name. Its mark is written while visiting the phoneme before
      // it, so "ow1 " is followed by ", ".
      if (!IsPauseId(phoneme.id)) {
        spelling.Append(line, source, phoneme);
        line += ' ';
      }
      // True once, for the last phoneme of the sentence, even if that is a pause.
      if (!phoneme.next()) {
        line += SentenceMark(source.utterance.sentence().type);
      } else if (const std::string_view mark = pauses.For(phoneme.next()->id); !mark.empty()) {
        line.append(mark).append(" ");
      }
    });
    if (word.next()) line += kWordSeparator;
  }
  return line;
}

void Phoneticize(const OutputSource& source, CLabel& queue) {
  PhoneSpelling spelling = PhoneSpelling::ByDefaultBits(source);
  spelling.locale = source.locale;
  std::string line = SpellSentence(source, spelling);
  // However many silent words follow the last phone, they get one separator.
  while (line.ends_with(" _ ")) line.resize(line.size() - kWordSeparator.size());
  queue.SetPhoneticString(line.empty() ? std::nullopt : std::optional(std::move(line)));
}

void DumpPhonemeLine(std::string_view line) { WriteDebugLine(gPhonemeLabel_fp, line); }

void DumpPhonemes(const OutputSource& source) {
  PhoneSpelling spelling = PhoneSpelling::ByClasses(source);
  // Unlike Phoneticize, this lets the stress byte mark a vowel whose id shows no stress, and adds
  // no locale.
  spelling.storedStress = StoredStress::AsItIs;
  DumpPhonemeLine(SpellSentence(source, spelling));
}

}  // namespace zuv
