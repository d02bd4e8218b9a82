// The mouth shapes that go with phones.
#pragma once

#include <cstdint>
#include <string_view>

namespace zuv::port::PSOLA {

// The viseme, out of the usual 22, for a phone name without stress marks. The first character
// decides, read as SAMPA; silence and anything unknown give 0.
uint16_t VisemeOf(std::string_view bareName);

}  // namespace zuv::port::PSOLA
