/*
 * Describes the labels of four Romance layouts as data for WriteLabels: counting choices, rules
 * for numbers, a refine function and, for two of them, their own text layouts. DialectFor puts the
 * set together for one utterance. For French and Spanish it first looks at the words to learn
 * whether a question would fall, and the answer decides which refine function goes into the
 * dialect. The refine functions then rewrite fields in place, label by label.
 */
#include "languages/common/romance_labels.h"

#include <algorithm>

#include "frontend/output/context_labels.h"
#include "utilities/folding.h"

namespace zuv {
namespace {

using namespace field;

constexpr int kMostSyllablesInWord = 20;
constexpr int kMostWordsShown = 25;    // in Brazilian phrases and sentences
constexpr int kMostLookedAtWords = 5;  // at the start of a phrase, for a question word

// French and Spanish clip most counts at 19 and places at 20.
constexpr FieldRule kFrenchRules[] = {
    {.fields = {b4, b6, b7, e3}, .most = kMostSyllablesInWord},
    {.fields = {b5, d2, e2, f2, g1, g2, h1, h2, i1, i2, j1, j2}, .most = 19},
    {.fields = {b8, b9}, .add = 1, .most = 20},
    {.fields = {b10, b11, e5, e6, h4}, .add = 1},
    {.fields = {e4}, .add = -1, .most = 19},
    {.fields = {a1, a2, a3, c1, c2, c3, d1, d2, f1, f2, g1, g2, h5, i1, i2}, .ifMissing = 0},
};

// No ceiling is given here, unlike in the French and Brazilian rules; these only turn missing
// values into 0.
constexpr FieldRule kMexicanRules[] = {
    {.fields = {p6, p7, a1, a3, c1, c3, d2, f2, g1, g2, i1, i2}, .ifMissing = 0},
};

constexpr FieldRule kBrazilianRules[] = {
    {.fields = {p6, p7}, .add = -1, .ifMissing = 0},
    {.fields = {b6, b7}, .add = 1, .most = 47},
    {.fields = {e3, h4}, .add = 1},
    {.fields = {e4, h2}, .most = 25},
    {.fields = {h1, j1}, .most = 47},
    {.fields = {a1, a3, c1, c3, d2, f2, g1, g2}, .ifMissing = 0},
};

constexpr LabelLayout kMexicanLayout =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}_{a3}"
    "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};{b14}-{b15}|{b16}"
    "/C:{c1}+{c2}+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}/F:{f1}_{f2}"
    "/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}/I:{i1}_{i2}/J:{j1}+{j2}-{j3}";
// Has the separators of the full layout in the same order, with a fixed x for what a pause does
// not report, so a reader of labels can split both alike. A change to one layout has to be made in
// the other.
constexpr LabelLayout kMexicanPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x_x"
    "/B:{b1}-x-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}$x-x!x-x;x-x|x"
    "/C:x+x+x/D:{d1}_x/E:x+{e2}@{e3}+{e4}&x+x#x+x/F:x_x/G:x_x/H:x=x^x=x|x/I:x_x/J:x+x-x";

// Differs from the Mexican layout in one place: after h5 come a "-" and u1, the sentence class
// that RefineBrazilian sets.
constexpr LabelLayout kBrazilianLayout =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}_{a3}"
    "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};{b14}-{b15}|{b16}"
    "/C:{c1}+{c2}+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}/F:{f1}_{f2}"
    "/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}-{u1}/I:{i1}_{i2}/J:{j1}+{j2}-{j3}";
// Reports more than the Mexican pause does: b10 to b15 and the E and H groups are printed, while
// u1 stays a fixed x.
constexpr LabelLayout kBrazilianPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x_x"
    "/B:{b1}-x-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};{b14}-{b15}|x"
    "/C:x+x+x/D:{d1}_x/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}/F:x_x"
    "/G:x_x/H:{h1}={h2}^{h3}={h4}|{h5}-x/I:x_x/J:x+x-x";

// These phones take the pause layout whatever their syllable says.
constexpr NamedLayout kMexicanPauses[] = {
    {"pau", kMexicanPause}, {"sp", kMexicanPause}, {"lp", kMexicanPause}};
constexpr NamedLayout kBrazilianPauses[] = {
    {"pau", kBrazilianPause}, {"sp", kBrazilianPause}, {"lp", kBrazilianPause}};

void MarkMissingNucleus(LabelFields& fields) {
  if (fields[b16].missing()) fields[b16] = "novowel";
}

// Only "pau" keeps a missing b16; any other phone without a nucleus is marked, "sp" and "lp"
// included.
void RefineFrench(const LabelContext&, LabelFields& fields) {
  SplitCompoundTags(fields);
  if (fields[p3] != "pau") MarkMissingNucleus(fields);
}

