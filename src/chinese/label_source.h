// Mandarin parametric voices take their labels from the module instead of the general front end,
// which still splits their texts into sentences.
#pragma once

#include <memory>

#include "parametric/label_source.h"

namespace zuv::chinese {

std::unique_ptr<ILabelSource> CreateLabelSource(ILanguage& frontEnd);

}  // namespace zuv::chinese
