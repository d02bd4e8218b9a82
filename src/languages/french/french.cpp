// French for the voices of the port engine: the tagger's tags steer liaison, schwa, number words
// and "plus", which run over the phonemes of the whole sentence.
#include <algorithm>

#include "frontend/data/language_data.h"
#include "frontend/output/output_source.h"
#include "frontend/pipeline/bases/european_language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/process_options.h"
#include "languages/common/full_tagging.h"
#include "languages/common/romance_labels.h"
#include "languages/common/romance_questions.h"
#include "languages/factory.h"
#include "languages/french/post_lexical.h"
#include "languages/french/pronunciation.h"
#include "languages/french/syllables.h"
#include "languages/french/tags.h"
#include "languages/french/text.h"
#include "languages/romance/hangul_tables.h"
#include "tagger/me_tagger.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

using namespace french;

class CFrench final : public CLanguageDependentEU {
 public:
  explicit CFrench(const LanguageContext& context) : CLanguageDependentEU(context, kLexerFrench) {
    SetTokenPatternOption(kApplyEverywhere);
  }

  void _SetPhonemeInfo() override { SetPhonemeClasses(kFrenchClasses); }
  _eTypeResult _Load(CLanguageData& data) override { return LoadPostagger(data); }
  // The records point at the words of the sentence just done.
  void Reset() override { records_.Clear(); }

