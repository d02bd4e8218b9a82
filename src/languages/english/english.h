// What all English front ends share. The locales in locales.cpp add how Hangul is read, which
// spellings of "the" change before a vowel, and the label dialect.
#pragma once

#include "frontend/output/linked_labels.h"
#include "frontend/pipeline/language_dependent.h"
#include "languages/english/clitics.h"

namespace zuv {

// What one English locale does differently from the next.
struct EnglishLocale {
  bool (*isArticle)(std::string_view word);
  const LinkedLabelDialect& labels;
  const english::CliticSounds& clitics = english::kClitics;
};

class CEnglish : public CLanguageDependent {
 public:
  CEnglish(const LanguageContext& context, const EnglishLocale& locale);

  _eTypeResult _Load(CLanguageData& data) override;

  // No sentence ends after an abbreviation of the word lists: "Dr. Smith".
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t offset) override;

  // Reads Hangul words with English sounds.
  _eTypeResult PrePoSTag() override;
  _eTypeResult PoSTag() override;

  // Pronunciations that depend on the neighbouring words or on the edge of the sentence.
  _eTypeResult PreG2P() override;
  _eTypeResult G2P() override;
  _eTypeResult G2P_ProcessApostrophe(std::string_view ending, std::string& names) override;
  // "The" takes the vowel of "thee" before a vowel: "the apple".
  _eTypeResult PreSyllabify() override;

  _eTypeResult PhraseBreak() override;
  // Words next to a long break sound as they do at the edge of a sentence.
  _eTypeResult PostPhraseBreak() override;

  _eTypeResult GenerateLabel() override;
  _eTypeResult GenerateXML() override;
  _eTypeResult GeneratePhonemeLabel() override;

 protected:
  // The tag that the lexicons are asked with. Those of all five locales hold the tagger's own tags;
  // one that has only broad classes would answer with english::BroadTagOf.
  virtual uint8_t GetG2PPoSTag(uint8_t tag) const { return tag; }

 private:
  const EnglishLocale locale_;
};

}  // namespace zuv
