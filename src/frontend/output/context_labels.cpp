/*
 * Turns a dialect's table into label strings, one for each place that LabelContext steps through,
 * and appends them to the queue. For each phone the raw fields are fetched afresh, adjusted by the
 * rules, then by the optional refine function, and only then printed with the layout that the
 * phone's name selects. The default dialect's tables and its refine function live here too, and
 * its tone choice depends on the rules having run first.
 */
#include "frontend/output/context_labels.h"

#include <algorithm>

namespace zuv {
namespace {

using namespace field;

// Rows apply from top to bottom, so a field in two rows, such as f2, is first capped at 19 and
// then set to 0 if missing. A raw b6 of 25 becomes 26 and then 20.
constexpr FieldRule kDefaultRules[] = {
    {.fields = {b4}, .most = 20},
    {.fields = {b5, d2, e2, e4, f2, g1, g2, h1, h2, i1, i2, j1, j2}, .most = 19},
    {.fields = {b6, b7, b8, b9, e3}, .add = 1, .most = 20},
    {.fields = {b10, b11, e5, e6, h4}, .add = 1},
    {.fields = {a1, a2, a3, c1, c2, c3, d1, d2, f1, f2, g1, g2, i1, i2}, .ifMissing = 0},
};

constexpr LabelLayout kDefaultPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:x_x_x"
    "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};{b14}-{b15}|{b16}"
    "/C:x+x+x/D:x_x/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}/F:x_x"
    "/G:x_x/H:{h1}={h2}@{h3}={h4}|x/I:x=x/J:x+x-x";

constexpr NamedLayout kDefaultPauses[] = {
    {"pau", kDefaultPause}, {"sp", kDefaultPause}, {"lp", kDefaultPause}};

const LabelLayout& LayoutFor(std::string_view phone, const LabelDialect& dialect) {
  const auto found = std::ranges::find(dialect.pauseLayouts, phone, &NamedLayout::phone);
  return found == dialect.pauseLayouts.end() ? dialect.layout : found->layout;
}

}  // namespace

constinit const LabelDialect kDefaultLabelDialect{
    .rules = kDefaultRules, .refine = RefineAsDefault, .pauseLayouts = kDefaultPauses};

void RefineAsDefault(const LabelContext& context, LabelFields& fields) {
  SplitCompoundTags(fields);
  if (fields[b16].missing() && fields[p3] != "pau") fields[b16] = "novowel";
  SetPhraseEndTone(context, fields);
}

void SetPhraseEndTone(const LabelContext& context, LabelFields& fields) {
  // The default rules have already added 1 to h4, so the last phrase, with 0 after it, arrives
  // here as 1.
  fields[h5] = fields[h4] != 1 ? "P" : context.source().isQuestion() ? "Q" : "S";
}

_eTypeResult WriteLabels(const OutputSource& source, const LabelDialect& dialect, CLabel& queue) {
  if (source.utterance.phonemes().empty()) return kResultOk;
  LabelContext context(source, dialect.counting);
  std::string label;
  // The context starts on the opening pause, so a label is written before the first Step.
  do {
    LabelFields fields = context.Fields();
    ApplyRules(dialect.rules, fields);
    if (dialect.refine) dialect.refine(context, fields);
    LayoutFor(context.window().name(), dialect).Print(fields, label);
    if (const _eTypeResult result = queue.Add(label, context.Phone())) return result;
  } while (context.Step());
  return kResultOk;
}

}  // namespace zuv
