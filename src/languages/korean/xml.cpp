// The markup of a Korean sentence: a div for each word, morpheme group or morpheme, whose phoneme
// element gives the reading as an alias, so that the port engine says what this front end chose.
#include <fmt/format.h>

#include "frontend/output/xml_writer.h"
#include "frontend/utterance/label_queue.h"
#include "languages/korean/output.h"

namespace zuv::korean {
namespace {

// A one-word question that a particular voice says slower, with the vowel it was recorded with.
constexpr std::string_view kSlowQuestionVoice = "zavi";
constexpr PhonemeId kSlowQuestionFirst = 0x134, kSlowQuestionSecond = 0x66;
constexpr PhonemeId kSlowQuestionVowel = 0x62;
constexpr int32_t kSlowQuestionRate = 60;

// These are read once in the constructor, so a property that changes while a sentence is being
// written has no effect on it. `language` is empty when the source has no locale, and phone names
// then carry no suffix.
struct Options {
  bool morphemeBoundaries, syllableBoundaries, tags, semicolons;
  std::optional<std::string_view> language;  // the suffix of a multilingual voice's phones
};

// Made for one sentence and used up by Write(), which moves the builder out. It keeps a reference
// to the source, so the source must outlive it, and in the word form it also changes words of the
// source's utterance.
class XmlWriter {
 public:
  explicit XmlWriter(const OutputSource& source)
      : source_(source),
        options_{.morphemeBoundaries = source.PropertyIsTrue("_XML_Show_MorphemeBoundary"),
                 .syllableBoundaries = source.PropertyIsTrue("_XML_Show_SyllableBoundary"),
                 .tags = source.PropertyIsTrue("_XML_Show_PoS"),
                 .semicolons = source.PropertyIsTrue("_XML_PhraseBreakSeperate"),
                 .language = source.locale ? source.Property("_language") : std::nullopt},
        xml_(XmlDialect::WithProsodyWeights(source).sentenceAttributes) {}

  std::string Write() &&;

 private:
  // The alias of morphemes [first, last) of `word`, whose phonemes start at `phoneme`.
  std::string Alias(const CWord& word, size_t first, size_t last, const CPhoneme*& phoneme,
                    bool everySyllable) const;
  std::string_view EndMark(const CWord& word) const;
  void WriteTraining(const CWord& word);
  void WriteGroups(const CWord& word);
  void WriteWord(CWord& word);
  void SlowOneWordQuestion();

