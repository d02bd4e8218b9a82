/*
 * Routes one produced text either to the Latin-word reader or to the Han dictionary search.
 * Ordinary texts are routed by the type of their first token. Texts that start with the address
 * mark are cut into pieces first, and each piece is routed by its first byte instead, because the
 * token type describes the text as a whole.
 */
#include "languages/chinese/new_words.h"

#include "frontend/markup/token_types.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

using Parameters = _sTypeParameterForAddNewWords;

bool StartsLatin(std::string_view piece, const ChineseNewWordPolicy& policy) {
  return !piece.empty() &&
         (IsAsciiLetter(piece[0]) || (policy.apostropheIsLatin && piece[0] == '\''));
}

// Each piece between blanks on its own. A Han piece before a Latin one sets a short pause for the
// pieces after it, unless the text asked for another.
_eTypeResult AddAddressPieces(CUtterance& utterance, const CLanguageData& data,
                              Parameters parameters, const ChineseNewWordPolicy& policy) {
  std::string_view rest = parameters.text.substr(kAddressMark.size());
  while (!rest.empty()) {
    const size_t end = std::min(rest.find(' '), rest.size());
    parameters.text = rest.substr(0, end);
    // The last piece has no blank after it, so end + 1 would pass the end: for "com" end is 3 and
    // min(4, 3) removes 3 bytes.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    _eTypeResult result = kResultOk;
    // Two blanks in a row give an empty piece, which makes no word.
    if (parameters.text.empty()) continue;
    if (StartsLatin(parameters.text, policy)) {
      result = AddLatinWord(utterance, data, policy.language, parameters, policy.latin);
    } else {
      // The short pause is left in the local parameters on purpose, so it carries over to later
      // pieces; a pause that was set on entry is put back after the call.
      const Break before = parameters.breakAfter;
      if (!rest.empty() && IsAsciiLetter(rest[0])) parameters.breakAfter = Break::Short;
      result = AddHanWords(utterance, data, parameters, policy.han);
      if (before != Break::None) parameters.breakAfter = before;
    }
    if (result != kResultOk) return result;
  }
  return kResultOk;
}

}  // namespace

_eTypeResult AddChineseNewWords(CUtterance& utterance, const CLanguageData& data,
                                const Parameters& parameters, const ChineseNewWordPolicy& policy) {
  if (parameters.consumeCount != 1) return kResultNewWordsFromSeveralTokens;
  if (policy.cutsAddresses && parameters.text.starts_with(kAddressMark)) {
    return AddAddressPieces(utterance, data, parameters, policy);
  }
  switch (parameters.firstToken().type) {
    case T_LATIN:
      return AddLatinWord(utterance, data, policy.language, parameters, policy.latin);
    case T_HANJA:
      return AddHanWords(utterance, data, parameters, policy.han);
    default:
      return kResultOk;
  }
}

}  // namespace zuv
