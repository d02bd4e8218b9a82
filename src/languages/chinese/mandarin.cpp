/*
 * Takes a Mandarin sentence from raw text to phonemes, with each step working on what the earlier
 * ones left in the words. Normalize_AddNewWords makes the words, and PostNormalize sets their
 * breaks from the Prosody tree. PostPoSTag then corrects the tags with those breaks among its
 * features, and G2P rewrites pronunciations with the corrected tags in view. PostG2P turns the
 * pronunciation strings into phonemes, so any change to a string has to come before it.
 */
#include "languages/chinese/mandarin.h"

#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"
#include "languages/chinese/mandarin_context.h"
#include "languages/chinese/mandarin_sentences.h"
#include "languages/chinese/new_words.h"
#include "languages/chinese/transitions.h"
#include "languages/factory.h"
#include "languages/registry.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

using namespace mandarin;

// Words of up to three characters that the dictionary lists without a reading enter at -10, and
// longer ones at 0.
constexpr HanWordPolicy kHanWords{.scores = kMandarinTransitions,
                                  .firstTag = kFirstChineseTag,
                                  .single = {CCNChineseTags::PosTag_N, -10.0f},
                                  .short_ = {CCNChineseTags::PosTag_N, -10.0f},
                                  .long_ = {CCNChineseTags::PosTag_I, 0.0f},
                                  .namesAndIdioms = true,
                                  .fillerTag = CCNChineseTags::PosTag_X};
// PosTag_L is how the later steps recognise a Latin word: the rule for "A" in G2P and the
// neighbour features of WordContext both test for it.
constexpr LatinWordPolicy kLatinWords{.tag = CCNChineseTags::PosTag_L,
                                      .checksTokenCount = false,
                                      .emptyTextMakesWord = false,
                                      .readsPossessive = true,
                                      .takesMarkup = true};

constexpr size_t kContextReach = 7;  // words on either side that the tag and polyphone trees see
constexpr std::string_view kTagTreeNames[] = {"PoSTag_Poem", "PoSTag_Context",
                                              "PoSTag_Context_PoSTag", "PoSTag_PoSTag"};
constexpr std::string_view kPolyphoneTreeNames[] = {
    "Polyphonic_Poem", "Polyphonic_Context", "Polyphonic_Context_PoSTag", "Polyphonic_PoSTag"};

// The "Prosody" tree sees a word and the six after it, and answers "3 029|1": the codes of the
// first three (9 for undecided), and after a bar the code of the word before.
constexpr size_t kProsodyWindow = 7;
constexpr char kUndecidedDigit = '9';

// A long break stays whatever the tree says; a requested pause does not.
bool KeepsBreak(const CWord& word) { return word.breakAfter == Break::Long; }

// Apart from 9, the digit is cast directly, so the tree's codes must agree with the values of
// Break.
Break BreakOfDigit(char digit) {
  return digit == kUndecidedDigit ? Break::Undecided : static_cast<Break>(digit - '0');
}

// With "3 029|1" at index 5, words 5 and 6 get codes 0 and 2, word 7 becomes undecided, and the
// bar at 3 + 2 = 5 is followed by code 1 for word 4. Words that already have a long break are
// passed over.
void ApplyProsodyLeaf(const std::vector<CWord*>& words, size_t index, std::string_view leaf) {
  if (leaf.ends_with('\0')) leaf.remove_suffix(1);
  if (leaf.empty()) return;
  const int count = leaf[0] - '0';
  for (int k = 0; k < std::min<int>(count, kProsodyWindow); ++k) {
    // Stops at the end of the sentence, or where the leaf holds fewer codes than it announced.
    if (index + k >= words.size() || size_t(2 + k) >= leaf.size()) break;
    CWord& word = *words[index + k];
    if (!KeepsBreak(word)) word.breakAfter = BreakOfDigit(leaf[2 + k]);
  }
  // A leaf may announce no codes and still set the word before: "0 |1" has its bar at 2. The test
  // on the count also keeps a negative one from wrapping.
  const size_t bar = count > 0 ? size_t(count) + 2 : 2;
  if (bar + 1 < leaf.size() && leaf[bar] == '|' && index > 0 && !KeepsBreak(*words[index - 1])) {
    words[index - 1]->breakAfter = BreakOfDigit(leaf[bar + 1]);
  }
}

}  // namespace

CCNChinese::CCNChinese(const LanguageContext& context)
    : CLanguageDependent(context, kLexerBasicLatin) {}

// Gives access by index, which the looks at neighbouring words need. The pointers lead to the
// utterance's own words, so writing through them changes the sentence.
std::vector<CWord*> CCNChinese::Words() const {
  std::vector<CWord*> words;
  for (CWord& word : utterance().words()) words.push_back(&word);
  return words;
}

_eTypeResult CCNChinese::Sentence_Begin(std::string_view text, size_t& skipped) {
  return FindSentenceBegin(text, skipped);
}

