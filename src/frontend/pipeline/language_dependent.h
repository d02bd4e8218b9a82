// What a language class is: the steps and hooks that it may take over from the front end.
#pragma once

#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/text/lexer_mode.h"
#include "frontend/text/token_pattern.h"
#include "frontend/utterance/utterance.h"
#include "zuv/result.h"

namespace zuv {

class CLabel;
class CLanguageData;
class ILanguage;
struct OutputSource;
struct ProcessOptions;

// A sentence inside a longer text, in bytes.
struct SentenceExtent {
  size_t begin = 0;
  size_t length = 0;
};

// Every operation with a result answers kResultOk when it has done the work and kResultNotHandled
// to have the default run. Anything else ends the sentence with that result.
class ILanguageDependent : public ITokenPatternClient {
 public:
  virtual ~ILanguageDependent() = default;

  virtual void SetLexerMode(_eTypeLexerMode mode) = 0;
  virtual _eTypeLexerMode GetLexerMode() const = 0;
  virtual const PhonemeClasses& classes() const = 0;
  virtual void _SetPhonemeInfo() = 0;

  // After the data is loaded, to put the class's own model into its slot there. Front ends that
  // share the data later are not asked, and the slot frees what it holds.
  virtual _eTypeResult _Load(CLanguageData&) { return kResultOk; }
  // After each sentence.
  virtual void Reset() {}

  // The sentence break. `text` is all that is left of the input, or in SSML of the paragraph
  // without its tags: look no further than needed. UtteranceBreak is not asked about SSML.
  virtual _eTypeResult UtteranceBreak(std::string_view /*text*/, SentenceExtent&) {
    return kResultNotHandled;
  }
  virtual _eTypeResult Sentence_Begin(std::string_view /*text*/, size_t& /*skipped*/) {
    return kResultNotHandled;
  }
  virtual _eTypeResult Sentence_End(std::string_view /*text*/, size_t& /*length*/) {
    return kResultNotHandled;
  }
  virtual _eTypeResult Sentence_Type(_eTypeSentence&, std::string_view /*sentence*/) {
    return kResultNotHandled;
  }
  // Whether the sentence that `text` starts with ends with the full stop or space at `offset`.
  virtual bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view, size_t) {
    return false;
  }
  virtual bool UtteranceBreak_WhetherToBreak_HANGUL_SPACE(std::string_view, size_t) {
    return false;
  }
  virtual bool UtteranceBreak_WhetherToBreak_DOT_SPACE(std::string_view, size_t) { return false; }

  // The analysis, in the order it runs.
  virtual _eTypeResult PreTokenize() { return kResultNotHandled; }
  virtual _eTypeResult Tokenize() { return kResultNotHandled; }
  virtual _eTypeResult PostTokenize() { return kResultNotHandled; }
  virtual _eTypeResult Token_Notation() { return kResultNotHandled; }
  virtual _eTypeResult PreNormalize() { return kResultNotHandled; }
  virtual _eTypeResult Normalize() { return kResultNotHandled; }
  virtual _eTypeResult PostNormalize() { return kResultNotHandled; }
  virtual _eTypeResult Word_Notation() { return kResultNotHandled; }
  virtual _eTypeResult PrePoSTag() { return kResultNotHandled; }
  virtual _eTypeResult PoSTag() { return kResultNotHandled; }
  virtual _eTypeResult PostPoSTag() { return kResultNotHandled; }
  virtual _eTypeResult PoS_Notation() { return kResultNotHandled; }
  virtual _eTypeResult PreG2P() { return kResultNotHandled; }
  virtual _eTypeResult G2P() { return kResultNotHandled; }
  virtual _eTypeResult PostG2P() { return kResultNotHandled; }
  virtual _eTypeResult PreSyllabify() { return kResultNotHandled; }
  virtual _eTypeResult Syllabify() { return kResultNotHandled; }
  virtual _eTypeResult PostSyllabify() { return kResultNotHandled; }
  virtual _eTypeResult Phoneme_Notation() { return kResultNotHandled; }
  virtual _eTypeResult PrePhraseBreak() { return kResultNotHandled; }
  virtual _eTypeResult PhraseBreak() { return kResultNotHandled; }
  virtual _eTypeResult PostPhraseBreak() { return kResultNotHandled; }
  virtual _eTypeResult Phrasing_Notation() { return kResultNotHandled; }
  virtual _eTypeResult PreTone() { return kResultNotHandled; }
  virtual _eTypeResult Tone() { return kResultNotHandled; }
  virtual _eTypeResult PostTone() { return kResultNotHandled; }

