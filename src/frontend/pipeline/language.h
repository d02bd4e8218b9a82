// The front end: turns a text into labels or XML, one sentence at a time.
//
//     language.InputText(text);
//     while (language.SentenceBreak() == kResultOk) {
//       language.Process();  // fills the utterance and the label queue
//       language.Reset();
//     }
//
// One thread at a time may use it. Front ends that share their data may run side by side.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/language_dependent.h"
#include "frontend/pipeline/process_options.h"
#include "frontend/pipeline/sentence_breaker.h"
#include "frontend/text/lexer.h"
#include "frontend/utterance/utterance.h"
#include "zuv/locale.h"
#include "zuv/notation_listener.h"
#include "zuv/voice.h"

namespace zuv {

class CProperty;
class _TypeModelFiles;
struct CLabelFormat;
struct SpeakingStyle;

// Picks the class for a language and a voice; null if there is none. The library's own is
// FindLanguageFactory in languages/registry.h.
using LanguageRegistry = LanguageFactory (*)(_eTypeLanguage language, const CProperty* properties);

class ILanguage {
 public:
  // `properties` may be null. Both it and `labels` must outlive the front end.
  ILanguage(LanguageRegistry registry, const CProperty* properties, CLabel& labels);
  // A second front end over the loaded data of `other`, with its options and properties.
  ILanguage(const ILanguage& other, CLabel& labels);
  ILanguage(const ILanguage&) = delete;
  ILanguage& operator=(const ILanguage&) = delete;
  ~ILanguage();

  // Each finalises first, and stays so if it fails. The property "language-data" replaces the file
  // name in the path. `files`, if it holds descriptors, is read in place of the path.
  _eTypeResult Initialize(_eTypeLanguage language, std::string_view path);
  _eTypeResult Initialize(_eTypeLanguage language, _TypeModelFiles& files,
                          const CProperty* properties);
  _eTypeResult Initialize(_eTypeLanguage language, std::string_view path, _TypeModelFiles* files,
                          const CProperty* properties);
  void Finalize();
  bool initialized() const { return languageClass_ != nullptr; }
  // From now on it reads `properties` and writes `labels`, as the front end of another owner, who
  // exchanged it for its own once it had loaded.
  void Rebind(const CProperty* properties, CLabel& labels) noexcept {
    properties_ = properties;
    labels_ = &labels;
  }

  // These add sections to the loaded data; no front end that shares it may be at work meanwhile. A
  // failure that leaves no data finalises this one; one for memory changes nothing.
  _eTypeResult LoadParts(const CLanguageData::Parts& parts);
  _eTypeResult LoadPartialBinary(std::span<const char* const> paths);
  _eTypeResult LoadPartialBinaryWithFD(std::span<const _VoiceDataFdInfo> records);
  _eTypeResult LoadPartialBinaryWithManifest(const char* folder);
  // A front end over the data of `owner` reads it as the owner does, after a partial load of the
  // owner's changed it.
  void Follow(const ILanguage& owner) noexcept;

  // The text is copied, but origins point into `text` itself.
  _eTypeResult InputText(std::string_view text);
  // kResultNoMoreSentences at the end. Works, by the default rules, even when not initialised.
  _eTypeResult SentenceBreak();
  _eTypeResult Process();
  // Drops the sentence and moves past it.
  void Reset();
  void CleanText();

  const std::string& GetSentence() const { return utterance_.sentence().text; }
  const _T_Origin& GetSentenceOrigin() const { return utterance_.sentence().origin; }
  std::string_view GetCurrentText() const { return utterance_.GetCurrentText(); }
  _T_Origin GetCurrentTextOrigin() const { return utterance_.GetCurrentTextOrigin(); }
  void SetCurrentTextBegin(size_t skipped) { utterance_.SetCurrentTextBegin(skipped); }

  CUtterance& GetUtterance() { return utterance_; }
  const CUtterance& GetUtterance() const { return utterance_; }
  _eTypeLanguage GetCurrentLanguage() const { return language_; }
  const CLanguageData& GetLanguageData() const;  // empty when not initialised
  CLabel& GetLabel() const { return *labels_; }
  std::optional<std::string_view> GetProperty(std::string_view key) const;
  ProcessOptions& options() { return options_; }
  const ProcessOptions& options() const { return options_; }
  bool hasLabelFormat() const { return labelFormat_ != nullptr; }
  OutputSource outputSource();
  // What SSML asks for the sentence's first word, as far as the voice has it.
  SpeakingStyle speakingStyle() const;
  void SetNotationListener(INotationListener* listener) { listener_ = listener; }

  // The default steps, which a language class may also call in the course of its own.
  _eTypeResult PreTokenize();
  _eTypeResult Tokenize();
  _eTypeResult Token_Notation();
  _eTypeResult Normalize();
  _eTypeResult Word_Notation();
  _eTypeResult PoSTag();
  _eTypeResult PoS_Notation();
  _eTypeResult G2P();
  _eTypeResult Syllabify();
  _eTypeResult Phoneme_Notation();
  _eTypeResult PhraseBreak();
  _eTypeResult Phrasing_Notation();
  _eTypeResult GenerateNotation();
  _eTypeResult GenerateLabel();
  // Labels in the voice's own format. `contentTags` are the tags of content words.
  _eTypeResult DynamicLabel(std::span<const uint8_t> contentTags = {});
  _eTypeResult GenerateXML();
  _eTypeResult GenerateDurationLabel();
  _eTypeResult GeneratePhonemeLabel();
  _eTypeResult Phoneticize();
  // Queues the whole input as it is.
  _eTypeResult BypassXML();

 private:
  // Creates the language's class over `data`.
  _eTypeResult Attach(_eTypeLanguage language, std::shared_ptr<CLanguageData> data);
  _eTypeResult _Load(std::string path, _TypeModelFiles* files);
  void StartLexer() noexcept;
  // Korean tags the morphemes of a word instead.
  bool tagsWholeWords() const { return language_ != kLanguageKoKr; }
  // The language class, or one that overrides nothing while there is none.
  ILanguageDependent& rules() { return languageClass_ ? *languageClass_ : defaultRules_; }

  LanguageRegistry registry_;
  const CProperty* properties_;
  CLabel* labels_;
  INotationListener* listener_ = nullptr;
  ProcessOptions options_;
  std::shared_ptr<const CLabelFormat> labelFormat_;  // null unless the voice has one
  _eTypeLanguage language_ = kLanguageUnsupported;
  std::shared_ptr<CLanguageData> data_;

  CUtterance utterance_;
  SentenceBreaker breaker_{utterance_};
  CLexer_1 lexer_{utterance_};
  CLanguageDependent defaultRules_;
  std::unique_ptr<ILanguageDependent> languageClass_;
};

}  // namespace zuv
