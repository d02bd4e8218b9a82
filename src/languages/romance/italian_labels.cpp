#include "languages/romance/italian_labels.h"

#include "frontend/output/context_labels.h"

namespace zuv::italian {
namespace {

using namespace field;

constexpr int kMostCounted = 50;

constexpr FieldRule kRules[] = {
    {.fields = {e2, b4, b5, h1, h2, e4, d2, f2}, .most = kMostCounted},
    {.fields = {b6, b7, h4}, .add = 1},
};

constexpr std::string_view kPauseNames[] = {"pau", "sp", "lp"};

bool IsPause(const LabelFields& fields) {
  for (const std::string_view name : kPauseNames) {
    if (fields[p3] == LabelValue(name)) return true;
  }
  return false;
}

// u1 is the tone: 1 where the phrase rises, as at the end of a question.
void Refine(const LabelContext&, LabelFields& fields) {
  fields[u1] = fields[h5] == LabelValue("H") ? 1 : 0;
  if (!IsPause(fields) && fields[b16].missing()) fields[b16] = "novowel";
}

constexpr LabelLayout kPhoneLayout =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{b1}_{c1}/B:{e2}-{b4}@{b5}|{b16}-{h1}&{b6}-{b7}"
    "/C:{h2}+{e3}+{e4}/D:{d2}/E:{f2}/F:{j3}={h3}={h4}/T:{u1}";
// A pause keeps its syllable and phrase counts, but has no neighbours nor tone.
constexpr LabelLayout kPauseLayout =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:x_{b1}_x/B:{e2}-{b4}@{b5}|{b16}-{h1}&{b6}-{b7}"
    "/C:{h2}+{e3}+{e4}/D:x/E:x/F:x={h3}={h4}/T:x";
constexpr NamedLayout kPauseLayouts[] = {
    {"pau", kPauseLayout}, {"sp", kPauseLayout}, {"lp", kPauseLayout}};

constexpr LabelDialect kDialect{
    .rules = kRules, .refine = Refine, .layout = kPhoneLayout, .pauseLayouts = kPauseLayouts};

}  // namespace

_eTypeResult WriteItalianLabels(const OutputSource& source, CLabel& queue) {
  if (const _eTypeResult result = queue.Initialize()) return result;
  return WriteLabels(source, kDialect, queue);
}

}  // namespace zuv::italian