// A yes-or-no question rises at its end; one that offers a choice or opens with a question word
// falls. Only the rising tone "H" turns.
void RefineFrenchFalling(const LabelContext& context, LabelFields& fields) {
  // The whole French step runs here too, so the two variants differ in h5 alone.
  RefineFrench(context, fields);
  if (fields[h5] == "H") fields[h5] = "L";
}

void RefineSpanishFalling(const LabelContext&, LabelFields& fields) {
  if (fields[h5] == "H") fields[h5] = "L";
}

// 4 after the opening or closing pause, 3 after a long pause, 2 after a short one; else whether
// the phone opens (or, looking ahead, closes) its word.
LabelValue PhoneClass(const LabelValue& neighbour, const LabelValue& inWord,
                      const LabelValue& inSyllable) {
  // A pause next door outranks the position: the first phone of a word gives 2 after "sp", not 1.
  if (neighbour == "pau") return 4;
  if (neighbour == "lp") return 3;
  if (neighbour == "sp") return 2;
  return inWord == 1 && inSyllable == 1 ? 1 : 0;
}

// SentenceClass numbers the types differently: an exclamation is 2 in both, but a question is 1
// here and 3 there, and a statement 0 here and 1 there.
uint8_t SentenceTypeDigit(_eTypeSentence type) {
  if (type == _eTypeSentence::Exclamation) return 2;
  return type == _eTypeSentence::Question ? 1 : 0;
}

void RefineMexican(const LabelContext& context, LabelFields& fields) {
  MarkMissingNucleus(fields);
  // Looks back with the previous phone and the positions counted from the front; the line below
  // looks ahead with the next phone and the positions counted from the end.
  fields[b14] = PhoneClass(fields[p2], fields[b4], fields[p6]);
  fields[b15] = PhoneClass(fields[p4], fields[b5], fields[p7]);
  for (const Field fixed : {a2, b2, c2, b10, b11, e5, e6, e7, e8}) fields[fixed] = 0;
  fields[h3] = fields[h4] = 1;
  // h5 holds the sentence type in these labels, so whatever tone it had is lost.
  fields[h5] = SentenceTypeDigit(context.source().utterance.sentence().type);
}

// The stress of the sentence's last syllable, which tells the voice how the sentence ends.
// Away from syllables it is the phrase's tone.
LabelValue LastSyllableStress(const LabelContext& context, const LabelValue& stress,
                              const LabelValue& tone) {
  const CSyllable* syllable = context.syllable();
  if (!stress.isNumber() || !syllable) return tone;
  const CSyllable* last = context.source().utterance.syllables().last();
  // On the last syllable itself the field's value is passed through; elsewhere the stress is read
  // from the syllable directly, without the field rules.
  return syllable == last ? stress : LabelValue(last->stress);
}

LabelValue SentenceClass(const LabelContext& context) {
  const CUtterance& utterance = context.source().utterance;
  const _eTypeSentence type = utterance.sentence().type;
  // Only the last word of a question gives 3; the words before it give 1, as in a statement. An
  // exclamation gives 2 throughout.
  if (type == _eTypeSentence::Question && context.word() == utterance.words().last()) return 3;
  return type == _eTypeSentence::Exclamation ? 2 : 1;
}

// The word count in j2 becomes 25 if it is above that, so 30 gives 25; a j2 of 12 is replaced by
// h2.
void RefineBrazilian(const LabelContext& context, LabelFields& fields) {
  MarkMissingNucleus(fields);
  for (const Field fixed : {a2, b2, c2}) fields[fixed] = 0;
  // Left empty rather than set to 0, unlike in the Mexican labels.
  for (const Field unused : {e5, e6, e7, e8}) fields[unused] = {};
  // The old h5 is the fallback where there is no stress to report, so nothing may overwrite it
  // before this line.
  fields[h5] = LastSyllableStress(context, fields[b1], fields[h5]);
  fields[u1] = SentenceClass(context);
  // The voices read the phrase's word count here unless the sentence is long.
  fields[j2] = fields[j2].number() > kMostWordsShown ? LabelValue(kMostWordsShown) : fields[h2];
}

struct QuestionWords {
  bool (*endsSearch)(const CWord& word);  // a question word: the question falls
  bool (*goesOn)(const CWord& word);      // a word that may stand before a question word
};

// Only the low four bits tell the class of a French tag: 0x14 and 0x24 both count as class 4.
// Spanish tags are compared whole.
constexpr uint8_t kTagClassMask = 0x0F;

bool IsFrenchQuestionWord(const CWord& word) { return (word.posTag & kTagClassMask) == 4; }
bool MayOpenFrenchQuestion(const CWord& word) {
  const uint8_t tagClass = word.posTag & kTagClassMask;
  return tagClass == 8 || tagClass == 3;
}

enum : uint8_t { kSpanishConjunction = 18, kSpanishQuestionWord = 19, kSpanishPreposition = 23 };

