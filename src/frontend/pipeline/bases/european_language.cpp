/*
 * Supplies what European languages share: finding sentence limits, telling WH-questions from other
 * questions, writing the markup and looking up tag strings. PreTokenize refines the sentence type,
 * and GenerateXML later reads it for the type attribute and the sentence mark, so the order of the
 * two matters. The tag helpers all come down to an index into tagStrings_.
 */
#include "frontend/pipeline/bases/european_language.h"

#include <regex>

#include "frontend/data/language_data.h"
#include "frontend/output/xml_writer.h"
#include "frontend/pipeline/bases/tag_strings.h"
#include "frontend/pipeline/sentence_rules.h"

namespace zuv {
namespace {

// `alternatives` matters only for a plain question; the other types ignore it.
std::string_view TypeName(_eTypeSentence type, bool alternatives) {
  switch (type) {
    case _eTypeSentence::Question:  // a choice falls at its end, as a WH-question does
      return alternatives ? "whquestion" : "question";
    case _eTypeSentence::WhQuestion:
      return "whquestion";
    case _eTypeSentence::Exclamation:
      return "exclamation";
    default:
      return "affirmative";
  }
}

// A question between alternatives changes only the type attribute here; the sentence mark still
// follows the sentence's own type.
XmlDialect EuropeanDialect(const OutputSource& source, bool alternatives) {
  const _eTypeSentence type = source.utterance.sentence().type;
  XmlDialect dialect{.sentenceAttributes = ' ' + XmlAttribute("type", TypeName(type, alternatives)),
                     .spelling = PhoneSpelling::ByClasses(source),
                     .namesPredictedPause = true,
                     .sentenceMark = type == _eTypeSentence::WhQuestion ? '?' : SentenceMark(type),
                     .endsAtLastPhone = true};
  if (const auto domain = source.Property("_DB_domain")) {
    dialect.sentenceAttributes.append(" ").append(*domain);
  }
  dialect.spelling.stressDigits = "012";
  // Unset counts as "true", so secondary stress shows by default; a value other than exactly
  // "true" hides it.
  if (source.Property("_XML_Show_SecondaryStress").value_or("true") == "true") {
    dialect.spelling.marksBothStresses = true;
  } else {
    dialect.spelling.HideSecondaryStress();
  }
  return dialect;
}

}  // namespace

class CLanguageDependentEU::WhPattern {
 public:
  explicit WhPattern(const char* pattern) {
    // Must come before assign, because imbue discards a pattern that is already set.
    regex_.imbue(std::locale::classic());
    // The usual matcher recurses once for each byte it matches; this one needs no deep stack.
    regex_.assign(pattern, std::regex::icase | std::regex::nosubs | std::regex::ECMAScript |
                               std::regex_constants::__polynomial);
  }

  bool IsIn(std::string_view text) const {
    return std::regex_search(text.begin(), text.end(), regex_);
  }

 private:
  std::regex regex_;
};

CLanguageDependentEU::CLanguageDependentEU(const LanguageContext& context,
                                           _eTypeLexerMode lexerMode)
    : CAlphabeticLanguage(context, lexerMode) {}

// Defined here, where WhPattern is a complete type, as destroying the pointer to it requires.
CLanguageDependentEU::~CLanguageDependentEU() = default;

_eTypeResult CLanguageDependentEU::UtteranceBreak(std::string_view text, SentenceExtent& sentence) {
  if (const _eTypeResult result = FindSentenceBegin(text, sentence.begin)) return result;
  // The end is sought in the text from sentence.begin on, so the begin has to be found first and
  // the length counts from there.
  return FindEuropeanSentenceEnd(text.substr(sentence.begin), *this, sentence.length);
}

_eTypeResult CLanguageDependentEU::PreTokenize() {
  const Sentence& sentence = utterance().sentence();
  if (sentence.type == _eTypeSentence::Question && isWHQuestion(sentence.text)) {
    utterance().SetSentenceType(_eTypeSentence::WhQuestion);
  }
  // Returned whether or not the type was changed.
  return kResultNotHandled;
}

bool CLanguageDependentEU::isWHQuestion(std::string_view text) {
  // The pattern is compiled at the first question and kept for later ones.
  if (!whPattern_) whPattern_ = std::make_unique<WhPattern>(getWhQuestionRegexString());
  return whPattern_->IsIn(text);
}

_eTypeResult CLanguageDependentEU::GenerateXML() {
  const _eTypeResult started = labels().Initialize();
  // Checked before `started`, so an utterance without words gives kResultOk whatever Initialize
  // returned.
  if (utterance().words().empty()) return kResultOk;
  if (started != kResultOk) return started;

  const OutputSource source = outputSource();
  const bool alternatives = source.isQuestion() && isAltQuestion(utterance().sentence().text);
  XmlDialect dialect = EuropeanDialect(source, alternatives);
  // Left empty otherwise, so that no word is marked as the end of an alternative.
  if (alternatives) dialect.alternativeConjunction = getAltConjunction();
  // The property takes precedence over the language's own wish to show the lookup tag.
  if (source.PropertyIsTrue("_XML_Show_PoS")) {
    dialect.tag = ShownTag::PartOfSpeech;
  } else if (bShowPosInXML()) {
    dialect.tag = ShownTag::Lookup;
  }
  return QueueXml(ComposeXml(source, dialect), {}, labels());
}

// Compares addresses, not text, so of two equal words each gets its own index. A word outside this
// utterance, or null, gives -1. The walk starts at the first word on each call, so in a loop over
// the words the overloads that take an index are cheaper.
int CLanguageDependentEU::getWordIndex(const CWord* word) const {
  int index = 0;
  for (const CWord& one : utterance().words()) {
    if (&one == word) return index;
    ++index;
  }
  return -1;
}

std::string_view CLanguageDependentEU::getPoSTagString(int index) const {
  // An index that HasTagString rejects gives an empty view, which the helpers below then pass on
  // to their tests.
  return HasTagString(index) ? tagStrings_[index] : std::string_view();
}

std::string_view CLanguageDependentEU::getPoSTagString(const CWord* word) const {
  return getPoSTagString(getWordIndex(word));
}

bool CLanguageDependentEU::hasMainPoSTag(int index, std::string_view main) const {
  return IsMainPoSTag(getPoSTagString(index), main);
}

bool CLanguageDependentEU::hasMainPoSTag(const CWord* word, std::string_view main) const {
  return hasMainPoSTag(getWordIndex(word), main);
}

bool CLanguageDependentEU::hasPoSTagAttr(int index, std::string_view attribute) const {
  return isAttrInPoSTagString(getPoSTagString(index), attribute);
}

bool CLanguageDependentEU::hasPoSTagAttr(const CWord* word, std::string_view attribute) const {
  return hasPoSTagAttr(getWordIndex(word), attribute);
}

// Finds the same phone with or without stress by its name: "o1" is cut to "o", and gets its "1"
// back if `stressed`. Without a "1", find gives npos and the whole name is kept. The result is 0
// if the phone has no name or the phoneme set lacks the variant, so callers must check for it.
PhonemeId CLanguageDependentEU::GetStressedPhoneme(const CPhoneme& phoneme, bool stressed) const {
  const std::string_view name = outputSource().PhoneName(phoneme.id);
  if (name.empty()) return 0;
  std::string variant(name.substr(0, name.find('1')));
  if (stressed) variant += '1';
  return data().phonemeSet().IdOf(variant).value_or(0);
}

}  // namespace zuv
