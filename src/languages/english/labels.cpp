// Voices were trained on these labels as they are, down to which pause is called "sp".
#include "languages/english/labels.h"

namespace zuv::english {
namespace {

using namespace field;

constexpr FieldRule kRules[] = {
    {.fields = {a1, c1}, .most = 1},
    {.fields = {a1, a2, a3, c1, c2, c3}, .ifMissing = 0},
    {.fields = {b16}, .ifMissing = "no"},
};

// Counted from the end of its phrase, the last word is 1 and the one before it 3.
void SkipSecondPlace(const CPhoneme&, LabelFields& fields, LabelPhone&) {
  if (fields[e4] != 1) fields[e4] = fields[e4].number() + 1;
}

constexpr LabelLayout kAmericanPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:x";

constexpr LinkedLabelDialect AmericanOpeningWith(std::string_view pause) {
  return {.edges = {.opening = pause, .closing = "pau"},
          .openingName = pause,
          .closingName = "sp",
          .opening = kAmericanPause,
          .pause = kAmericanPause,
          .phone =
              "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}/B:{b1}-0-{b3}@{b4}-{b5}|{b16}"
              "/C:{c1}+{c2}/D:{d1}/E:{e1}+{e2}@{e3}+{e4}/F:{f1}/H:{h4}/T:{t1}",
          .rules = kRules};
}

constexpr LabelLayout kDictionaryPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x/B:x-x@x-x|x/C:x/E:x/F:x_x";

constexpr FieldRule kDictionaryRules[] = {
    {.fields = {a1, c1}, .ifMissing = 0},
    {.fields = {b16}, .ifMissing = "no"},
};

// A dictionary voice says single words, and is told how strong and how long to make each phone.
void DescribeHeadword(const CPhoneme& phoneme, LabelFields& fields, LabelPhone& phone) {
  const CSyllable& syllable = *phoneme.syllable();
  fields[u1] = phoneme.indexInWord();
  fields[u2] = syllable.word()->phonemes().size() - phoneme.indexInWord() + 1;
  phone.vowelControl = VowelControl{syllable.stress, phoneme.longVowel};
}

}  // namespace

constinit const LinkedLabelDialect kBaseLabels{
    .edges = {.opening = "sp", .closing = "sp"},
    .openingName = "sp",
    .closingName = "sp",
    .opening = "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x/B:x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x@x=x/T:x",
    .pause = "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:x_x/B:x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:x",
    .phone =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a3}/B:{b1}-{b3}@{b4}-{b5}|{b16}"
        "/C:{c1}+{c3}/D:{d1}/E:{e1}+{e2}@{e3}+{e4}/F:{f1}/H:{h4}/T:{t1}",
    .rules = kRules,
    .refine = SkipSecondPlace};

constinit const LinkedLabelDialect kAmericanLabels = AmericanOpeningWith("sp");
constinit const LinkedLabelDialect kParametricIndianLabels = AmericanOpeningWith("pau");

constinit const LinkedLabelDialect kDictionaryLabels{
    .opening = kDictionaryPause,
    .pause = kDictionaryPause,
    .phone =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}/B:{b1}-{b3}@{b4}-{b5}|{b16}"
        "/C:{c1}/E:{j1}/F:{u1}_{u2}",
    .needsPhrases = false,
    .syllablesMayHoldPauses = true,
    .rules = kDictionaryRules,
    .refine = DescribeHeadword};

}  // namespace zuv::english
