// The label dialects of the English voices.
#pragma once

#include "frontend/output/linked_labels.h"

namespace zuv::english {

extern const LinkedLabelDialect kBaseLabels;  // British, Australian and Indian
extern const LinkedLabelDialect kAmericanLabels;
extern const LinkedLabelDialect kParametricIndianLabels;
extern const LinkedLabelDialect kDictionaryLabels;

}  // namespace zuv::english
