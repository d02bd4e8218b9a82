#include "languages/german/labels.h"

#include <algorithm>

#include "frontend/output/context_labels.h"
#include "utilities/folding.h"

namespace zuv::german {
namespace {

using namespace field;

enum : uint8_t { kConjunctionTag = 18, kQuestionWordTag = 19, kPrepositionTag = 23 };
constexpr int kMostOpeningWords = 5;

constexpr FieldRule kRules[] = {
    {.fields = {b4, e3}, .most = 20},
    {.fields = {b5, d2, e2, f2, g1, g2, h1, h2, i1, i2, j1, j2}, .most = 19},
    {.fields = {b8, b9}, .add = 1, .most = 20},
    {.fields = {b6, b7, b10, b11, e5, e6, h4}, .add = 1},
    {.fields = {e4}, .add = -1, .most = 19},
    {.fields = {a1, a2, a3, c1, c2, c3, d1, d2, f1, f2, g1, g2, h5, i1, i2}, .ifMissing = 0},
};

// The voices were trained on places in the phrase that count up to 21 and then stay at 20.
void LimitPlaces(const LabelContext&, LabelFields& fields) {
  for (const Field place : {b6, b7}) {
    if (fields[place].number() > 21) fields[place] = 20;
  }
}

void LimitPlacesAndFall(const LabelContext& context, LabelFields& fields) {
  LimitPlaces(context, fields);
  if (fields[h5] == "H") fields[h5] = "L";
}

// "Und mit wem ...": the question word may follow a few small ones, but never ends its phrase.
bool OpensWithQuestionWord(const CAP& phrase) {
  int seen = 0;
  for (const CWord& word : phrase.words()) {
    if (!word.nextSibling() || ++seen > kMostOpeningWords) return false;
    if (word.posTag == kQuestionWordTag) return true;
    const bool small = word.posTag == kConjunctionTag || word.posTag == kPrepositionTag ||
                       EqualsFolded(word.text(), "doch") || EqualsFolded(word.text(), "tja");
    if (!small) return false;
  }
  return false;
}

bool EndsWithChoice(const CIP& sentence) {
  const CAP* phrase = sentence.accentualPhrases().last();
  const CWord* last = phrase ? phrase->words().last() : nullptr;
  return last && last->prev() && EqualsFolded(last->prev()->text(), "oder");
}

// Only a question that asks for yes or no rises at its end.
bool QuestionFalls(const CUtterance& utterance) {
  const CIP* sentence = utterance.intonationPhrases().first();
  return (sentence && EndsWithChoice(*sentence)) ||
         std::ranges::any_of(utterance.accentualPhrases(), OpensWithQuestionWord);
}

}  // namespace

_eTypeResult WriteGermanLabels(const OutputSource& source, CLabel& queue) {
  const auto refine = QuestionFalls(source.utterance) ? LimitPlacesAndFall : LimitPlaces;
  return WriteLabels(source, {.rules = kRules, .refine = refine}, queue);
}

}  // namespace zuv::german
