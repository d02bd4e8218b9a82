/*
 * Holds the label dialects of Turkish, Indonesian and Cantonese, each a set of field rules, a
 * refining function and layouts for the pause phonemes. Turkish and Indonesian share one general
 * layout, while Cantonese leaves that member at its default. The pause layouts keep the phone, B
 * and E groups and put a fixed letter in place of fields that describe the neighbours.
 */
#include "languages/common/break_type_labels.h"

namespace zuv {
namespace {

using namespace field;

constexpr FieldRule kUncappedRules[] = {
    {.fields = {b6, b7, b8, b9, b10, b11, e3, e5, e6, h4}, .add = 1},
    {.fields = {a1, a2, a3, c1, c2, c3, d1, d2, f1, f2, g1, g2, i1, i2}, .ifMissing = 0},
};

// The ten fields with an add of 1 are the same as in the uncapped rules, split in two because only
// five of them also have a limit. Six fields, such as d2 and g1, come under two rules: a limit of
// 19 and a 0 when missing.
constexpr FieldRule kCantoneseRules[] = {
    {.fields = {b4}, .most = 20},
    {.fields = {b5, d2, e2, e4, f2, g1, g2, h1, h2, i1, i2}, .most = 19},
    {.fields = {b6, b7, b8, b9, e3}, .add = 1, .most = 20},
    {.fields = {b10, b11, e5, e6, h4}, .add = 1},
    {.fields = {a1, a2, a3, c1, c2, c3, d1, d2, f1, f2, g1, g2, i1, i2}, .ifMissing = 0},
};

// Indonesian keeps "x" where a value is missing.
constexpr FieldRule kIndonesianRules[] = {
    {.fields = {b6, b7, b8, b9, b10, b11, e3, e5, e6, h4}, .add = 1},
};

constexpr std::string_view kNoTag = "X";

// Overwrites the three fields whatever they held, so Indonesian labels show X there even for a
// word that has a tag.
void RefineIndonesian(const LabelContext& context, LabelFields& fields) {
  fields[d1] = fields[e1] = fields[f1] = kNoTag;
  SetPhraseEndTone(context, fields);
}

// These pieces join with their neighbours as adjacent string literals, so an edit to one reaches
// all four layouts below.
#define ZUV_PHONE_FIELDS "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}"
#define ZUV_SYLLABLE_FIELDS                                                  \
  "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};" \
  "{b14}-{b15}|{b16}"
#define ZUV_WORD_FIELDS "/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}"

constexpr LabelLayout kCaretLayout = ZUV_PHONE_FIELDS
    "/A:{a1}_{a2}_{a3}" ZUV_SYLLABLE_FIELDS "/C:{c1}+{c2}+{c3}/D:{d1}_{d2}" ZUV_WORD_FIELDS
    "/F:{f1}_{f2}/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}/I:{i1}={i2}"
    "/J:{j1}+{j2}-{j3}";

constexpr LabelLayout kTurkishPause =
    ZUV_PHONE_FIELDS "/A:x_x_x" ZUV_SYLLABLE_FIELDS "/C:x+x+x/D:x_x" ZUV_WORD_FIELDS
                     "/F:x_x/G:x_x/H:{h1}={h2}^{h3}={h4}|x/I:x=x/J:x+x-x";
// Differs from the Turkish pause layout only in its capital X.
constexpr LabelLayout kIndonesianPause =
    ZUV_PHONE_FIELDS "/A:X_X_X" ZUV_SYLLABLE_FIELDS "/C:X+X+X/D:X_X" ZUV_WORD_FIELDS
                     "/F:X_X/G:X_X/H:{h1}={h2}^{h3}={h4}|X/I:X=X/J:X+X-X";
// Differs from the Turkish one only in the "@" between h2 and h3.
constexpr LabelLayout kCantonesePause =
    ZUV_PHONE_FIELDS "/A:x_x_x" ZUV_SYLLABLE_FIELDS "/C:x+x+x/D:x_x" ZUV_WORD_FIELDS
                     "/F:x_x/G:x_x/H:{h1}={h2}@{h3}={h4}|x/I:x=x/J:x+x-x";

#undef ZUV_PHONE_FIELDS
#undef ZUV_SYLLABLE_FIELDS
#undef ZUV_WORD_FIELDS

constexpr NamedLayout kTurkishPauses[] = {
    {"pau", kTurkishPause}, {"sp", kTurkishPause}, {"lp", kTurkishPause}};
constexpr NamedLayout kIndonesianPauses[] = {
    {"pau", kIndonesianPause}, {"sp", kIndonesianPause}, {"lp", kIndonesianPause}};
constexpr NamedLayout kCantonesePauses[] = {
    {"pau", kCantonesePause}, {"sp", kCantonesePause}, {"lp", kCantonesePause}};

}  // namespace

// With constinit the build fails if a dialect would need code at startup, so other static objects
// can use it whatever their order of initialisation.
constinit const LabelDialect kTurkishLabels{.rules = kUncappedRules,
                                            .refine = RefineAsDefault,
                                            .layout = kCaretLayout,
                                            .pauseLayouts = kTurkishPauses};

constinit const LabelDialect kIndonesianLabels{.rules = kIndonesianRules,
                                               .refine = RefineIndonesian,
                                               .layout = kCaretLayout,
                                               .pauseLayouts = kIndonesianPauses};

constinit const LabelDialect kCantoneseLabels{
    .rules = kCantoneseRules, .refine = RefineAsDefault, .pauseLayouts = kCantonesePauses};

}  // namespace zuv
