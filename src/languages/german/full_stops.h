// Where a German full stop ends no sentence: it also closes abbreviations and marks ordinals.
#pragma once

#include <string_view>

#include "frontend/pipeline/bases/european_sentence_break.h"

namespace zuv::german {

// By the text of the sentence before the full stop and the text after it.
FullStop JudgeFullStop(std::string_view before, std::string_view after);

// In full or by its first three letters, as in "3. Jan. 2020".
bool StartsWithMonth(std::string_view text);

}  // namespace zuv::german
