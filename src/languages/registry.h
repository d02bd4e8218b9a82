// Which class serves which language. Some languages have one for each kind of voice.
#pragma once

#include <string_view>

#include "frontend/pipeline/language_dependent.h"
#include "zuv/locale.h"

namespace zuv {

class CProperty;

// Parametric Mandarin voices, which have kLanguageZhCn, have a front end of their own. The others
// store this value in their configuration.
inline constexpr auto kLanguageZhCnClass = static_cast<_eTypeLanguage>(0x201);

// Null for a language without a class. `properties` are the voice's, and may be null.
LanguageFactory FindLanguageFactory(_eTypeLanguage language, const CProperty* properties);

// What the name of that factory ends with, such as "de_DE_HMM"; empty for an unknown language.
std::string_view LanguageClassName(_eTypeLanguage language, const CProperty* properties);

}  // namespace zuv
