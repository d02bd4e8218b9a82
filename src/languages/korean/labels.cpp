/*
 * Turns an utterance into two kinds of text: a queue of context labels and a line of phoneme
 * names. WriteLabels initializes the queue and hands it to a LabelWriter, which lays out the names
 * of the sentence with padding at both ends and moves a window of five names over them, adding a
 * label per phoneme between an opening and a closing silence. PhonemeLine works from words and
 * morphemes instead and ends a word with a mark for the break after it. Neither changes the
 * OutputSource.
 */
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/output/phone_spelling.h"
#include "languages/korean/jaso.h"
#include "languages/korean/output.h"
#include "languages/korean/sound.h"

namespace zuv::korean {
namespace {

constexpr std::string_view kSilence = "#e";
constexpr std::string_view kVowelFinalSilence = "#s";
constexpr std::string_view kOutside = "x";
constexpr uint32_t kMostWordsCounted = 12;

// "#s" and "#l" name the pauses between words.
bool IsPauseName(std::string_view name) {
  return name.size() >= 2 && name[0] == '#' && (name[1] == 's' || name[1] == 'l');
}

class LabelWriter {
 public:
  LabelWriter(const OutputSource& source, CLabel& queue) : source_(source), queue_(queue) {}

  _eTypeResult Write();

 private:
  std::string_view Name(size_t index) const { return names_[index]; }
  _eTypeResult Add(std::string text, std::string_view name, PhonemeId id,
                   std::optional<_T_Origin> origin) {
    return queue_.Add(text, {.name = std::string(name), .id = id, .origin = origin});
  }
  _eTypeResult PhonemeLabel(const CPhoneme& phoneme, size_t at, std::string& text) const;

