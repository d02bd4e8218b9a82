/*
 * Writes an analysed sentence as markup, steered by an XmlDialect that holds the choices in which
 * the outputs differ. ComposeXml walks the words once, giving each word with phones an element
 * whose alias spells its phones and the pauses after them, and turning explicit breaks into
 * elements of their own. The caller then hands the string to QueueXml. WriteDurationRecords is
 * independent of the markup and walks the same words to queue their origins.
 */
#include "frontend/output/xml_writer.h"

#include "frontend/output/debug_stream.h"

namespace zuv {
namespace {

// Ends in a blank, or is empty.
std::string SeedAttribute() {
  if (gCtrl_uRandomSeed == 0) return {};
  return XmlAttribute("randomseed", std::to_string(gCtrl_uRandomSeed)) + ' ';
}

ShownTag TagAskedFor(const OutputSource& source) {
  return source.PropertyIsTrue("_XML_Show_PoS") ? ShownTag::PartOfSpeech : ShownTag::None;
}

// An empty alternativeConjunction equals no text, so in a dialect without one this is false for
// every word. The comparison is exact, including case.
bool EndsAlternative(const CWord& word, const XmlDialect& dialect) {
  return word.next() && word.next()->text() == dialect.alternativeConjunction;
}

// The last condition keeps the mark inside the word: when the next phone opens the following word,
// its syllable has another parent and no "." is written.
bool StartsAnotherSyllable(const CPhoneme& phoneme, const CPhoneme& before, const CWord& word) {
  return phoneme.parent() && phoneme.parent() != before.parent() &&
         phoneme.parent()->parent() == &word;
}

class SentenceWriter {
 public:
  SentenceWriter(const OutputSource& source, const XmlDialect& dialect)
      : source_(source),
        dialect_(dialect),
        showsSyllables_(source.PropertyIsTrue("_XML_Show_SyllableBoundary")),
        xml_(dialect.sentenceAttributes) {}

  std::string Write() && {
    bool phonesLeft = !source_.utterance.phonemes().empty();
    for (CWord& word : source_.utterance.words()) {
      // phonesLeft changes only after a word with phones, so once that word's last phone ends the
      // chain, the breaks and silent words behind it are left out.
      if (dialect_.endsAtLastPhone && !phonesLeft) break;
      if (word.breakAfter == Break::Ssml) {
        xml_.AddBreak(word.breakTime, ' ');
      } else if (!word.phonemes().empty()) {
        WriteWord(word);
        phonesLeft = LastPhonemeWith(word)->next() != nullptr;
      }
    }
    return std::move(xml_).Finish();
  }

 private:
  void WriteWord(CWord& word) {
    // Has to come before AddProsody and Alias, which both test for SsmlSilence. After the change
    // the word gets neither "sil_duration" nor the final comma, but a break element behind it.
    if (word.breakAfter == Break::SsmlSilence && !word.next()) word.breakAfter = Break::Ssml;
    xml_.OpenWord(word.text());
    if (dialect_.tag != ShownTag::None) {
      const uint8_t tag = dialect_.tag == ShownTag::Lookup ? word.lookupTag : word.posTag;
      xml_.AddAttribute("POS", source_.TagName(tag));
    }
    if (EndsAlternative(word, dialect_)) xml_.AddAttribute("type", "question");
    AddProsody(word, xml_);
    xml_.CloseWord(Alias(word), word.text());
    if (word.breakAfter == Break::Ssml) xml_.AddBreak(word.breakTime, '\n');
  }

  // Each phone is spelled and closed with "|", then comes the mark for whatever follows it. For
  // "go" as the whole sentence, g gives "g|" and o1 gives "o1|" plus the sentence mark, hence
  // "g|o1|.".
  std::string Alias(const CWord& word) const {
    std::string alias;
    ForEachPhonemeWith(word, [&](const CPhoneme& phoneme) {
      const CPhoneme* next = phoneme.next();
      if (!IsPauseId(phoneme.id) || (phoneme.id == kModelPauseId && dialect_.namesPredictedPause)) {
        dialect_.spelling.Append(alias, source_, phoneme);
        alias += '|';
        if (showsSyllables_ && next && StartsAnotherSyllable(*next, phoneme, word)) alias += '.';
      }
      // A pause is marked from the phone before it, by looking at the next id. This also runs when
      // the current phone is itself a pause that was not spelled.
      if (next) {
        alias += dialect_.pauses.For(next->id);
      } else {
        alias += dialect_.sentenceMark;
      }
    });
    // The rise before the conjunction needs a comma, but one that a pause has already put at the
    // end is not doubled. A conjunction without phones adds none.
    if (EndsAlternative(word, dialect_) && !word.next()->phonemes().empty() &&
        !alias.ends_with(',')) {
      alias += ',';
    }
    if (word.breakAfter == Break::SsmlSilence) alias += ',';
    return alias;
  }