  // The outputs.
  virtual _eTypeResult GenerateNotation() { return kResultNotHandled; }
  virtual _eTypeResult PreGenerateLabel() { return kResultNotHandled; }
  virtual _eTypeResult GenerateLabel() { return kResultNotHandled; }
  virtual _eTypeResult PostGenerateLabel() { return kResultNotHandled; }
  virtual _eTypeResult PreGenerateXML() { return kResultNotHandled; }
  virtual _eTypeResult GenerateXML() { return kResultNotHandled; }
  virtual _eTypeResult PostGenerateXML() { return kResultNotHandled; }
  virtual _eTypeResult GenerateDurationLabel() { return kResultNotHandled; }
  virtual _eTypeResult PrePhoneticize() { return kResultNotHandled; }
  virtual _eTypeResult Phoneticize() { return kResultNotHandled; }
  virtual _eTypeResult PostPhoneticize() { return kResultNotHandled; }
  virtual _eTypeResult PreGeneratePhonemeLabel() { return kResultNotHandled; }
  virtual _eTypeResult GeneratePhonemeLabel() { return kResultNotHandled; }
  virtual _eTypeResult PostGeneratePhonemeLabel() { return kResultNotHandled; }

  // Hooks inside the default steps.
  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords&) override {
    return kResultNotHandled;
  }
  // The phoneme names of an `ending` such as "'s", whose stem has its phonemes already.
  virtual _eTypeResult G2P_ProcessApostrophe(std::string_view /*ending*/, std::string& /*names*/) {
    return kResultNotHandled;
  }
  virtual _eTypeResult G2P_PredictStress(CWord&) { return kResultNotHandled; }
};

// What a language class works on. All of it outlives the class.
struct LanguageContext {
  ILanguage& owner;
  CUtterance& utterance;
  const CLanguageData& data;  // still empty while the class is constructed
};

// The base of every language class. By itself it gives the default analysis.
class CLanguageDependent : public ILanguageDependent {
 public:
  explicit CLanguageDependent(const LanguageContext& context,
                              _eTypeLexerMode lexerMode = kLexerAllLetters)
      : context_(context), lexerMode_(lexerMode) {}

  void SetLexerMode(_eTypeLexerMode mode) final { lexerMode_ = mode; }
  _eTypeLexerMode GetLexerMode() const final { return lexerMode_; }
  uint32_t GetTokenPatternOption() const final { return tokenPatternOption_; }
  const PhonemeClasses& classes() const final { return classes_; }
  void _SetPhonemeInfo() override { classes_ = kDefaultPhonemeClasses; }

  // The default steps are the owner's operations of the same names.
  ILanguage& owner() const { return context_.owner; }
  CUtterance& utterance() const { return context_.utterance; }
  const CLanguageData& data() const { return context_.data; }
  const ProcessOptions& options() const;
  std::optional<std::string_view> GetProperty(std::string_view key) const;
  CLabel& labels() const;
  OutputSource outputSource() const;

 protected:
  void SetTokenPatternOption(uint32_t option) { tokenPatternOption_ = option; }
  void SetPhonemeClasses(const PhonemeClasses& classes) { classes_ = classes; }

 private:
  LanguageContext context_;
  _eTypeLexerMode lexerMode_;
  uint32_t tokenPatternOption_ = 0;
  PhonemeClasses classes_;
};

// Takes an ILanguage, a CUtterance and a CLanguageData, and gives a new ILanguageDependent or null.
using LanguageFactory = void* (*)(void* owner, void* utterance, void* data);

// The factory of a class that is constructed from a LanguageContext.
template <class Language>
void* CreateLanguage(void* owner, void* utterance, void* data) {
  if (!owner || !utterance || !data) return nullptr;
  try {
    ILanguageDependent* language = new Language(
        LanguageContext{*static_cast<ILanguage*>(owner), *static_cast<CUtterance*>(utterance),
                        *static_cast<const CLanguageData*>(data)});
    return language;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;  // as malloc tells it, so that a caller can tell it from bad arguments
    return nullptr;
  } catch (...) {
    // Hosts can call factories, and no exception may reach them. A constructor that did without
    // an optional block before it failed for another reason must not pass for one without memory.
    errno = 0;
    return nullptr;
  }
}

}  // namespace zuv