  const OutputSource& source_;
  CLabel& queue_;
  // x, x, #e, the names of the phonemes, #e, x, x: the label of phoneme i looks at names i + 1 to
  // i + 5.
  std::vector<std::string_view> names_;
};

// Fails when a link from the phoneme up to the intonation phrase is missing, and `text` is then
// left as it was. `at` is the left edge of the window, so the phoneme itself is Name(at + 2).
_eTypeResult LabelWriter::PhonemeLabel(const CPhoneme& phoneme, size_t at,
                                       std::string& text) const {
  const CSyllable* syllable = phoneme.syllable();
  if (!syllable) return kResultPhonemeWithoutSyllable;
  const CWord* word = syllable->word();
  if (!word) return kResultSyllableWithoutWord;
  const CAP* phrase = word->parent();
  if (!phrase) return kResultWordWithoutPhrase;
  if (!phrase->parent()) return kResultPhraseWithoutIntonationPhrase;

  const uint32_t syllables = word->syllables().size();
  uint32_t index = word->indexInParent(), count = phrase->words().size();
  // A word of several syllables gets an index of at least 2 and a count above its index: index 0
  // in a phrase of one word becomes 2 of 3, and in a phrase of five words 2 of 5. The cap is
  // applied later, so index 14 of 20 words is written 12_12.
  if (syllables > 1) {
    index = std::max(index, 2u);
    count = std::max(count, 2u);
    if (index >= count) count = index + 1;
  }
  // Name(at + 3) is the name after this phoneme, so the flag waits for a phoneme with a pause name
  // next to it.
  const bool endsSentence = word == source_.utterance.words().last() && !syllable->nextSibling() &&
                            Name(at + 3).starts_with('#');
  text = fmt::format("{}^{}-{}+{}={}/S:{}@{}_{}/U:{}_{}|{}-{}", Name(at), Name(at + 1),
                     Name(at + 2), Name(at + 3), Name(at + 4), syllable->indexInParent(),
                     syllables - syllable->indexInParent() + 1, syllables,
                     std::min(index, kMostWordsCounted), std::min(count, kMostWordsCounted),
                     endsSentence ? 1 : 0, source_.isQuestion() ? 1 : 0);
  return kResultOk;
}

// Reads the first five names, so the span must hold at least that many.
std::string PauseLabel(std::span<const std::string_view> names) {
  return fmt::format("{}^{}-{}+{}={}/S:x@x_x/U:x_x|x-x", names[0], names[1], names[2], names[3],
                     names[4]);
}

_eTypeResult LabelWriter::Write() {
  const UnitList<CPhoneme>& phonemes = source_.utterance.phonemes();
  if (phonemes.empty()) return kResultOk;
  names_ = {kOutside, kOutside, kSilence};
  // The list holds views, so the text behind the names has to last until the closing label is
  // written.
  for (const CPhoneme& phoneme : phonemes) names_.push_back(source_.PhoneName(phoneme.id));
  names_.insert(names_.end(), {kSilence, kOutside, kOutside});
  // A sentence that is one vowel ends in the silence after a vowel.
  if (IsVowelCode(phonemes.first()->id) && names_[4].starts_with(kSilence)) {
    names_[4] = kVowelFinalSilence;
  }
  const CWord* firstWord = source_.utterance.words().first();
  // Silences and pauses borrow an origin: the opening silence takes the first word's, later ones
  // the last origin seen.
  std::optional<_T_Origin> origin = firstWord ? firstWord->origin : std::nullopt;
  if (const _eTypeResult result = Add(PauseLabel(names_), kSilence, kSentenceSilenceId, origin)) {
    return result;
  }
  // With n phonemes the loop leaves `at` at n + 1, and the closing label relies on that.
  size_t at = 1;
  for (const CPhoneme& phoneme : phonemes) {
    std::string text;
    if (IsPauseName(Name(at + 2))) {
      text = PauseLabel(std::span(names_).subspan(at, 5));
    } else {
      if (const _eTypeResult result = PhonemeLabel(phoneme, at, text)) return result;
      origin = phoneme.word() ? phoneme.word()->origin : origin;
    }
    if (const _eTypeResult result = Add(std::move(text), Name(at + 2), phoneme.id, origin)) {
      return result;
    }
    ++at;
  }
  // Name(at + 1) is the last phoneme. The centre is kSilence and not an entry of names_, so a
  // sentence of one vowel still closes with #e although the labels before it show #s.
  const std::string_view last[] = {Name(at), Name(at + 1), kSilence, kOutside, kOutside};
  return Add(PauseLabel(last), kSilence, kSentenceSilenceId, origin);
}

}  // namespace

_eTypeResult WriteLabels(const OutputSource& source, CLabel& queue) {
  if (const _eTypeResult result = queue.Initialize()) return result;
  return LabelWriter(source, queue).Write();
}

std::string PhonemeLine(const OutputSource& source, LineUse use) {
  const std::optional<std::string_view> language =
      use == LineUse::Host && source.locale ? source.Property("_language") : std::nullopt;
  const bool semicolons =
      use == LineUse::Debug && source.PropertyIsTrue("_XML_PhraseBreakSeperate");
  std::string line;
  for (const CWord& word : source.utterance.words()) {
    // Such a word gives neither phonemes nor a separator.
    if (word.morphemes.empty()) continue;
    const CPhoneme* phoneme = word.phonemes().first();
    for (const Morpheme& morpheme : word.morphemes) {
      // `phoneme` runs on across the morphemes of the word, and the loop stops early if their
      // counts exceed the phonemes there are.
      for (uint32_t i = 0; i < morpheme.phonemeCount && phoneme; ++i) {
        line += source.PhoneName(phoneme->id);
        if (language) line += fmt::format("_{}", *language);
        line += ' ';
        phoneme = phoneme->nextInWord();
      }
    }
    // The sentence mark takes the place of any break after the last word.
    if (&word == source.utterance.words().last()) {
      line += SentenceMark(source.utterance.sentence().type);
    } else if (word.breakAfter == Break::Long && semicolons) {
      line += "; ";
    } else {
      const bool pauses = word.breakAfter == Break::Short || word.breakAfter == Break::Long ||
                          word.breakAfter == Break::SsmlSilence;
      line += pauses ? ", " : "_ ";
    }
  }
  return line;
}

}  // namespace zuv::korean
