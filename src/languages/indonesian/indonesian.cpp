// Indonesian: the Turkish scheme of trees and syllable marks, with fixed names for single letters
// and an English road for the words that the language data lists as English.
#include <array>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/latin_syllables.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/common/break_type_labels.h"
#include "languages/common/phoneme_names.h"
#include "languages/common/phrase_break_trees.h"
#include "languages/common/syllable_marks.h"
#include "languages/common/tree_tagging.h"
#include "languages/factory.h"
#include "utilities/ascii.h"
#include "zuv/break_scores.h"

namespace zuv {
namespace {

// In the order of CompareFolded.
constexpr std::string_view kNumberWords[] = {"delapan", "dua",     "empat",    "enam",    "juta",
                                             "lima",    "miliar",  "nol",      "ratus",   "ribu",
                                             "satu",    "sebelas", "sembilan", "sepuluh", "seratus",
                                             "seribu",  "tiga",    "triliun",  "tujuh"};

constexpr TreeTagging kTagging{.tags = 14,
                               .treesPerTag = std::size(kTaggingTreesBut17),
                               .numberWords = kNumberWords,
                               .trees = kTaggingTreesBut17,
                               .capital = CapitalQuestion::Never,
                               .outside = "NIL",
                               .shortSuffix = "NIL",
                               .emptyWordSuffix = "NIL"};

constexpr std::string_view kVowelLetters = "Iaeiouy";

// What a word of one letter B to Z says, in either case; A keeps the model's reading. "p AT0" is
// written as the voices were trained.
constexpr std::array<std::string_view, 25> kLetterNames = {
    "B AT0", "C AT0",  "D AT0", "AT0",   "AT0 F",   "G AT0", "H AS0",  "IS1",   "DZ AT0",
    "K AS0", "AT0 L0", "AT0 M", "AT0 N", "OS1",     "p AT0", "K IS1",  "AT0 R", "AT0 S",
    "T AT0", "US1",    "F AT0", "W AT0", "AT0 K S", "J AT0", "Z AT0 T"};

std::optional<std::string_view> LetterName(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  const char letter = AsciiUpper(text[0]);
  if (letter < 'B' || letter > 'Z') return std::nullopt;
  return kLetterNames[letter - 'B'];
}

// The byte itself, so that "AT0" gives '0' and every vowel counts as stressed.
void StressFromName(CPhoneme& vowel, std::string_view name) { vowel.stress = name.back(); }

// Also the exported face, whose break scores a host may ask.
class CIndonesian final : public CLanguageDependent, public ::CIndonesian {
 public:
  explicit CIndonesian(const LanguageContext& context)
      : CLanguageDependent(context, kLexerBasicLatin) {}

  _eTypeResult PoSTag() override { return TagByTrees(utterance(), data(), kTagging); }

  _eTypeResult G2P() override {
    for (CWord& word : utterance().words()) {
      if (IsEnglish(word.text())) {
        ReadEnglish(word);
      } else {
        ReadIndonesian(word);
      }
    }
    return kResultOk;
  }

  _eTypeResult Syllabify() override { return kResultOk; }

  _eTypeResult PhraseBreak() override {
    if (const _eTypeResult result =
            PredictBreaksInPhrases(utterance(), data(), kIndonesianBreaking)) {
      return result;
    }
    return BuildPhrases(utterance(), kPhraseAtEveryBreak);
  }

  _eTypeResult GenerateLabel() override {
    return WriteLabels(outputSource(), kIndonesianLabels, labels());
  }

 private:
  const CG2PLexicon& englishWords() const { return data().plainWordLexicon(0); }

  bool IsEnglish(std::string_view text) const {
    return englishWords().loaded() && englishWords().Lookup(text, IG2PLexicon::kGeneralTag);
  }

  void ReadEnglish(CWord& word) {
    const CG2PLexicon* const lexicons[] = {&englishWords(), &data().plainLexicon3()};
    Pronouncer(utterance(), data(), kLanguageIdId)
        .SetPhonemesToWord(word, G2P_English(data(), word.text(), lexicons));
    SyllabifyLatinWord(utterance(), word, classes(), kLatinNoStress);
  }

  void ReadIndonesian(CWord& word) {
    const auto letter = LetterName(word.text());
    const std::string names =
        letter ? std::string(*letter) : data().cart(0).Process(word.text(), kLanguageIdId, 1);
    const std::string marked = G2P_PreSyllable(names, kVowelLetters, data().cart(1));
    Pronouncer(utterance(), data(), kLanguageIdId).SetPhonemesToWord(word, marked);
    G2P_tok(utterance(), word, marked, data().phonemeSet(),
            {.matchesNames = true,
             .isVowel = [this](PhonemeId id) { return classes().bVowel(id); },
             .stress = StressFromName});
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(id_ID, zuv::CIndonesian)
