// The writer for every dialect that is made from the fields of LabelContext. A dialect is a table;
// kDefaultLabelDialect is the example.
#pragma once

#include "frontend/output/label_context.h"

namespace zuv {

// A layout for the phones of one name.
struct NamedLayout {
  std::string_view phone;
  LabelLayout layout;
};

// A label is made in this order.
struct LabelDialect {
  LabelCounting counting{};
  std::span<const FieldRule> rules{};
  // Whatever the rules cannot say; context.Fields() still has the values from before them.
  void (*refine)(const LabelContext& context, LabelFields& fields) = nullptr;
  LabelLayout layout = kFullLayout;
  std::span<const NamedLayout> pauseLayouts{};
};

extern const LabelDialect kDefaultLabelDialect;

// Appends a label for each phone and for the opening and closing pauses; none for a sentence
// without phonemes. Starting the queue is the caller's business.
_eTypeResult WriteLabels(const OutputSource& source, const LabelDialect& dialect, CLabel& queue);

// The `refine` of the default dialect, which several others share: splits compound tags, writes
// "novowel" for a missing nucleus except in "pau", and makes h5 "P" before another phrase, else "Q"
// in a question and "S" otherwise.
void RefineAsDefault(const LabelContext& context, LabelFields& fields);

// Its h5 alone.
void SetPhraseEndTone(const LabelContext& context, LabelFields& fields);

}  // namespace zuv
