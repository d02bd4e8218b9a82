// The readings of Malay text before it is tokenized: digits one by one where a sentence gives a
// telephone number, an item number or a web address, and the date rule elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace zuv::malay {

enum class DigitReading {
  None,
  Telephone,  // "telefon", "Tel:", "nombor", "Nombornya": each digit by its name
  Web,        // ".com", "ftp:", "http:", "https:": also "?", "-" and "." by name
  Item,       // "No.": as for a telephone
};

// From the triggers anywhere in `text`, the first kind above that has one. Case counts.
DigitReading ChooseDigitReading(std::string_view text);

// "kosong " to "sembilan ", each digit's word with its blank; empty for any other byte.
std::string_view Integer2Malay_process(char c);

// Each digit becomes a blank and its word; "03" is " kosong  tiga ".
std::string Interger2Malay(std::string_view text);
std::string Interger2MalayNO(std::string_view text);
// The same, and "?", "-" and "." by their names, but a final "?" or "." (`ends` says whether
// `text` ends the sentence) stays.
std::string Interger2Malayhtp(std::string_view text, bool ends = true);

}  // namespace zuv::malay
