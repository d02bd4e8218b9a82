#include "languages/japanese/labels.h"

namespace zuv::japanese {
namespace {

using namespace field;

// Pauses show only their neighbours and the phrase; a phone also the syllables of the words
// around it (0 at the sentence's ends) and a flag for the word after the phrase's first.
void Refine(const LabelContext&, LabelFields& fields) {
  const std::string_view phone = fields[p3].name();
  if (phone == "sil" || phone == "pau") {
    for (const Field absent : {d2, u1, f2, j3, i1}) fields[absent] = {};
    return;
  }
  if (fields[d2].missing()) fields[d2] = 0;
  if (fields[f2].missing()) fields[f2] = 0;
  fields[u1] = fields[e3].isNumber() && fields[e3].number() == 1 ? 1 : 0;
  fields[i1] = 0;
}

}  // namespace

const LabelDialect kLabels{
    .counting = {.pauseName = "sil", .phrase = PhraseKind::Accentual},
    .refine = Refine,
    .layout =
        "{p1}^{p2}-{p3}+{p4}={p5}/A:{e2}_{b4}_{b5}@{h1}_{b6}&{b7}/B:{h2}-{e3}-{e4}"
        "/F:{d2}-{u1}/G:{f2}+{u1}/H:{j3}={h3}={h4}/I:{i1}",
};

}  // namespace zuv::japanese
