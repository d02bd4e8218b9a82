// How Japanese voices say Hangul and Latin words: in kana-like syllables of the class's own
// phoneme names, parted by " / " as the kana readings are.
#pragma once

#include <string>
#include <string_view>

#include "frontend/data/language_data.h"

namespace zuv::japanese {

// 한국 reads "h A / N / g U / g"; a final moves to a silent initial after it: 밖에 reads
// "p A / g / k E". Other characters are left out.
std::string ReadHangul(std::string_view text);

// Letter by letter: TV reads "t I / b u / i". A byte that is no letter still adds its separator.
std::string SpellLatin(std::string_view text);

// Cuts the word into pieces that the pronounceability automaton says must be spelled, and reads
// the rest with the first letter-to-sound CART. Fails with the automaton's code when it has no
// move for a byte.
_eTypeResult ReadLatin(std::string_view text, const CLanguageData& data, std::string& reading);

}  // namespace zuv::japanese