bool IsSpanishQuestionWord(const CWord& word) { return word.posTag == kSpanishQuestionWord; }
// The words "to" and "no" pass by their text, whatever their tag.
bool MayOpenSpanishQuestion(const CWord& word) {
  return word.posTag == kSpanishConjunction || word.posTag == kSpanishPreposition ||
         EqualsFolded(word.text(), "to") || EqualsFolded(word.text(), "no");
}

// Goes through the opening words until one settles the matter: a question word gives true, and a
// word that may not stand before one gives false.
bool OpensWithQuestionWord(const CAP& phrase, const QuestionWords& words) {
  int seen = 0;
  for (const CWord& word : phrase.words()) {
    // A word with no sibling after it is not tested, so a question word alone in its phrase does
    // not count. The limit lets five words be tested; the sixth ends the search.
    if (!word.nextSibling() || ++seen > kMostLookedAtWords) return false;
    if (words.endsSearch(word)) return true;
    if (!words.goesOn(word)) return false;
  }
  return false;
}

// "Tu viens ou tu restes ?": the word before the last one of the first intonation phrase.
bool EndsWithChoice(const CUtterance& utterance, std::span<const std::string_view> conjunctions) {
  // Any link of this chain may be null, as in an empty utterance or one with a single word; the
  // answer is then false.
  const CIP* sentence = utterance.intonationPhrases().first();
  const CAP* phrase = sentence ? sentence->accentualPhrases().last() : nullptr;
  const CWord* last = phrase ? phrase->words().last() : nullptr;
  const CWord* before = last ? last->prev() : nullptr;
  return before && std::ranges::any_of(conjunctions, [&](std::string_view conjunction) {
           return EqualsFolded(before->text(), conjunction);
         });
}

// Does not ask whether the sentence is a question, so a statement can give true as well. That
// matters only where h5 is "H", since the falling variants change nothing else.
bool QuestionFalls(const CUtterance& utterance, std::span<const std::string_view> conjunctions,
                   const QuestionWords& words) {
  if (EndsWithChoice(utterance, conjunctions)) return true;
  const CIP* sentence = utterance.intonationPhrases().first();
  const CAP* first = sentence ? sentence->accentualPhrases().first() : nullptr;
  // Later phrases are tried too, so a question word that opens the second phrase is enough.
  for (const CAP* phrase = first; phrase; phrase = phrase->next()) {
    if (OpensWithQuestionWord(*phrase, words)) return true;
  }
  return false;
}

constexpr std::string_view kFrenchChoice[] = {"ou"};
constexpr std::string_view kSpanishChoice[] = {"u", "o"};
constexpr uint8_t kFrenchListedTags[] = {2};

// Whether the question falls is worked out once, before any label is written, and then holds for
// the whole utterance through the choice of function.
LabelDialect DialectFor(const CUtterance& utterance, RomanceLabels layout) {
  switch (layout) {
    case RomanceLabels::French: {
      const bool falls =
          QuestionFalls(utterance, kFrenchChoice, {IsFrenchQuestionWord, MayOpenFrenchQuestion});
      return {.counting = {.contentTags = kFrenchListedTags},
              .rules = kFrenchRules,
              .refine = falls ? RefineFrenchFalling : RefineFrench};
    }
    case RomanceLabels::Spanish: {
      const bool falls =
          QuestionFalls(utterance, kSpanishChoice, {IsSpanishQuestionWord, MayOpenSpanishQuestion});
      // Spanish borrows the French rules but not the French refinement, so b16 is not marked here
      // and compound tags are not split. Without a fall there is nothing to refine.
      return {.rules = kFrenchRules, .refine = falls ? RefineSpanishFalling : nullptr};
    }
    // The opening words are not examined for this layout or the next. The sentence type reaches
    // the label through h5 in the Mexican labels and through u1 in the Brazilian ones.
    case RomanceLabels::Mexican:
      return {.rules = kMexicanRules,
              .refine = RefineMexican,
              .layout = kMexicanLayout,
              .pauseLayouts = kMexicanPauses};
    case RomanceLabels::Brazilian:
      // The one layout here that asks for counts over intonation phrases; the others keep the
      // default.
      return {.counting = {.phrase = PhraseKind::Intonation},
              .rules = kBrazilianRules,
              .refine = RefineBrazilian,
              .layout = kBrazilianLayout,
              .pauseLayouts = kBrazilianPauses};
  }
  // Reached only by a value outside the four cases, which gets the default dialect.
  return {};
}

}  // namespace

// The dialect is a temporary that lives until WriteLabels returns, so nothing may hold on to it
// after the call.
_eTypeResult WriteRomanceLabels(const OutputSource& source, RomanceLabels layout, CLabel& queue) {
  return WriteLabels(source, DialectFor(source.utterance, layout), queue);
}

}  // namespace zuv