  FullStop CheckRegexBreak(std::string_view before, std::string_view) override {
    return JudgeInitialismStop(before);
  }
  bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text, size_t stop) override {
    return !EndsWithAbbreviation(text.substr(0, stop), data().wordLexicon());
  }

  // The sentence is not rewritten by the language data's automaton.
  _eTypeResult PreTokenize() override {
    CLanguageDependentEU::PreTokenize();
    return utterance().sentence().text.empty() ? kResultEmptySentence : kResultOk;
  }

  _eTypeResult PrePoSTag() override {
    RewriteHangulWords(utterance(), kFrenchHangul);
    return kResultOk;
  }

  _eTypeResult PoSTag() override {
    BuildRecords();
    if (records_.empty()) return kResultOk;
    if (const _eTypeResult result = PostagUtteranceAndSave()) return result;
    TagRecords();
    return kResultOk;
  }

  _eTypeResult PreG2P() override {
    MarkCharacterReading();
    return kResultOk;
  }

  _eTypeResult G2P() override {
    PronounceFrenchWords(utterance(), data(), Reading());
    return kResultOk;
  }

  _eTypeResult PostG2P() override {
    PostLexical(utterance(), data(), records_).Run();
    return kResultOk;
  }

  _eTypeResult Syllabify() override { return SyllabifyFrench(utterance(), classes()); }

  _eTypeResult PostSyllabify() override {
    UnstressFunctionWords();
    return kResultOk;
  }

  _eTypeResult PhraseBreak() override { return BuildPhrases(utterance(), kPhraseAtEveryBreak); }

  _eTypeResult PostPhraseBreak() override {
    SetFrenchStress(utterance(), Reading());
    return kResultOk;
  }

  _eTypeResult PostTone() override {
    Destress();
    return kResultOk;
  }

  _eTypeResult GenerateLabel() override {
    if (const _eTypeResult result = labels().Initialize()) return result;
    return WriteRomanceLabels(outputSource(), RomanceLabels::French, labels());
  }

 private:
  bool bVowelLetter(char32_t letter) const override {
    return std::u32string_view(U"aeiouyàâèéêëîïôöùûü").find(letter) != std::u32string_view::npos;
  }

  const char* getWhQuestionRegexString() const override { return kFrenchWhQuestion; }
  bool isAltQuestion(std::string_view text) const override { return Contains(text, " ou "); }
  std::string_view getAltConjunction() const override { return "ou"; }

  _eTypeResult LoadPostagger(CLanguageData& data) override { return LoadTagger(data); }

  FrenchReading Reading() const {
    return {.keepsHyphens = options().bPortVoice, .classes = classes()};
  }

  // Without a tagger the words keep the tags they have.
  _eTypeResult PostagUtteranceAndSave() override {
    tagStrings_.clear();
    if (!data().model<metagger::MeTagger>()) return kResultOk;
    tagStrings_ = FullTags(utterance(), data());
    int index = 0;
    for (CWord& word : utterance().words()) {
      const std::string_view tag = convertPoSTagString(getPoSTagString(index++));
      const uint8_t tagged = data().posTagSet().IdOf(tag).value_or(kUntagged);
      word.lookupTag = word.posTag > kUntagged ? word.posTag : tagged;
    }
    return kResultOk;
  }

  void BuildRecords() {
    std::vector<WordRecord> records;
    for (CWord& word : utterance().words()) {
      WordRecord& record = records.emplace_back();
      record.word = &word;
      record.written = Trim(word.text());
      record.text = Trim(LowerAndUnaccent(word.text()));
      if (record.text.ends_with('-')) {
        record.text.pop_back();
        if (record.written.ends_with('-')) record.written.pop_back();
      }
      record.number = IsNumberWord(record.text);
      record.tag = kUndefinedTag;
    }
    records_.Rebuild(std::move(records));
  }

  void TagRecords() {
    size_t index = 0;
    for (WordRecord& record : records_) {
      CWord& word = *record.word;
      if (word.posTag <= kUntagged) word.posTag = word.lookupTag;
      const auto name =
          index++ < tagStrings_.size() ? data().posTagSet().NameOf(word.posTag) : std::nullopt;
      record.tag = name ? EightLetterTag(*name) : kUndefinedTag;
      record.foreign = name == "foreign";
      record.lowered = LowerAndUnaccent(record.written);
    }
  }

  // Function words lose the primary stress of their syllables: "le chat". A clitic after a
  // hyphen keeps it: "prends-le".
  void UnstressFunctionWords() {
    for (const WordRecord& record : records_) {
      const CWord& word = *record.word;
      if (!IsFunctionWord(word.text())) continue;
      if (record.hyphenFromPrevious && IsCliticPronounFolded(word.text())) continue;
      for (CSyllable* syllable = word.syllables().last(); syllable;
           syllable = syllable->prevSibling()) {
        if (syllable->stress != kPrimaryStress) continue;
        syllable->stress = kUnstressed;
        if (CPhoneme* nucleus = syllable->nucleus) {
          nucleus->stress = kUnstressed;
          if (const PhonemeId id = GetStressedPhoneme(*nucleus, false)) nucleus->id = id;
        }
      }
    }
  }

  // The final vowel of an unstressed word gives up its stress unless a liaison follows, and "dix"
  // before "sept", "huit" or "neuf" is said as one word with them.
  void Destress() {
    const PostLexical rules(utterance(), data(), records_);
    const CPhonemeSet& set = data().phonemeSet();
    std::vector<PhonemeId> liaisonOnsets;
    for (const std::string_view name : {"z", "t", "n", "r", "p"}) {
      liaisonOnsets.push_back(set.IdOf(name).value_or(0));
    }
    const auto s = set.IdOf("s"), z = set.IdOf("z"), i = set.IdOf("i");
    const auto unstressI = [&](CPhoneme* phoneme) {
      if (phoneme && i && (phoneme->id & ~kStressMark) == *i) phoneme->id = *i;
    };
    for (WordRecord& record : records_) {
      if (!record.HasPhonemes()) continue;
      CPhoneme* last = record.LastPhoneme();
      const WordRecord* next = record.next;
      if (record.text == "dix" && next &&
          (next->text == "sept" || next->text == "huit" || next->text == "neuf")) {
        const bool consonant = (z && last->id == *z) || (s && last->id == *s);
        unstressI(consonant ? last->prevInWord() : last);
      }
      if (!rules.groups().vowels.contains(last->id)) continue;
      const CPhoneme* onset = next ? next->FirstPhoneme() : nullptr;
      if (onset && std::ranges::count(liaisonOnsets, onset->id) > 0) continue;
      if (rules.IsUnstressedWord(record)) last->id &= ~kStressMark;
    }
  }

  WordRecords records_;
};

}  // namespace
}  // namespace zuv

ZUV_DEFINE_LANGUAGE(fr_FR, CFrench)
