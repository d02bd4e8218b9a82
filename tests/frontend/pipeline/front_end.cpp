/*
 * Drives a language over a text and prints what one stage of the analysis left behind. PrintText
 * takes the text sentence by sentence: break, process, print, then clear the label queue and reset
 * before the next break. PrintStage reads the utterance or the label queue and hands each unit to
 * a small printer, and JoinPrinted puts the pieces together. FrontEnd owns the properties and
 * labels that its language works with, and starts it from data bytes.
 */
#include "frontend/pipeline/front_end.h"

#include <stdexcept>
#include <vector>

#include "frontend/markup/token_types.h"
#include "frontend/output/output_source.h"
#include "support/folders.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

// Units that print as nothing are left out.
std::string JoinPrinted(const auto& units, std::string_view separator, auto print) {
  std::vector<std::string> parts;
  for (const auto& unit : units) {
    if (std::string part = print(unit); !part.empty()) parts.push_back(std::move(part));
  }
  return Join(parts, separator);
}

std::string PrintToken(const CToken& token) {
  // The empty string makes JoinPrinted leave the blank out, separator included.
  if (token.type == T_NONE || token.type == T_WHITESPACE) return {};
  const char* name = CStaticTokens::GetStaticTokenName(token.type);
  const std::string type = name ? name : std::to_string(token.type);
  // Only indexable types show their text, as in T_LATIN(no) beside T_COMMA. A type without a
  // static name prints as its number.
  return CStaticTokens::IsIndexable(token.type) ? type + "(" + token.text + ")" : type;
}

std::string PrintPhonemes(const OutputSource& source, const auto& phonemes) {
  return JoinPrinted(phonemes, " ", [&](const CPhoneme& phoneme) {
    return std::string(source.PhoneName(phoneme.id, "?"));
  });
}

std::string PrintPhones(const OutputSource& source, const CWord& word) {
  if (word.phonemes().empty()) return "-";
  std::string phones = PrintPhonemes(source, word.phonemes());
  // A pause belongs to no word, so it is looked for right behind the word's last phoneme in the
  // utterance. The early return above ensures that there is a last phoneme.
  const CPhoneme* next = word.phonemes().last()->next();
  if (next && !next->word()) phones += next->id == kLongPauseId ? " ;" : " ,";
  return phones;
}

std::string PrintSyllables(const OutputSource& source, const CWord& word) {
  if (word.syllables().empty()) return "-";
  return JoinPrinted(word.syllables(), " . ", [&](const CSyllable& syllable) {
    static constexpr const char* kMarks[] = {"", "'", ","};
    // Stress 0, 1 and 2 index the marks. A higher value would run past the array, so it prints as
    // a number: 7 gives "7:".
    const std::string mark = syllable.stress < std::size(kMarks)
                                 ? kMarks[syllable.stress]
                                 : std::to_string(syllable.stress) + ":";
    return mark + (syllable.phonemes().empty() ? "-" : PrintPhonemes(source, syllable.phonemes()));
  });
}

std::string PrintPhrase(const CAP& phrase) {
  const auto print = [](const CWord& word) {
    if (word.breakAfter == Break::None) return word.text();
    return word.text() + ":" + std::to_string(static_cast<int>(word.breakAfter));
  };
  return "[" + JoinPrinted(phrase.words(), " ", print) + "]";
}

std::string PrintQueue(const CLabel& labels) {
  return JoinPrinted(labels.items(), "", [](const LabelItem& item) {
    // An item with no line feed gets one, so even an empty item prints as a line and is not
    // dropped by JoinPrinted.
    return item.text.ends_with('\n') ? item.text : item.text + '\n';
  });
}

std::string PrintError(_eTypeResult result) { return "error " + std::to_string(result); }

}  // namespace

std::string PrintStage(ILanguage& language, Stage stage) {
  const CUtterance& utterance = language.GetUtterance();
  const OutputSource source = language.outputSource();
  const auto words = [&](std::string_view separator, auto print) {
    return JoinPrinted(utterance.words(), separator, print);
  };
  switch (stage) {
    case Stage::Sentences:
      return language.GetSentence();
    case Stage::Tokens:
      return JoinPrinted(utterance.tokens(), " ", PrintToken);
    case Stage::Words:
      return words(" ", [](const CWord& word) { return word.text(); });
    case Stage::Origins:
      return words(" ",
                   [](const CWord& w) { return w.text() + "=" + std::string(w.originText()); });
    case Stage::Tags:
      return words(" ", [&](const CWord& word) {
        return word.text() + "/" + std::string(source.TagName(word.posTag, "?"));
      });
    case Stage::Phones:
      return words(" | ", [&](const CWord& word) { return PrintPhones(source, word); });
    case Stage::Syllables:
      return words(" | ", [&](const CWord& word) { return PrintSyllables(source, word); });
    case Stage::Phrases:
      return JoinPrinted(utterance.accentualPhrases(), " ", PrintPhrase);
    case Stage::Phonetic:
      return std::string(ViewOf(language.GetLabel().GetPhoneticString()));
    case Stage::Queue:
      return PrintQueue(language.GetLabel());
  }
  // Each stage returns inside the switch, so only a value outside the enumeration gets here.
  return {};
}

std::string PrintText(ILanguage& language, Stage stage, std::string_view text) {
  // Assigned for each stage, not just switched on, so that a Phonetic run does not affect a later
  // run on the same language.
  language.options().bPhoneticize = stage == Stage::Phonetic;
  std::vector<std::string> sentences;
  _eTypeResult result = language.InputText(text);
  // Only InputText or SentenceBreak can end the loop. A sentence that fails in Process is recorded
  // as an error and the next one still runs.
  while (result == kResultOk && (result = language.SentenceBreak()) == kResultOk) {
    const _eTypeResult processed = stage == Stage::Sentences ? kResultOk : language.Process();
    // Printing has to come before the two calls below, which clear the labels and the sentence
    // that PrintStage reads.
    sentences.push_back(processed == kResultOk ? PrintStage(language, stage)
                                               : PrintError(processed));
    language.GetLabel().Finalize();
    language.Reset();
  }
  // Running out of sentences is the normal end. Any other result becomes the last entry, such as
  // "error 12102" from a language that was not started.
  if (result != kResultNoMoreSentences) sentences.push_back(PrintError(result));
  language.CleanText();
  return Join(sentences, stage == Stage::Queue ? "" : " || ");
}

// The language is constructed with the addresses of the properties and labels, so the class must
// declare both members before it.
FrontEnd::FrontEnd(LanguageRegistry registry, _eTypeLanguage language, ByteSpan data,
                   const voicekit::Properties& properties)
    : properties_(voicekit::MakePropertyStore(properties)),
      language_(registry, &properties_, labels_) {
  const TempFolder folder;
  // Any result other than zero counts as failure, and the bytes go through a file because
  // Initialize is given a path.
  if (const _eTypeResult result = language_.Initialize(language, folder.write("lng", data))) {
    throw std::runtime_error("the front end did not start: " + PrintError(result));
  }
}

}  // namespace zuv::test
