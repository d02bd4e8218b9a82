#include "languages/hindi/labels.h"

#include "languages/hindi/tagging.h"

namespace zuv::hindi {
namespace {

using namespace field;

constexpr int kMostCount = 50;
// The tags whose words the phrase fields count: nouns, finite verbs and conjunctions.
constexpr uint8_t kCountedTags[] = {PoSTag_NN, PoSTag_VFM, PoSTag_CW};

constexpr FieldRule kRules[] = {
    {.fields = {b4, b5, d2, e2, e4, f2, g1, g2, h1, h2, i1, i2, j1, j2}, .most = kMostCount},
    {.fields = {b6, b7, b8, b9, b10, b11, e3, e5, e6, h4}, .add = 1},
    {.fields = {a1, a2, a3, c1, c2, c3, d1, d2, f1, f2, g1, g2, i1, i2}, .ifMissing = 0},
    {.fields = {h3, h4}, .ifMissing = 1},
};

// h5 holds the ending's name on the lines of the word's last syllable, "x" on its others, and 0
// where there is no syllable.
void Refine(const LabelContext& context, LabelFields& fields) {
  const bool inSyllable = !context.Fields()[b1].missing() && context.syllable();
  RefineAsDefault(context, fields);
  if (!inSyllable) {
    fields[h5] = 0;
  } else {
    const std::string& name = context.syllable()->text;
    fields[h5] = name.empty() ? LabelValue("x") : LabelValue(std::string_view(name));
  }
}

}  // namespace

constinit const LabelDialect kHindiLabels{
    .counting = {.phrase = PhraseKind::Intonation, .contentTags = kCountedTags},
    .rules = kRules,
    .refine = Refine,
    .layout =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}_{a3}"
        "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};"
        "{b14}-{b15}|{b16}/C:{c1}+{c2}+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}"
        "#{e7}+{e8}/F:{f1}_{f2}/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}/I:{i1}={i2}"
        "/J:{j1}+{j2}-{j3}",
};

}  // namespace zuv::hindi