  const OutputSource& source_;
  Options options_;
  XmlBuilder xml_;
};

// `phoneme` is a cursor that the call moves past the phonemes it has written. Calls for one word
// must therefore take its morphemes in order and without gaps, starting at the word's first
// phoneme.
std::string XmlWriter::Alias(const CWord& word, size_t first, size_t last, const CPhoneme*& phoneme,
                             bool everySyllable) const {
  std::string alias;
  // Starting from the syllable of the first phoneme keeps a separator from ever opening an alias,
  // even when the alias begins in the middle of a word.
  const CSyllable* syllable = phoneme ? phoneme->syllable() : nullptr;
  for (size_t m = first; m < last; ++m) {
    // The cursor is tested as well as the count, so a word with fewer phonemes than its morphemes
    // claim ends early.
    for (uint32_t i = 0; i < word.morphemes[m].phonemeCount && phoneme; ++i) {
      // A separator needs a new syllable, so a morpheme that starts inside a syllable gets none.
      // With morphemes of 3 and 2 phonemes over syllables of 2 and 3, `everySyllable` gives
      // "a|b|.c|d|e|"; without it and with the options off, the result is "a|b|c|d|e|".
      if (phoneme->syllable() != syllable) {
        const bool morphemeStart = i == 0;
        if (morphemeStart && options_.morphemeBoundaries) {
          alias += '+';
        } else if (everySyllable || options_.syllableBoundaries || morphemeStart) {
          alias += '.';
        }
        // Updated even when no separator was written; otherwise the next phoneme of this syllable
        // would look like a boundary too.
        syllable = phoneme->syllable();
      }
      alias += source_.PhoneName(phoneme->id);
      if (options_.language) alias += fmt::format("_{}", *options_.language);
      alias += '|';
      phoneme = phoneme->nextInWord();
    }
  }
  return alias;
}

std::string_view XmlWriter::EndMark(const CWord& word) const {
  // The last word is told by its address, so `word` must be the utterance's own object and not a
  // copy. Its mark comes from the sentence type and outranks its break.
  if (&word == source_.utterance.words().last()) return source_.isQuestion() ? "?" : ".";
  if (word.breakAfter == Break::Long && options_.semicolons) return ";";
  // A long break arrives here only when semicolons are off, and then reads like a short one.
  const bool pauses = word.breakAfter == Break::Short || word.breakAfter == Break::Long ||
                      word.breakAfter == Break::SsmlSilence;
  return pauses ? "," : "";
}

// For training a phrasing model: each morpheme with its tag and whether the word goes on.
void XmlWriter::WriteTraining(const CWord& word) {
  // One cursor serves all the morphemes: each Alias call starts where the one before stopped.
  const CPhoneme* phoneme = word.phonemes().first();
  for (size_t m = 0; m < word.morphemes.size(); ++m) {
    const std::string_view text = word.TextOf(word.morphemes[m]);
    const bool last = m + 1 == word.morphemes.size();
    xml_.OpenWord(text);
    xml_.AddAttribute("POS", source_.TagName(word.morphemes[m].tag));
    xml_.AddAttribute("compound", last ? "false" : "true");
    std::string alias = Alias(word, m, m + 1, phoneme, true);
    if (last) alias += EndMark(word);
    xml_.CloseWord(alias, text);
  }
}

// A stem with the endings and particles after it (tags 0x50 to 0x6F) is one group.
void XmlWriter::WriteGroups(const CWord& word) {
  // Untagged morphemes join the group before them too. The test begins with the second morpheme of
  // a group, so a word that opens with a bound tag still gets a group of its own.
  const auto bound = [](uint8_t tag) { return tag == kUntagged || (tag >= 0x50 && tag <= 0x6F); };
  const CPhoneme* phoneme = word.phonemes().first();
  for (size_t first = 0; first < word.morphemes.size();) {
    size_t last = first + 1;
    while (last < word.morphemes.size() && bound(word.morphemes[last].tag)) ++last;
    const Morpheme& from = word.morphemes[first];
    const Morpheme& to = word.morphemes[last - 1];
    // The text is cut from the word as one piece, from the start of the first morpheme to the end
    // of the last, so whatever lies between them is kept.
    const std::string_view text =
        std::string_view(word.text()).substr(from.offset, to.offset + to.size - from.offset);
    std::string alias = Alias(word, first, last, phoneme, false);
    // Only the group that closes the word carries the mark; an earlier one would put a pause
    // inside the word.
    if (last == word.morphemes.size()) alias += EndMark(word);
    xml_.OpenWord(text);
    xml_.CloseWord(alias, text);
    first = last;
  }
}

// The order of the tests matters: a word with an SSML break is written as that break alone, and a
// word without phonemes writes nothing, not even its end mark.
void XmlWriter::WriteWord(CWord& word) {
  if (word.breakAfter == Break::Ssml) {
    xml_.AddBreak(word.breakTime, '\n');
    return;
  }
  if (word.phonemes().empty()) return;
  if (word.breakAfter == Break::SsmlSilence && &word == source_.utterance.words().last()) {
    // Set before AddProsody sees the word, and it stays in the utterance. The test after CloseWord
    // then writes the pause as a break behind the word.
    word.breakAfter = Break::Ssml;  // silence after the last word has no word to delay
  }
  xml_.OpenWord(word.text());
  if (options_.tags) {
    // A word has several morphemes but one attribute, so the tag of the first stands for it;
    // without morphemes the attribute is empty.
    xml_.AddAttribute("POS", word.morphemes.empty() ? "" : source_.TagName(word.morphemes[0].tag));
  }
  AddProsody(word, xml_);
  const CPhoneme* phoneme = word.phonemes().first();
  const std::string alias =
      Alias(word, 0, word.morphemes.size(), phoneme, false) + std::string(EndMark(word));
  xml_.CloseWord(alias, word.text());
  if (word.breakAfter == Break::Ssml) xml_.AddBreak(word.breakTime, '\n');
}

// Changes the utterance itself, so it has to run before the words are written. The tests
// short-circuit: `word` is followed only once the utterance is known to have exactly one word.
void XmlWriter::SlowOneWordQuestion() {
  CWord* word = source_.utterance.words().first();
  if (source_.Property("_DB_name") != kSlowQuestionVoice || source_.utterance.words().size() != 1 ||
      !source_.isQuestion() || word->phonemes().size() != 2 ||
      word->phonemes().first()->id != kSlowQuestionFirst ||
      word->phonemes().last()->id != kSlowQuestionSecond) {
    return;
  }
  // An effect the word already has keeps its other values; only the rate is replaced.
  if (!word->prosody) word->prosody = SsmlEffect{.volume = 0};
  word->prosody->rate = kSlowQuestionRate;
  word->phonemes().last()->id = kSlowQuestionVowel;
}

std::string XmlWriter::Write() && {
  const bool training = source_.PropertyIsTrue("_XML_PhraseBreakTraining");
  const bool groups = source_.PropertyIsTrue("_XML_Segmentation_By_Morpheme");
  // Training wins when both properties are set. The question is slowed only in the word form, the
  // one form that writes prosody.
  if (!training && !groups) SlowOneWordQuestion();
  for (CWord& word : source_.utterance.words()) {
    if (training) {
      WriteTraining(word);
    } else if (groups) {
      WriteGroups(word);
    } else {
      WriteWord(word);
    }
  }
  return std::move(xml_).Finish();
}

}  // namespace

// The queue is initialized before the utterance is looked at, so a sentence without words still
// leaves an initialized queue and succeeds. A failure to initialize returns before any markup is
// built.
_eTypeResult WriteXml(const OutputSource& source, SpeakingStyle style, CLabel& queue) {
  if (const _eTypeResult result = queue.Initialize()) return result;
  if (source.utterance.words().empty()) return kResultOk;
  return QueueXml(XmlWriter(source).Write(), style, queue);
}

}  // namespace zuv::korean
