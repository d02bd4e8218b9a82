// What the Romance languages that tag with the maximum-entropy tagger say about questions and full
// stops. Each expression finds a clause that opens with a question word, perhaps after conjunctions
// and prepositions (and in Spanish subject pronouns). The search ignores only ASCII case, hence the
// capitals of words with other letters.
#pragma once

#include <string_view>

#include "frontend/pipeline/bases/european_sentence_break.h"
#include "languages/common/full_stops.h"

namespace zuv {

inline constexpr const char* kFrenchWhQuestion =
    R"((^|(\,|\:|\;|…)\s)((mais|et|alors)\s)*((à|À|après|APRÈS|dans|de|par|pour|sous|sur|vers)\s)*)"
    "(lequel|laquelle|lesquels|lesquelles|duquel|desquels|auquel|auxquels|quel|quelle|quels|"
    "quelles|"
    R"(qui|que|quoi|combien|comment|pourquoi|quand|que|où|OÙ|qu(\'|’)[a-z-]*)(\s|\?))";

inline constexpr const char* kItalianWhQuestion =
    R"((^|(\,|\:|\;|…)\s)((e|ma|allora|poi)\s)*((per|a|in|con|di|su|da)\s)*)"
    "(che|ché|CHÉ|chi|come|com'|cosa|dove|qual|quale|quali|quando|quanti|quanto|quanta|quante|"
    R"(perché|PERCHÉ)(\s|\?))";

inline constexpr const char* kSpanishWhQuestion =
    R"((^|¿|(\,|\:|\;|…)\s)((y|e|pero|entonces|pues)\s)*)"
    "((yo|tú|TÚ|él|ÉL|ella|nosotros|nosotras|vosotros|vosotras|ellos|ellas|usted|ustedes)\\s)*"
    "((a|ante|bajo|con|contra|de|desde|en|entre|hacia|hasta|para|por|según|SEGÚN|sin|so|sobre|tras|"
    "durante|mediante|vía|VÍA)\\s)*"
    "(qué|QUÉ|cuál|CUÁL|dónde|DÓNDE|adónde|ADÓNDE|quién|QUIÉN|quiénes|QUIÉNES|cuándo|CUÁNDO|cómo|"
    "CÓMO|cuánto|CUÁNTO|cuántos|CUÁNTOS|cuánta|CUÁNTA|cuántas|CUÁNTAS|cuáles|CUÁLES)(\\s|\\?)";

// French and Italian: a stop inside an initialism such as "e.g." never ends a sentence there.
inline FullStop JudgeInitialismStop(std::string_view before) {
  return EndsWithInitialism(before) ? FullStop::Continues : FullStop::Undecided;
}

}  // namespace zuv