_eTypeResult CCNChinese::Sentence_End(std::string_view text, size_t& length) {
  return FindSentenceEnd(text, length);
}

_eTypeResult CCNChinese::Sentence_Type(_eTypeSentence& type, std::string_view sentence) {
  FindSentenceType(sentence, type);
  return kResultOk;
}

_eTypeResult CCNChinese::Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) {
  const ChineseNewWordPolicy policy{
      .han = kHanWords, .latin = kLatinWords, .language = kLanguageZhCnClass};
  return AddChineseNewWords(utterance(), data(), parameters, policy);
}

// Later windows overwrite earlier ones: the last window that covers a word decides.
_eTypeResult CCNChinese::PostNormalize() {
  const CDecisionTree& tree = data().decisionTree(kProsodyTree);
  // This step cannot do without its tree, whereas G2P goes on without one.
  if (!tree.loaded()) return kResultLanguageFileEmpty;
  const std::vector<CWord*> words = Words();
  std::vector<TreeFeature> features(1 + kProsodyWindow);
  features[0] = "Prosody";
  for (size_t index = 0; index < words.size(); ++index) {
    for (size_t k = 0; k < kProsodyWindow; ++k) {
      // Places beyond the sentence are empty features here, not the "0" that WordContext uses.
      features[1 + k] =
          index + k < words.size() ? TreeFeature(words[index + k]->text()) : TreeFeature();
    }
    std::string_view leaf;
    // Where the tree has no answer, the breaks stay as earlier windows left them.
    if (tree.Do(features, leaf) == kResultOk) ApplyProsodyLeaf(words, index, leaf);
  }
  return kResultOk;
}

// A correction is seen by the words after it.
_eTypeResult CCNChinese::PostPoSTag() {
  const CDecisionTree& tree = data().decisionTree(kTagTrees);
  if (!tree.loaded()) return kResultLanguageFileEmpty;
  const std::vector<CWord*> words = Words();
  // The sentence ends in a long break, even where the markup asked for a pause of its own.
  if (!words.empty()) words.back()->breakAfter = Break::Long;
  // Built after the final break is set, which the break features of the last words then show.
  WordContext context(words, data().posTagSet(), utterance().sentence().type, kContextReach);
  for (size_t index = 0; index < words.size(); ++index) {
    const auto answer = AskInTurn(tree, context, index, kTagTreeNames);
    const auto tag = answer ? data().posTagSet().IdOf(*answer) : std::nullopt;
    // An answer that names no known tag, or the untagged one, leaves the word the tag it came
    // with.
    if (tag && *tag != kUntagged) words[index]->posTag = *tag;
  }
  return kResultOk;
}

// The polyphone trees, then the English articles: "A" before a small Latin word reads "ah0",
// "the" before a vowel "dh ih0".
_eTypeResult CCNChinese::G2P() {
  const CDecisionTree& tree = data().decisionTree(kPolyphoneTrees);
  const std::vector<CWord*> words = Words();
  WordContext context(words, data().posTagSet(), utterance().sentence().type, kContextReach);
  for (size_t index = 0; index < words.size(); ++index) {
    CWord& word = *words[index];
    const CWord* next = index + 1 < words.size() ? words[index + 1] : nullptr;
    std::string answer;
    // Without the tree the answer stays empty, and the rules for the articles below still apply.
    // They override the tree when both have an answer.
    if (tree.loaded()) answer = AskInTurn(tree, context, index, kPolyphoneTreeNames).value_or("");
    if (word.text() == "A") {
      // Only an "A" that opens the sentence is an article here; elsewhere it keeps the tree's or
      // its own reading.
      if (index == 0 && next && next->posTag == PosTag_L && IsAsciiLower(next->text()[0])) {
        answer = "ah0";
      }
    } else if ((word.text() == "The" || word.text() == "the") && next) {
      // The name of the next word's first phoneme, or the whole string if it has no space. The
      // next word has not had its turn yet, so this is its reading before any polyphone answer.
      const std::string_view first =
          std::string_view(next->pronunciation).substr(0, next->pronunciation.find(' '));
      // Before a consonant "the" keeps its reading. An unknown phoneme name is looked up as id 0.
      if (classes().bVowel(data().phonemeSet().IdOf(first).value_or(0))) answer = "dh ih0";
    }
    // An empty answer counts as none, so the pronunciation from the word search remains.
    if (!answer.empty()) word.pronunciation = answer;
  }
  return kResultOk;
}

_eTypeResult CCNChinese::PostG2P() {
  const Pronouncer pronouncer(utterance(), data(), kLanguageZhCnClass, this);
  for (CWord& word : utterance().words()) pronouncer.SetPhonemesToWord(word, word.pronunciation);
  return kResultOk;
}

}  // namespace zuv

ZUV_DEFINE_LANGUAGE(zh_CN, CCNChinese)
