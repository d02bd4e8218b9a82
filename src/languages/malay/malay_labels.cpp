/*
 * Describes the Malay label format as data: rules that adjust fields, one layout for ordinary
 * phonemes and fixed layouts for pauses. Refine then sets what the rules can't express, chiefly
 * stress, which it takes from the syllables around the phoneme. Everything is reached through
 * kMalayLabels.
 */
#include "languages/malay/malay_labels.h"

namespace zuv::malay {
namespace {

using namespace field;

constexpr FieldRule kRules[] = {
    {.fields = {b6, b7, b10, b11, e3, e5, e6, h4}, .add = 1},
    {.fields = {a2, a3, c2, c3, d2, f2, g1, g2, i1, i2}, .ifMissing = 0},
};

constexpr LabelLayout kLayout =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}_{a3}"
    "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};{b14}-{b15}|{b16}"
    "/C:{c1}+{c2}+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}/F:{f1}_{f2}"
    "/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}/I:{i1}={i2}/J:{j1}+{j2}-{j3}";

// Only the five phoneme names vary in a pause's line; the rest is literal text.
constexpr LabelLayout kShortPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_0/A:0_0_0/B:0-0-0@0-0&0-0#0-0$0-0!0-0;0-0|x/C:x+0+0/D:x_0"
    "/E:x+0@0+0&x+x#x+x/F:x_0/G:0_0/H:0=0^0=0|x/I:0=0/J:0+0-0";
constexpr LabelLayout kEdgePause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x_x/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x/C:x+x+x/D:x_x"
    "/E:x+x@x+x&x+x#x+x/F:x_x/G:x_x/H:x=x^x=x|x/I:x=x/J:x+x-x";

constexpr NamedLayout kPauses[] = {{"pau", kEdgePause}, {"sp", kShortPause}, {"lp", kShortPause}};

// A syllable's stress byte holds '0' or '1'; an English word's may hold the numbers 0 to 2, and a
// secondary stress counts as stressed.
std::optional<int> StressOf(const CSyllable* syllable) {
  if (!syllable) return std::nullopt;
  switch (syllable->stress) {
    case 0:
    case '0':
      return 0;
    case 1:
    case '1':
    case 2:
      return 1;
    default:
      return std::nullopt;
  }
}

// A missing field stays missing, and a stress byte that StressOf doesn't know leaves the value as
// it was.
void SetStress(const CSyllable* syllable, LabelValue& value) {
  if (value.missing()) return;
  if (const auto stress = StressOf(syllable)) value = *stress;
}

void Refine(const LabelContext& context, LabelFields& fields) {
  const CSyllable* syllable = context.syllable();
  // A missing value becomes 0 here, while a missing b1 or c1 stays missing.
  if (fields[a1].missing()) {
    fields[a1] = 0;
  } else {
    SetStress(syllable ? syllable->prev() : nullptr, fields[a1]);
  }
  SetStress(syllable, fields[b1]);
  SetStress(syllable ? syllable->next() : nullptr, fields[c1]);
  // These four are constants in each label, whatever was counted for them.
  fields[b8] = fields[b9] = 1;
  fields[b12] = fields[b13] = 0;
  if (fields[b16].missing()) fields[b16] = "novowel";
  fields[d1] = fields[e1] = fields[f1] = LabelValue();
  SetPhraseEndTone(context, fields);
}

}  // namespace

constinit const LabelDialect kMalayLabels{
    .rules = kRules, .refine = Refine, .layout = kLayout, .pauseLayouts = kPauses};

}  // namespace zuv::malay
