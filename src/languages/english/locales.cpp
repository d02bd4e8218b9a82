// The five English locale classes.
#include "frontend/pipeline/process_options.h"
#include "languages/english/english.h"
#include "languages/english/hangul.h"
#include "languages/english/labels.h"
#include "languages/factory.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

using namespace english;

bool IsLowerCaseThe(std::string_view word) { return word == "the"; }
bool IsPlainOrCapitalThe(std::string_view word) { return word == "the" || word == "The"; }
bool IsAnyThe(std::string_view word) { return EqualsFolded(word, "the"); }

class CUSEnglish final : public CEnglish {
 public:
  explicit CUSEnglish(const LanguageContext& context)
      : CEnglish(context, {.isArticle = IsPlainOrCapitalThe, .labels = kAmericanLabels}) {}

  // Here a Hangul word keeps its text, which the markup shows.
  _eTypeResult PrePoSTag() override {
    const HangulTable& table = options().bPortVoice ? kHangulForPortVoices : kHangul;
    for (CWord& word : utterance().words()) {
      if (word.kind == G2PKind::Hangul) word.GivePronunciation(ReadHangul(word.text(), table));
    }
    return kResultOk;
  }
};

class CGBEnglish final : public CEnglish {
 public:
  explicit CGBEnglish(const LanguageContext& context)
      : CEnglish(context, {.isArticle = IsAnyThe, .labels = kBaseLabels}) {}
};

class CAUEnglish final : public CEnglish {
 public:
  explicit CAUEnglish(const LanguageContext& context)
      : CEnglish(context, {.isArticle = IsLowerCaseThe, .labels = kBaseLabels}) {}
};

class CINEnglish final : public CEnglish {
 public:
  explicit CINEnglish(const LanguageContext& context)
      : CEnglish(context, {.isArticle = IsAnyThe, .labels = kBaseLabels}) {}
};

class CINEnglish_HMM final : public CEnglish {
 public:
  explicit CINEnglish_HMM(const LanguageContext& context)
      : CEnglish(context, {.isArticle = IsLowerCaseThe,
                           .labels = kParametricIndianLabels,
                           .clitics = kIndianClitics}) {}
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(en_US, CUSEnglish)
ZUV_DEFINE_LANGUAGE(en_GB, CGBEnglish)
ZUV_DEFINE_LANGUAGE(en_AU, CAUEnglish)
ZUV_DEFINE_LANGUAGE(en_IN, CINEnglish)
ZUV_DEFINE_LANGUAGE(en_IN_HMM, CINEnglish_HMM)
