#include "languages/english/english.h"

#include "frontend/data/language_data.h"
#include "frontend/output/phonetic_string.h"
#include "frontend/output/xml_writer.h"
#include "frontend/pipeline/language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/english/breaks.h"
#include "languages/english/context_pronunciations.h"
#include "languages/english/foreign_words.h"
#include "languages/english/hangul.h"
#include "languages/english/labels.h"
#include "languages/english/symbols.h"
#include "languages/english/tagging.h"

namespace zuv {
namespace {

using namespace english;

_eTypeLexerMode LexerModeFor(const CLanguageData& data) {
  return ReadsGreekWords(data) ? kLexerBasicLatin | kLexerGreekWords : kLexerBasicLatin;
}

}  // namespace

CEnglish::CEnglish(const LanguageContext& context, const EnglishLocale& locale)
    : CLanguageDependent(context, LexerModeFor(context.data)), locale_(locale) {}

_eTypeResult CEnglish::_Load(CLanguageData& data) {
  SetLexerMode(LexerModeFor(data));
  LoadPhrasingModel(data);
  return kResultOk;
}

bool CEnglish::UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t offset) {
  return !EndsInAbbreviation(data(), text.substr(0, offset));
}

_eTypeResult CEnglish::PrePoSTag() {
  RewriteHangulWords(utterance(), kHangul);
  return kResultOk;
}

_eTypeResult CEnglish::PoSTag() {
  if (const _eTypeResult result = TagByTrees(utterance(), data(), kTagging)) return result;
  for (CWord& word : utterance().words()) word.lookupTag = GetG2PPoSTag(word.posTag);
  return kResultOk;
}

_eTypeResult CEnglish::PreG2P() {
  PronounceSentenceEdges(utterance(), data());
  return PronounceWordGroups(utterance(), data());
}

// One pass over both kinds of word, so that a clitic finds the phoneme before it.
_eTypeResult CEnglish::G2P() {
  const Pronouncer pronouncer(utterance(), data(), owner().GetCurrentLanguage(), this);
  for (CWord& word : utterance().words()) {
    if (!PronounceForeignWord(word, utterance(), data())) pronouncer.Pronounce(word);
  }
  return kResultOk;
}

_eTypeResult CEnglish::G2P_ProcessApostrophe(std::string_view ending, std::string& names) {
  const CPhoneme* before = utterance().phonemes().last();
  const auto sounds = ReadClitic(ending, before ? before->id : 0, locale_.clitics);
  if (!sounds) return kResultNotHandled;
  names = *sounds;
  return kResultOk;
}

_eTypeResult CEnglish::PreSyllabify() {
  for (const CWord& word : utterance().words()) {
    if (!word.next() || word.phonemes().size() < 2 || !locale_.isArticle(word.text())) continue;
    CPhoneme& vowel = *word.phonemes().first()->next();
    const CPhoneme* following = word.next()->phonemes().first();
    if (vowel.id == PHONEME_ax && following && classes().bVowel(following->id)) {
      vowel.id = PHONEME_iy;
    }
  }
  return kResultOk;
}

_eTypeResult CEnglish::PhraseBreak() {
  if (!options().bNoPhraseBreak) {
    if (const _eTypeResult result = PredictBreaks(outputSource())) return result;
  }
  return BuildPhrases(utterance(), kPhraseAtEveryBreak);
}

_eTypeResult CEnglish::PostPhraseBreak() {
  PronounceLongBreaks(utterance(), data());
  return kResultOk;
}

_eTypeResult CEnglish::GenerateLabel() {
  // In the base dialect the queue's listeners hear nothing of a sentence without sounds.
  if (&locale_.labels == &kBaseLabels && utterance().phonemes().empty()) return kResultOk;
  if (const _eTypeResult result = labels().Initialize()) return result;
  return WriteLinkedLabels(outputSource(), locale_.labels, labels());
}

_eTypeResult CEnglish::GenerateXML() {
  if (const _eTypeResult result = labels().Initialize()) return result;
  if (utterance().words().empty()) return kResultOk;
  const OutputSource source = outputSource();
  const std::string markup = ComposeXml(source, XmlDialect::WithProsodyWeights(source));
  return QueueXml(markup, owner().speakingStyle(), labels());
}

// The phones as the markup has them, but without a locale.
_eTypeResult CEnglish::GeneratePhonemeLabel() {
  const OutputSource source = outputSource();
  XmlDialect dialect = XmlDialect::WithProsodyWeights(source);
  dialect.spelling.locale.reset();
  DumpPhonemeLine(SpellSentence(source, dialect.spelling, dialect.pauses));
  return kResultOk;
}

}  // namespace zuv
