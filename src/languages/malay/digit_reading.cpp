/*
 * Chooses how a Malay text's digits are to be read from strings found in it, and writes digits,
 * and for web addresses some punctuation, as words. The kinds are tested in a fixed order, so a
 * text with both "telefon" and "http:" is read as a telephone number. The rewriting functions go
 * through the text once, byte by byte, and share one digit step; bytes they have no word for are
 * copied unchanged.
 */
#include "languages/malay/digit_reading.h"

#include <algorithm>
#include <array>
#include <span>

namespace zuv::malay {
namespace {

constexpr std::array<std::string_view, 10> kDigitWords = {"kosong ", "satu ",    "dua ",  "tiga ",
                                                          "empat ",  "lima ",    "enam ", "tujuh ",
                                                          "lapan ",  "sembilan "};

constexpr std::string_view kTelephoneTriggers[] = {"telefon", "Tel:", "nombor", "Nombornya"};
constexpr std::string_view kWebTriggers[] = {".com", "ftp:", "http:", "https:"};
constexpr std::string_view kItemTrigger = "No.";

// The blanks around them are as the voices were trained.
constexpr std::string_view kQuestionMark = "  tanda tanya   ";
constexpr std::string_view kHyphen = "  tanda sempang   ";
constexpr std::string_view kDot = "  dot   ";

// Finds plain substrings without regard to word limits, so ".com" is also found in "a.community".
bool ContainsAny(std::string_view text, std::span<const std::string_view> triggers) {
  return std::ranges::any_of(triggers, [text](std::string_view trigger) {
    return text.find(trigger) != std::string_view::npos;
  });
}

// Leaves `out` alone when it returns false, so the caller still has to write the byte.
bool AppendDigit(char c, std::string& out) {
  if (c < '0' || c > '9') return false;
  out.append(" ").append(Integer2Malay_process(c));
  return true;
}

}  // namespace

DigitReading ChooseDigitReading(std::string_view text) {
  if (ContainsAny(text, kTelephoneTriggers)) return DigitReading::Telephone;
  if (ContainsAny(text, kWebTriggers)) return DigitReading::Web;
  if (text.find(kItemTrigger) != std::string_view::npos) return DigitReading::Item;
  return DigitReading::None;
}

std::string_view Integer2Malay_process(char c) {
  return c >= '0' && c <= '9' ? kDigitWords[c - '0'] : std::string_view();
}

std::string Interger2Malay(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (!AppendDigit(c, out)) out += c;
  }
  return out;
}

std::string Interger2MalayNO(std::string_view text) { return Interger2Malay(text); }

std::string Interger2Malayhtp(std::string_view text, bool ends) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // "a.b." keeps its final dot when `ends` is true, but both dots are named when it is false. A
    // hyphen is named even at the end.
    const bool last = ends && at + 1 == text.size();
    if (AppendDigit(c, out)) continue;
    if (c == '?' && !last) {
      out += kQuestionMark;
    } else if (c == '-') {
      out += kHyphen;
    } else if (c == '.' && !last) {
      out += kDot;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zuv::malay
