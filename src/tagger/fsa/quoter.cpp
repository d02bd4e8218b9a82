/*
 * Converts text to and from a form in which tabs, line ends and other special bytes are written
 * with a backslash. The round trip is exact except for spaces: "a_b c" is written as "a\_b_c" and
 * read back as "a_b_c".
 */
#include "tagger/fsa/quoter.h"

#include "tagger/messages.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

// Each of the first is written as a backslash and the byte below it.
constexpr std::string_view kPlain = "\t\n\r*\\_";
constexpr std::string_view kEscaped = "tnr*\\_";

}  // namespace

std::string MeTaggerQuoter::escape(std::string_view text) const {
  std::string escaped;
  for (const char byte : text) {
    if (byte == ' ') {
      escaped += '_';
    } else if (Contains(kPlain, byte)) {
      escaped += {'\\', kEscaped[kPlain.find(byte)]};
    } else if (Contains(extra_, byte)) {
      escaped += {'\\', byte};
    } else {
      escaped += byte;
    }
  }
  return escaped;
}

std::string MeTaggerQuoter::unescape(std::string_view text) const {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
    } else if (++i < text.size() && Contains(kEscaped, text[i])) {
      plain += kPlain[kEscaped.find(text[i])];
    } else if (i < text.size() && Contains(extra_, text[i])) {
      plain += text[i];
    } else {
      throw MeTaggerException("Wrong escape sequence: " + std::string(text));
    }
  }
  return plain;
}

}  // namespace zuv
