// American English for dictionaries, which reads headwords and does no analysis of its own. After
// "//" a sentence is not text but phoneme names: "read //r iy1 d".
#include <algorithm>

#include "frontend/markup/token_types.h"
#include "frontend/pipeline/language.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/english/labels.h"
#include "languages/factory.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

constexpr std::string_view kPhonemeInputMark = "//";

// "BBC", "AT&T".
bool IsInitialism(std::string_view word) {
  return std::ranges::all_of(word, [](char c) { return IsAsciiUpper(c) || c == '&'; });
}

class CDictionaryUSEnglish final : public CLanguageDependent {
 public:
  using CLanguageDependent::CLanguageDependent;

  void Reset() override { phonemeInput_ = false; }

  _eTypeResult Tokenize() override {
    const std::string_view text = utterance().sentence().text;
    const size_t mark = text.find(kPhonemeInputMark);
    phonemeInput_ = mark != std::string_view::npos;
    if (phonemeInput_) {
      const std::string_view names = TrimLeft(text.substr(mark + kPhonemeInputMark.size()), " ");
      if (!names.empty()) utterance().AddWord(names);
    } else {
      for (const std::string_view word : SplitWords(text, " ")) {
        utterance().AddNewToken(T_NONE, word);
      }
    }
    return kResultOk;
  }

  _eTypeResult PreG2P() override {
    if (phonemeInput_) return kResultOk;
    for (CWord& word : utterance().words()) {
      word.kind = IsInitialism(word.text()) ? G2PKind::Spelled : G2PKind::Ordinary;
    }
    return kResultOk;
  }

  _eTypeResult G2P() override {
    if (!phonemeInput_) return kResultNotHandled;
    CWord* word = utterance().words().first();
    if (!word) return kResultNoPhonemeInput;
    Pronouncer(utterance(), data(), owner().GetCurrentLanguage())
        .SetPhonemesToWord(*word, word->text());
    return kResultOk;
  }

  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteLinkedLabels(outputSource(), english::kDictionaryLabels, labels());
  }

 private:
  bool phonemeInput_ = false;
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(en_US_dict, CDictionaryUSEnglish)