  const OutputSource& source_;
  const XmlDialect& dialect_;
  const bool showsSyllables_;
  XmlBuilder xml_;
};

}  // namespace

XmlDialect XmlDialect::Default(const OutputSource& source) {
  XmlDialect dialect{.tag = TagAskedFor(source),
                     .spelling = PhoneSpelling::ByClasses(source),
                     .sentenceMark = SentenceMark(source.utterance.sentence().type)};
  if (const auto domain = source.Property("_DB_domain")) {
    dialect.sentenceAttributes.append(" ").append(*domain);
  }
  if (const std::string seed = SeedAttribute(); !seed.empty()) {
    dialect.sentenceAttributes.append(" ").append(seed);
  }
  dialect.spelling.storedStress = StoredStress::AsPrimary;
  dialect.spelling.locale = source.locale;
  if (!source.PropertyIsTrue("_XML_Show_SecondaryStress")) dialect.spelling.HideSecondaryStress();
  return dialect;
}

XmlDialect XmlDialect::WithProsodyWeights(const OutputSource& source) {
  XmlDialect dialect{.sentenceAttributes = ' ' + SeedAttribute(),
                     .tag = TagAskedFor(source),
                     .spelling = PhoneSpelling::ByDefaultBits(source),
                     .pauses = {.predicted = ";"},
                     .sentenceMark = SentenceMark(source.utterance.sentence().type)};
  const auto duration = source.Property("_XML_Set_HTS_wTPDur");
  const auto pitch = source.Property("_XML_Set_HTS_wTPF0");
  // A domain takes precedence over the weights, and the weights are written only as a pair: with
  // just one of them set, neither appears.
  if (const auto domain = source.Property("_DB_domain")) {
    dialect.sentenceAttributes += *domain;
  } else if (duration && pitch) {
    dialect.sentenceAttributes +=
        XmlAttribute("wTPDur", *duration) + ' ' + XmlAttribute("wTPF0", *pitch);
  }
  dialect.spelling.stressDigits = "012";
  dialect.spelling.locale = source.locale;
  return dialect;
}

// To be called between OpenWord and CloseWord. The silence comes from the word's break, so it is
// written even when the word has no prosody; a rate, pitch or volume of 0 is left out.
void AddProsody(const CWord& word, XmlBuilder& xml) {
  if (word.breakAfter == Break::SsmlSilence) xml.AddAttribute("sil_duration", word.breakTime);
  if (!word.prosody) return;
  if (word.prosody->rate != 0) xml.AddAttribute("rate", word.prosody->rate);
  if (word.prosody->pitch != 0) xml.AddAttribute("pitch", word.prosody->pitch);
  if (word.prosody->volume != 0) xml.AddAttribute("volume", word.prosody->volume);
  if (word.prosody->bleep) xml.AddAttribute("expletive", 1);
}

std::string ComposeXml(const OutputSource& source, const XmlDialect& dialect) {
  return SentenceWriter(source, dialect).Write();
}

_eTypeResult QueueXml(std::string_view markup, SpeakingStyle style, CLabel& queue) {
  const _eTypeResult result = queue.Add(markup, style);
  // The debug copy is written even if the queue refused the markup; the result is that of the
  // queue.
  WriteDebugLine(gXML_fp, markup);
  return result;
}

// A word of three phones yields four records, the last for its end. Pauses and words without
// phones yield none, and a word without an origin takes that of the sentence.
void WriteDurationRecords(const CUtterance& utterance, CLabel& queue) {
  for (const CWord& word : utterance.words()) {
    if (word.phonemes().empty()) continue;
    const _T_Origin origin = word.origin.value_or(utterance.sentence().origin);
    for (const CPhoneme& phoneme : word.phonemes()) {
      if (!IsPauseId(phoneme.id)) queue.DURATION_Add(origin);
    }
    queue.DURATION_Add(origin);
  }
}

}  // namespace zuv
