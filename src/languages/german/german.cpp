// German for the voices of the port engine. Its tagger chooses among the readings of a word and
// declines the ordinals.
#include "frontend/data/language_data.h"
#include "frontend/output/output_source.h"
#include "frontend/pipeline/bases/european_language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "languages/common/full_stops.h"
#include "languages/common/full_tagging.h"
#include "languages/common/word_rules.h"
#include "languages/factory.h"
#include "languages/german/full_stops.h"
#include "languages/german/labels.h"
#include "languages/german/ordinals.h"
#include "languages/german/phonology.h"
#include "languages/german/pronunciation.h"
#include "languages/german/symbols.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

using namespace german;

// A clause that opens with a question word, perhaps after particles and prepositions. The search
// ignores only ASCII case, hence the words in capitals.
constexpr const char* kWhQuestion =
    R"((^|(\,|\:|\;|…)\s)((aber|also|doch|oder|und)\s)*)"
    "((am|an|auf|aus|bei|bis|durch|entlang|für|FÜR|gegen|hinter|in|mit|nach|neben|ohne|seit|um|"
    R"(unter|von|vor|zu|zwischen|über|Über)\s)*)"
    "(inwieweit|inwiefern|wann|warum|was|weshalb|weswegen|welche|welchem|welchen|welcher|welches|"
    "wem|wen|wer|wessen|wie|wieso|wieviel|wievielte|wievieltem|wievielten|wievielter|wievieltest|"
    "wievielerlei|wievielmal|wieweit|wo|wobei|wodurch|wofür|WOFÜR|wogegen|woher|woherum|wohin|"
    "wohinaus|wohinter|womit|wonach|woneben|woran|worauf|woraufhin|woraus|worein|worin|worum|"
    R"(worunter|worüber|WORÜBER|wovon|wovor|wozu|wozwischen)(\s|\?))";

// The ending of "PCs", after the letters that are spelled.
constexpr EndingMarker kPluralS{.text = "<ACRPLURAL>", .sound = kS, .spelling = "s"};

// "Mu[1]tter" tells the pronunciation where the stress is.
std::string WithoutStressMarkers(std::string_view text) {
  // Copies byte by byte and skips three bytes at a marker, so "Mu[1]tter" becomes "Mutter"; other
  // bracketed text stays, and UTF-8 sequences come through whole.
  std::string plain;
  while (!text.empty()) {
    const bool marker = text.starts_with("[0]") || text.starts_with("[1]");
    if (!marker) plain += text.front();
    text.remove_prefix(marker ? 3 : 1);
  }
  return plain;
}

// The steps hand their results on through the words of the utterance. PoSTag stores the full tag
// strings and the lookup tags; PreG2P needs the strings to decline ordinals, and G2P must see the
// finished forms. Stress markers stay in the text until PostG2P because the pronunciation reads
// them. The rules of PostPhraseBreak work on syllables, so Syllabify has to come before.
class CGerman final : public CLanguageDependentEU {
 public:
  explicit CGerman(const LanguageContext& context) : CLanguageDependentEU(context, kLexerGerman) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(kClasses); }
  _eTypeResult _Load(CLanguageData& data) override { return LoadPostagger(data); }

  FullStop CheckRegexBreak(std::string_view before, std::string_view after) override {
    return JudgeFullStop(before, after);
  }
  bool UtteranceBreak_WhetherToBreak_DIGIT_DOT_SPACE(std::string_view text, size_t stop) override {
    // "3. Januar" has its stop at 1; skipping the stop and the blank leaves "Januar", so there is
    // no break. The clamp keeps substr from throwing when the text ends at the stop.
    return !StartsWithMonth(text.substr(std::min(stop + 2, text.size())));
  }
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t stop) override {
    return !EndsWithAbbreviation(text.substr(0, stop), data().wordLexicon());
  }

  // "ß" stays in the text here, whereas CGerman_HMM rewrites it to "ss".
  _eTypeResult PostNormalize() override { return kResultOk; }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kHangul);
    return kResultOk;
  }

  _eTypeResult PoSTag() override { return PostagUtteranceAndSave(); }

  _eTypeResult PreG2P() override {
    ExpandOrdinalsWithPoS();
    return kResultOk;
  }

  _eTypeResult G2P() override {
    PronounceWords(utterance(), data());
    return kResultOk;
  }

  _eTypeResult PostG2P() override {
    MergePluralS();
    RemoveGraphemicStressMarkers();
    return kResultOk;
  }

  // The namespace is needed: inside the class the bare name finds this member, which takes no
  // argument.
  _eTypeResult Syllabify() override { return german::Syllabify(utterance()); }
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }

  _eTypeResult PostPhraseBreak() override {
    // The order matters. ApplyAspiration makes a voiceless plosive plain before a schwa, and
    // ApplySylCons accepts plain ones to the left of it. Devoicing goes last: in a word ending in
    // schwa, n and d, an early change of d to aspirated t could let ApplySylCons drop the schwa.
    ApplyAspiration(utterance());
    ApplySylCons(utterance());
    ApplyTerminalDevoicing(utterance());
    return kResultOk;
  }

  _eTypeResult GenerateLabel() override { return WriteGermanLabels(outputSource(), labels()); }

 private:
  bool bVowelLetter(char32_t letter) const override {
    return std::u32string_view(U"aeiouyäöü").find(letter) != std::u32string_view::npos;
  }

  const char* getWhQuestionRegexString() const override { return kWhQuestion; }
  // The blanks keep "oder" inside a longer word, such as "Moder", from counting.
  bool isAltQuestion(std::string_view text) const override { return Contains(text, " oder "); }
  std::string_view getAltConjunction() const override { return "oder"; }

  _eTypeResult LoadPostagger(CLanguageData& data) override { return LoadTagger(data); }

  std::string_view convertPoSTagString(std::string_view tag) const override {
    return convertPoSTagStringDegressive(tag, data().posTagSet());
  }

  // A tag from the normaliser holds over the tagger's.
  _eTypeResult PostagUtteranceAndSave() override {
    // The strings are matched to the words by position, so no word may be added or removed before
    // PreG2P has used them.
    tagStrings_ = FullTags(utterance(), data());
    int index = 0;
    for (CWord& word : utterance().words()) {
      const std::string_view name = convertPoSTagString(getPoSTagString(index++));
      // An empty name and one that the tag set does not know both end as kUntagged.
      const uint8_t tagged =
          name.empty() ? kUntagged : data().posTagSet().IdOf(name).value_or(kUntagged);
      word.lookupTag = word.posTag > kUntagged ? word.posTag : tagged;
    }
    return kResultOk;
  }

  // Turns "am erst@ Tag" into "am ersten Tag": the mark, one byte long, is cut off and the ending
  // appended. An empty ending leaves "erst".
  void ExpandOrdinalsWithPoS() {
    std::optional<TaggedWord> previous;
    int index = 0;
    for (CWord& word : utterance().words()) {
      if (word.text().ends_with(kOrdinalMark)) {
        std::string text = word.text().substr(0, word.text().size() - 1);
        word.SetText(text.append(OrdinalEnding(previous, getPoSTagString(index + 1))));
      }
      // Taken after SetText, since `previous` holds a view of the word's text and should show the
      // declined form to a following ordinal.
      previous = {word.text(), getPoSTagString(index++)};
    }
  }

  void MergePluralS() { AbsorbMarkers(utterance(), kPluralS); }

  void RemoveGraphemicStressMarkers() {
    for (CWord& word : utterance().words()) {
      if (Contains(word.text(), '[')) word.SetText(WithoutStressMarkers(word.text()));
    }
  }
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(de_DE, CGerman)
