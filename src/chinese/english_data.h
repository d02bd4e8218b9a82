// English words read with a voice's English language data: its lexicons, a list of acronyms, the
// pronounceability automaton that finds the parts to spell, and its letter-to-sound model. The
// result is English phone units: "E" and the phone's name in capitals, such as "EHH EAH EL EOW".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuv {
class CLanguageData;
}

namespace zuv::chinese {

// Whether the data has a letter-to-sound model, without which it is not used.
bool CanReadEnglish(const CLanguageData& data);

// The units separated by single blanks; empty when nothing could be read.
std::string ReadEnglishWithData(const CLanguageData& data, std::string_view word);

}  // namespace zuv::chinese
