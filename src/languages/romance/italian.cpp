// Italian for port voices: tags from the maximum-entropy tagger, and the Italian rules around
// pronunciation: elisions, voiced s, the restored "è", stress, and syntactic gemination.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/bases/european_language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/common/full_stops.h"
#include "languages/common/full_tagging.h"
#include "languages/common/romance_questions.h"
#include "languages/factory.h"
#include "languages/romance/hangul_tables.h"
#include "languages/romance/italian_classes.h"
#include "languages/romance/italian_labels.h"
#include "languages/romance/italian_postlexical.h"
#include "languages/romance/italian_stress.h"
#include "languages/romance/italian_words.h"

namespace zuv {
namespace {

using namespace italian;

constexpr std::u32string_view kVowelLetters = U"aeiouyàáâäèéêëìíîïòóôöùúûü";
// Longer words are cut to this many bytes before they are pronounced, even inside a character.
constexpr size_t kLongestWord = 99;

// The third lexicon knows pieces only, after the automaton has had its say; the letter-to-sound
// stress marks stand as they come; a spelled stretch is read letter by letter, apostrophe and all.
constexpr PronouncerRules kItalianReading{.scan = kStrictScan,
                                          .asksThirdLexiconForWholeWord = false,
                                          .promotesSecondaryStress = false,
                                          .readsSpelledEndings = false,
                                          .spellsLoneLetters = true};

class CItalian final : public CLanguageDependentEU {
 public:
  explicit CItalian(const LanguageContext& context)
      : CLanguageDependentEU(context, kLexerItalian), names_(context.data) {}

  void _SetPhonemeInfo() override { SetPhonemeClasses(italian::kClasses); }
  _eTypeResult _Load(CLanguageData& data) override { return LoadPostagger(data); }
  // What was learnt about the words of the sentence just done.
  void Reset() override {
    separators_.clear();
    tags_.Clear();
    accents_.clear();
    contractions_.clear();
  }

  FullStop CheckRegexBreak(std::string_view before, std::string_view) override {
    return JudgeInitialismStop(before);
  }
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                     size_t offset) override {
    return !EndsWithAbbreviation(text.substr(0, offset), data().wordLexicon());
  }

  _eTypeResult PrePoSTag() override {
    separators_ = FindWordSeparators(utterance());
    RewriteHangulWords(utterance(), kItalianHangul);
    accents_ = DropEGrave(utterance(), [this](const CWord& word) { return IsInLexicons(word); });
    return kResultOk;
  }
  _eTypeResult PoSTag() override { return PostagUtteranceAndSave(); }
  _eTypeResult PreG2P() override {
    ExpandDigitOneWithPoS(utterance(), tags_);
    MarkCharacterReading();
    TrimLongWords();
    return kResultOk;
  }
  // Where the automaton has no move the reading of the sentence ends there: the words before keep
  // their phonemes and are said.
  _eTypeResult G2P() override {
    Pronouncer pronouncer(utterance(), data(), kLanguageItIt, this);
    pronouncer.Follow(kItalianReading);
    PronounceWords(pronouncer, utterance());
    return kResultOk;
  }
  _eTypeResult PostG2P() override {
    const PostlexicalContext context = Postlexical();
    if (const _eTypeResult result = JoinContractions(context, contractions_)) return result;
    VoiceSibilants(context, contractions_);
    FixPhonetization(context, accents_);
    return kResultOk;
  }
  _eTypeResult PostSyllabify() override {
    const StressContext context = Stress();
    SettleStress(context);
    GeminateAfterTriggers(context);
    return kResultOk;
  }
  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }
  _eTypeResult PostPhraseBreak() override {
    AssimilateFinalNasals(utterance());
    return kResultOk;
  }
  _eTypeResult GenerateLabel() override { return WriteItalianLabels(outputSource(), labels()); }

 protected:
  const char* getWhQuestionRegexString() const override { return kItalianWhQuestion; }
  bool isAltQuestion(std::string_view text) const override {
    return text.find(" o ") != std::string_view::npos;
  }
  std::string_view getAltConjunction() const override { return "o"; }
  bool bVowelLetter(char32_t letter) const override {
    return kVowelLetters.find(letter) != std::u32string_view::npos;
  }

  _eTypeResult LoadPostagger(CLanguageData& data) override { return LoadTagger(data); }

  // A tag that came with the text holds over the tagger's for the lexicons.
  _eTypeResult PostagUtteranceAndSave() override {
    tagStrings_ = FullTags(utterance(), data());
    tags_.Assign(utterance(), tagStrings_);
    auto tag = tagStrings_.begin();
    for (CWord& word : utterance().words()) {
      const std::string_view full =
          tag == tagStrings_.end() ? std::string_view() : std::string_view(*tag++);
      if (word.posTag > kUntagged) {
        word.lookupTag = word.posTag;
      } else if (!full.empty()) {
        word.lookupTag = data().posTagSet().IdOf(convertPoSTagString(full)).value_or(kUntagged);
      }
    }
    return kResultOk;
  }

 private:
  void TrimLongWords() {
    for (CWord& word : utterance().words()) {
      const std::string_view text = word.text();
      if (text.size() > kLongestWord) word.SetText(std::string(text.substr(0, kLongestWord)));
    }
  }

  PostlexicalContext Postlexical() {
    return {utterance(), data(), names_, [this](const CWord& word) { return IsInLexicons(word); }};
  }
  StressContext Stress() {
    return {utterance(),
            data(),
            names_,
            tags_,
            separators_,
            [this](const CWord& word) { return IsInLexicons(word); },
            [this](char32_t letter) { return bVowelLetter(letter); }};
  }

  PhonemeNames names_;
  // What the steps of one sentence tell each other, by word.
  std::unordered_map<const CWord*, std::string> separators_;
  WordTags tags_;
  GraveAccents accents_;
  Contractions contractions_;
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(it_IT, CItalian)
