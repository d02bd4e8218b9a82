// Romanian. Stress comes with the pronunciations, and the function words lose theirs.
#include "languages/common/described_language.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

// The two glides open the diphthongs of "seară" and "floare".
enum : PhonemeId { kJ = 0x4020, kGlideE = 0x8002, kGlideO = 0x8005 };

constexpr LanguageDescription kRomanian{.lexerMode = kLexerRomanian,
                                        .classes = kOneStressClasses,
                                        .vowelLetters = U"aeiouyáâăéíîóú",
                                        .yod = kJ};

// Both spellings are in use. The language data and the list below have the one with the cedilla.
constexpr std::string_view kSWithComma = "\u0219";
constexpr std::string_view kSWithCedilla = "\u015F";

constexpr std::string_view kUnstressedWords[] = {
    "a",   "ai", "al",  "ale", "am",  "ar",   "aş",  "au",   "ca",  "că",  "ci", "cu",
    "dar", "de", "din", "i",   "iar", "îi",   "îmi", "în",   "la",  "le",  "mă", "m-am",
    "mai", "ne", "ni",  "o",   "pe",  "prin", "s-a", "s-au", "să",  "sau", "se", "spre",
    "sub", "şi", "te",  "un",  "va",  "vă",   "vei", "voi",  "vom", "vor"};

class CRomanian final : public CDescribedLanguage {
 public:
  explicit CRomanian(const LanguageContext& context) : CDescribedLanguage(context, kRomanian) {}

  _eTypeResult PreTokenize() override {
    if (!Contains(utterance().sentence().text, kSWithComma)) return kResultNotHandled;
    const _eTypeResult result =
        utterance().RewriteSentence([](std::string_view text, std::string& out) {
          out += ReplaceAll(text, kSWithComma, kSWithCedilla);
          return kResultOk;
        });
    return result == kResultOk ? kResultNotHandled : result;
  }

 private:
  bool bSyllableNucleus(PhonemeId id) const override {
    return classes().bVowel(id) && id != kGlideE && id != kGlideO;
  }

  void AssignStress() override { UnstressWords(utterance(), kUnstressedWords); }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(ro_RO, CRomanian)
