/*
 * Defines the header's three score tables from generated ones of the same names, which the inner
 * namespace keeps apart.
 */
#include "languages/chinese/transitions.h"

namespace zuv {
namespace generated {

#include "transitions.inc"

}  // namespace generated

const TransitionScores kMandarinTransitions = generated::kMandarinTransitions;
const TransitionScores kCantoneseTransitions = generated::kCantoneseTransitions;
const TransitionScores kTaiwanTransitions = generated::kTaiwanTransitions;

}  // namespace zuv
