// The real front end of a locale over its sources in data/<locale>/:
//
//     FrontEnd swedish = Locale("sv_SE");
//     ExpectRows(swedish, Stage::Phones, {{"-igt loses its k", "roligt", "r u: l I t"}});
#pragma once

#include <initializer_list>

#include "frontend/pipeline/front_end.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::test {

// These make the front end choose the class for port voices, where there is one, and write XML.
inline const voicekit::Properties kPortVoice{{"_synthesis_type", "UC_M"}};

// `changes` adds or replaces source files; an empty text leaves the file out.
FrontEnd Locale(std::string_view locale, const voicekit::Properties& properties = {},
                const voicekit::LanguageSources& changes = {});

// Prints the sentence `text` with `words` put before its own, for words that no pattern can make.
std::string PrintHandBuilt(FrontEnd& frontEnd, Stage stage,
                           std::initializer_list<std::string_view> words, std::string_view text);

}  // namespace zuv::test
