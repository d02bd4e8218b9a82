/*
 * Prepares Thai text in three independent passes: over the raw bytes for digits, over the token
 * list for grouped numbers, and over phoneme names letter by letter. The passes share no state;
 * only the middle one changes the utterance, in place.
 */
#include "languages/thai/thai_text.h"

#include "frontend/markup/token_types.h"
#include "utilities/ascii.h"

namespace zuv::thai {
namespace {

constexpr std::string_view kThaiDigitLead = "\xE0\xB9";  // U+0E50 to U+0E59 end in 0x90 to 0x99
constexpr uint8_t kThaiZeroTail = 0x90;
constexpr size_t kGroupDigits = 3;

bool IsDigitGroup(const CToken* token) {
  return token && token->type == T_NUMBER && token->text.size() == kGroupDigits;
}

bool IsVowelLetter(char c) { return Contains("aeiou", c); }
bool IsStressDigit(char c) { return c == '0' || c == '1' || c == '2' || c == ':'; }

}  // namespace

std::string WithAsciiDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    // With fewer than three bytes left the tail is 0, which ends no Thai digit. For E0 B9 93 the
    // tail 0x93 yields '3'.
    const auto tail = at + 2 < text.size() ? static_cast<uint8_t>(text[at + 2]) : 0;
    if (text.substr(at, 2) == kThaiDigitLead && tail >= kThaiZeroTail &&
        tail <= kThaiZeroTail + 9) {
      out += static_cast<char>('0' + tail - kThaiZeroTail);
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

void CombineCommaSeparatedNumerals(CUtterance& utterance) {
  for (CToken* token = utterance.tokens().first(); token; token = token->next()) {
    if (token->type != T_NUMBER || token->text.size() > kGroupDigits) continue;
    // The size limit above is tested just once, on the leading group, so the token may grow: "1"
    // to "1234" to "1234567".
    for (CToken* comma = token->next();
         comma && comma->type == T_COMMA && IsDigitGroup(comma->next());) {
      CToken* digits = comma->next();
      token->text += digits->text;
      token->origin = JoinOrigins(token->origin, digits->origin);
      // Read before the deletions, while the digits are still in the list.
      CToken* after = digits->next();
      utterance.DeleteToken(*comma);
      utterance.DeleteToken(*digits);
      comma = after;
    }
  }
}

std::string ThaiPhoneNames(std::string_view english) {
  std::string out;
  for (size_t at = 0; at < english.size(); ++at) {
    const char letter = english[at];
    const bool last = at + 1 == english.size();
    const char next = last ? '\0' : english[at + 1];
    out += letter;
    if (Contains("bdfklmnprsw", letter)) {
      // A letter right after a vowel letter belongs to the vowel's name, so "er0" keeps its r
      // unmarked.
      const bool afterVowel = at > 0 && IsVowelLetter(english[at - 1]);
      if (!afterVowel && (last || (next != '_' && next != 'h'))) out += '_';
    } else if (letter == 'c' || letter == 't' || letter == 'a') {
      if (next == 'h') {
        const bool vowelH = at + 2 < english.size() && IsStressDigit(english[at + 2]);
        if (!vowelH) {
          out += "h_";
          // The h is already written.
          ++at;
        }
      } else if (letter != 'a') {
        out += '_';
      }
    }
  }
  return out;
}

}  // namespace zuv::thai
