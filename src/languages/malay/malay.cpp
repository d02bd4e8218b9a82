// Malay: digits and dates rewritten before tokenizing, tags and breaks from boosted trees, short
// acronyms spelled, English words read as English, and syllables marked by a model of the
// consonant-vowel pattern.
#include <algorithm>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/latin_syllables.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/common/phoneme_names.h"
#include "languages/common/phrase_break_trees.h"
#include "languages/common/syllable_marks.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "languages/malay/digit_reading.h"
#include "languages/malay/malay_labels.h"
#include "languages/malay/malay_tags.h"
#include "languages/malay/malay_words.h"
#include "languages/malay/rewrite_machine.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

// In the order of CompareFolded.
constexpr std::string_view kNumberWords[] = {"delapan",  "dua",    "empat",    "enam",    "kosong",
                                             "lapan",    "lima",   "miliar",   "satu",    "sebelas",
                                             "sebilion", "sejuta", "sembilan", "sepuluh", "seratus",
                                             "seribu",   "tiga",   "triliun",  "tujuh"};

constexpr TreeTagging kTagging{.tags = malay::nPoSTags,
                               .treesPerTag = malay::nPoSTagFeatureID,
                               .numberWords = kNumberWords,
                               .capital = CapitalQuestion::Ascii,
                               .outside = "NIL",
                               .emptyWordSuffix = "NIL",
                               .lowersAscii = true};

static_assert(kMalayBreaking.treesPerAnswer == malay::nPhraseBreakFeatureID);

// A name that begins with one of these is a vowel; the digit after it is its stress.
constexpr std::string_view kVowelLetters = "AOaeiou";

// The letter-to-sound model was trained with Indonesian's language value for Malay words.
constexpr _eTypeLanguage kMalayModel = kLanguageIdId;

class CMalay final : public CLanguageDependent {
 public:
  explicit CMalay(const LanguageContext& context) : CLanguageDependent(context, kLexerBasicLatin) {}

  // Only the runs of text are rewritten: tags, and so the spans of SSML, stay as they are.
  _eTypeResult PreTokenize() override {
    const malay::DigitReading reading = malay::ChooseDigitReading(TextRuns());
    const std::string_view sentence = utterance().sentence().text;
    const size_t textEnd = LastTextEnd();
    return utterance().RewriteSentence([&](std::string_view run, std::string& out) {
      const bool ends = run.data() + run.size() == sentence.data() + textEnd;
      switch (reading) {
        case malay::DigitReading::None:
          out += dates_.execute(run);
          break;
        case malay::DigitReading::Web:
          out += malay::Interger2Malayhtp(run, ends);
          break;
        case malay::DigitReading::Telephone:
          out += malay::Interger2Malay(run);
          break;
        case malay::DigitReading::Item:
          out += malay::Interger2MalayNO(run);
          break;
      }
      return kResultOk;
    });
  }

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kTagging); }

  _eTypeResult G2P() override {
    for (CWord& word : utterance().words()) Read(word);
    return kResultOk;
  }

  _eTypeResult PostG2P() override { return kResultOk; }
  _eTypeResult Syllabify() override { return kResultOk; }

  _eTypeResult PhraseBreak() override {
    if (const _eTypeResult result = PredictBreaksInPhrases(utterance(), data(), kMalayBreaking)) {
      return result;
    }
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

  _eTypeResult GenerateLabel() override {
    return WriteLabels(outputSource(), malay::kMalayLabels, labels());
  }

 private:
  // The sentence's text without its tags.
  std::string TextRuns() const {
    const Sentence& sentence = utterance().sentence();
    if (sentence.spans.empty()) return sentence.text;
    std::string runs;
    for (const SentenceSpan& span : sentence.spans) {
      if (span.token->isText()) runs.append(sentence.TextOf(span)).append(" ");
    }
    return runs;
  }

  size_t LastTextEnd() const {
    const Sentence& sentence = utterance().sentence();
    for (auto span = sentence.spans.rbegin(); span != sentence.spans.rend(); ++span) {
      if (span->token->isText() && span->length > 0) return span->begin + span->length;
    }
    return sentence.text.size();
  }

  const CG2PLexicon& englishWords() const { return data().plainWordLexicon(0); }

  // Malay words keep their own names; the others were spelled or are English.
  std::string MalayNames(std::string_view text) const {
    const CG2PLexicon& exceptions = data().plainLexicon3();
    if (exceptions.loaded()) {
      if (const auto found = exceptions.Lookup(text, IG2PLexicon::kGeneralTag)) {
        return ConverToPhoneticString(data().phonemeSet(), *found);
      }
    }
    return data().cart(0).Process(text, kMalayModel, 1);
  }

  void ReadAsEnglish(CWord& word, std::string_view names) {
    Pronouncer(utterance(), data(), kLanguageMsMy)
        .SetPhonemesToWord(word, malay::convertToPhonemeFormat(names));
    SyllabifyLatinWord(utterance(), word, classes(), kLatinStressLevels);
  }

  // A word read by letters or as English ends with one syllable without phonemes, which the stored
  // voices expect.
  void Read(CWord& word) {
    std::string marked;
    if (malay::IsSpelledAcronym(word.text())) {
      ReadAsEnglish(word, malay::SpellWithAutomaton(data(), AsciiLower(word.text())) + " ");
    } else if (englishWords().loaded() &&
               englishWords().Lookup(word.text(), IG2PLexicon::kGeneralTag)) {
      const CG2PLexicon* const lexicons[] = {&englishWords()};
      ReadAsEnglish(word, G2P_English(data(), word.text(), lexicons));
    } else {
      marked = G2P_PreSyllable(MalayNames(word.text()), kVowelLetters, data().cart(1));
      Pronouncer(utterance(), data(), kLanguageMsMy).SetPhonemesToWord(word, marked);
    }
    G2P_tok(utterance(), word, marked, data().phonemeSet(),
            {.matchesNames = true, .isVowel = malay::IsMalayVowel, .stress = StressVowel});
  }

  // The stress and length of a Malay vowel are in its id and its name: "a1" is stressed, and a
  // name in capitals is long.
  static void StressVowel(CPhoneme& vowel, std::string_view name) {
    vowel.stress = vowel.id % 2 == 0 ? '1' : '0';
    vowel.longVowel = !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
  }

  tn_Malay::TN dates_;  // compiled once, for every sentence of this front end
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(ms_MY, CMalay)
