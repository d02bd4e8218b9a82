// The life of a front end: its language, its data and its way through a text.
#include "frontend/pipeline/language.h"

#include <cerrno>

#include "frontend/data/language_data.h"
#include "frontend/output/label_format.h"
#include "frontend/pipeline/linguistic_process.h"
#include "utilities/ascii.h"
#include "utilities/memory_results.h"
#include "voice/model_files.h"
#include "voice/property.h"

namespace zuv {
namespace {

// Stands for the data of a front end that has none.
const CLanguageData& NoData() {
  static const CLanguageData empty;
  return empty;
}

std::shared_ptr<const CLabelFormat> ParseLabelFormat(std::optional<std::string_view> text) {
  if (!text) return nullptr;
  auto format = std::make_shared<CLabelFormat>();
  return format->GetFormat(*text) == kResultOk ? format : nullptr;
}

}  // namespace

ILanguage::ILanguage(LanguageRegistry registry, const CProperty* properties, CLabel& labels)
    : registry_(registry),
      properties_(properties),
      labels_(&labels),
      defaultRules_(LanguageContext{*this, utterance_, NoData()}) {}

ILanguage::ILanguage(const ILanguage& other, CLabel& labels)
    : ILanguage(other.registry_, other.properties_, labels) {
  options_ = other.options_;
  if (!other.initialized() || Attach(other.language_, other.data_) != kResultOk) return;
  labelFormat_ = other.labelFormat_;
  Follow(other);
}

// The other class may have changed its mode when it saw the data, or a partial load since.
void ILanguage::Follow(const ILanguage& owner) noexcept {
  if (!initialized()) return;
  languageClass_->SetLexerMode(owner.lexer_.mode());
  StartLexer();
}

ILanguage::~ILanguage() = default;

_eTypeResult ILanguage::Initialize(_eTypeLanguage language, std::string_view path) {
  return Initialize(language, path, nullptr, properties_);
}

_eTypeResult ILanguage::Initialize(_eTypeLanguage language, _TypeModelFiles& files,
                                   const CProperty* properties) {
  return Initialize(language, files.path(kVoiceFileLanguageData), &files, properties);
}

_eTypeResult ILanguage::Initialize(_eTypeLanguage language, std::string_view path,
                                   _TypeModelFiles* files, const CProperty* properties) {
  Finalize();
  properties_ = properties;
  if (const _eTypeResult result = Attach(language, std::make_shared<CLanguageData>()))
    return result;
  static_cast<VoiceOptions&>(options_) = VoiceOptions::From(properties);
  labelFormat_ = ParseLabelFormat(GetProperty("label-format"));

  if (const _eTypeResult result = _Load(std::string(path), files)) {
    Finalize();
    return result;
  }
  StartLexer();
  return kResultOk;
}

void ILanguage::Finalize() {
  CleanText();
  lexer_.Finalize();
  languageClass_.reset();
  data_.reset();
  language_ = kLanguageUnsupported;
}

_eTypeResult ILanguage::Attach(_eTypeLanguage language, std::shared_ptr<CLanguageData> data) {
  const LanguageFactory create = registry_ ? registry_(language, properties_) : nullptr;
  if (!create) return kResultLanguageNotSupported;
  errno = 0;
  languageClass_.reset(static_cast<ILanguageDependent*>(create(this, &utterance_, data.get())));
  if (!languageClass_) return errno == ENOMEM ? kResultOutOfMemory : kResultLanguageClassNotCreated;
  languageClass_->_SetPhonemeInfo();
  language_ = language;
  data_ = std::move(data);
  return kResultOk;
}

_eTypeResult ILanguage::_Load(std::string path, _TypeModelFiles* files) {
  if (const auto name = GetProperty("language-data")) {
    path = path.substr(0, path.find_last_of("/\\") + 1).append(*name);
  }
  const _eTypeResult result =
      files && files->byDescriptors() ? data_->Load(*files) : data_->Load(path);
  return result == kResultOk ? languageClass_->_Load(*data_) : result;
}

void ILanguage::StartLexer() noexcept {
  lexer_.SetMode(languageClass_->GetLexerMode());
  lexer_.Initialize(*data_);
}

// A language class's own model may have been built from a section that the load replaced, so it
// is built anew; if memory runs out meanwhile, the data, the model and the lexer go back to what
// they were.
_eTypeResult ILanguage::LoadParts(const CLanguageData::Parts& parts) {
  if (!initialized()) return kResultFrontEndNotInitialized;
  CLanguageData::Change change;
  const _eTypeResult result = data_->Prepare(parts, change);
  if (!data_->loaded()) {
    Finalize();
    return result;
  }
  if (!change.ready()) return result;
  const _eTypeLexerMode mode = languageClass_->GetLexerMode();
  data_->Exchange(change);
  _eTypeResult rebuilt = kResultOutOfMemory;
  try {
    rebuilt = languageClass_->_Load(*data_);
  } catch (const std::bad_alloc&) {
  }
  if (NamesMemory(rebuilt)) {
    data_->Exchange(change);
    languageClass_->SetLexerMode(mode);
    return rebuilt;
  }
  StartLexer();
  return result != kResultOk ? result : rebuilt;
}

_eTypeResult ILanguage::LoadPartialBinary(std::span<const char* const> paths) {
  return LoadParts(CLanguageData::ReadParts(paths));
}

_eTypeResult ILanguage::LoadPartialBinaryWithFD(std::span<const _VoiceDataFdInfo> records) {
  return LoadParts(CLanguageData::ReadParts(records));
}

_eTypeResult ILanguage::LoadPartialBinaryWithManifest(const char* folder) {
  return LoadParts(CLanguageData::ReadManifest(ViewOf(folder)));
}

_eTypeResult ILanguage::InputText(std::string_view text) {
  breaker_.Restart();
  return utterance_.SetUtterance(text);
}

_eTypeResult ILanguage::SentenceBreak() { return breaker_.Next(rules(), options_.limits); }

_eTypeResult ILanguage::Process() {
  // Another front end's partial load may have emptied the data that this one shares.
  if (!initialized() || !data_->loaded()) return kResultFrontEndNotInitialized;
  const _eTypeResult result = ILinguisticProcess(*this, *languageClass_).Process();
  // A sentence that was rewritten to blanks is dropped; the text goes on.
  return result == kResultNoMoreSentences ? kResultOk : result;
}

void ILanguage::Reset() {
  rules().Reset();
  utterance_.DoneCurrentText();
  utterance_.CleanSentence();
}

void ILanguage::CleanText() {
  breaker_.Restart();
  utterance_.CleanUtterance();
}

const CLanguageData& ILanguage::GetLanguageData() const { return data_ ? *data_ : NoData(); }

std::optional<std::string_view> ILanguage::GetProperty(std::string_view key) const {
  const char* value = properties_ ? properties_->GetProperty(key) : nullptr;
  return value ? std::optional<std::string_view>(value) : std::nullopt;
}

}  // namespace zuv
