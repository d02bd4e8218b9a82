// The base of the languages that tag with the maximum-entropy tagger: French, German, Italian and
// Spanish. It brings their sentence break, the kinds of question, their markup, and queries over
// the full tags. The tagger itself is the subclass's, in the model slot of the language data.
#pragma once

#include <memory>
#include <vector>

#include "frontend/pipeline/bases/alphabetic_language.h"
#include "frontend/pipeline/bases/european_sentence_break.h"

namespace zuv {

class CLanguageDependentEU : public CAlphabeticLanguage, private FullStopJudge {
 public:
  explicit CLanguageDependentEU(const LanguageContext& context,
                                _eTypeLexerMode lexerMode = kLexerAllLetters);
  ~CLanguageDependentEU() override;

  _eTypeResult UtteranceBreak(std::string_view text, SentenceExtent& sentence) override;
  FullStop CheckRegexBreak(std::string_view, std::string_view) override {
    return FullStop::Undecided;
  }
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view, size_t) override {
    return false;
  }
  bool UtteranceBreak_WhetherToBreak_DIGIT_DOT_SPACE(std::string_view, size_t) override {
    return true;
  }

  // Tells WH-questions from other questions, and leaves the step itself to the default.
  _eTypeResult PreTokenize() override;
  _eTypeResult GenerateXML() override;

 protected:
  // Searches `text` for the pattern, ignoring ASCII case.
  virtual bool isWHQuestion(std::string_view text);
  // In ECMAScript syntax; asked once. The empty pattern makes every question a WH-question.
  virtual const char* getWhQuestionRegexString() const { return ""; }
  // Whether a question offers a choice, and the word between its alternatives.
  virtual bool isAltQuestion(std::string_view text) const = 0;
  virtual std::string_view getAltConjunction() const = 0;
  // Whether the markup shows each word's lookup tag even when the voice asks for no tags.
  virtual bool bShowPosInXML() const { return true; }

  virtual _eTypeResult LoadPostagger(CLanguageData&) { return kResultOk; }
  // Fills `tagStrings_`.
  virtual _eTypeResult PostagUtteranceAndSave() { return kResultOk; }
  // The name under which the tag set knows a full tag; it may point into `tag`.
  virtual std::string_view convertPoSTagString(std::string_view tag) const { return tag; }

  // The place of a word in the sentence, from 0; -1 for null and for a deleted word.
  int getWordIndex(const CWord* word) const;
  // A word without a full tag gives "", and false in the queries.
  std::string_view getPoSTagString(int index) const;
  std::string_view getPoSTagString(const CWord* word) const;
  // Compares as many bytes as the word's main tag has, so "V" passes for "VERB".
  bool hasMainPoSTag(int index, std::string_view main) const;
  bool hasMainPoSTag(const CWord* word, std::string_view main) const;
  bool hasPoSTagAttr(int index, std::string_view attribute) const;
  bool hasPoSTagAttr(const CWord* word, std::string_view attribute) const;

  // The id of "a1" or "a" for either of them; 0 if the phoneme set has no such name.
  PhonemeId GetStressedPhoneme(const CPhoneme& phoneme, bool stressed) const;

  std::vector<std::string> tagStrings_;  // one for each word, in order

 private:
  class WhPattern;

  bool HasTagString(int index) const { return index >= 0 && index < std::ssize(tagStrings_); }

  std::unique_ptr<WhPattern> whPattern_;
};

}  // namespace zuv
