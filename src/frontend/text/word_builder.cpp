/*
 * Turns one produced text into words by cutting it at the separators. Each piece takes its break
 * from the separator behind it, and its origin and markup from the tokens that its bytes came
 * from, found through the source indexes. Settings that hold for the whole text, such as kind and
 * tag, go to each piece, while the break asked for by the pattern goes to the last word alone. A
 * markup pause skips the cutting and becomes a single word.
 */
#include "frontend/text/word_builder.h"

#include <algorithm>

#include "frontend/markup/token_types.h"
#include "frontend/text/token_pattern.h"
#include "frontend/utterance/utterance.h"

namespace zuv {
namespace {

using Parameters = _sTypeParameterForAddNewWords;

constexpr std::string_view kSeparators = " ,;_";

// Only the separator directly behind a piece counts: in "a, b" the first word gets Break::Short,
// but in "a ,b" the space comes first and gives Break::Undecided.
Break BreakOf(char separator) {
  switch (separator) {
    case ';':
      return Break::Long;
    case ',':
      return Break::Short;
    case '_':
      return Break::None;
    default:
      return Break::Undecided;
  }
}

const CToken* SourceOf(const Parameters& parameters, size_t byte) {
  // Literal text has the index tokens.size(), so its bytes have no source either.
  if (byte >= parameters.sources.size()) return nullptr;
  const size_t index = parameters.sources[byte];
  return index < parameters.tokens.size() ? parameters.tokens[index] : nullptr;
}

std::optional<_T_Origin> OriginOf(const Parameters& parameters, size_t begin, size_t end) {
  std::optional<_T_Origin> origin;
  const CToken* previous = nullptr;
  for (size_t byte = begin; byte < end; ++byte) {
    const CToken* source = SourceOf(parameters, byte);
    if (source && source != previous) origin = JoinOrigins(origin, source->origin);
    previous = source;
  }
  // A piece of literal text alone is taken to stem from the whole match, from its first token to
  // its last.
  return origin ? origin
                : JoinOrigins(parameters.firstToken().origin, parameters.tokens.back()->origin);
}

CWord& AddPiece(CUtterance& utterance, const Parameters& parameters, size_t begin, size_t end) {
  CWord& word = utterance.AddWord(parameters.text.substr(begin, end - begin));
  word.SetLIDType(parameters.lidType);
  word.kind = parameters.kind;
  if (parameters.tag != 0) word.posTag = parameters.tag;
  // The last piece may have no separator behind it; its break is then left as AddWord set it.
  if (end < parameters.text.size()) word.breakAfter = BreakOf(parameters.text[end]);
  word.breakTime = parameters.breakTime;
  word.origin = OriginOf(parameters, begin, end);
  // A word has one markup only, so the token of its first byte decides, or the first token if that
  // byte is literal.
  const CToken* source = SourceOf(parameters, begin);
  ApplyMarkup(word, source ? *source : parameters.firstToken());
  return word;
}

}  // namespace

void ApplyMarkup(CWord& word, const CToken& token) {
  const SsmlScope& scope = CSSMLToken::ScopeOf(token.ssml);
  word.ssml = token.ssml;
  word.prosody = scope.effect;
  word.emotion = scope.emotion;
  word.speaker = scope.voice;
  word.ssmlPhonemes = scope.phonemes;
}

_eTypeResult CTokenPattern::Normalize_AddNewWords(CUtterance& utterance,
                                                  const Parameters& parameters) {
  const std::string_view text = parameters.text;
  // Must come before the cutting, as the comma that carries the pause is itself a separator and
  // would leave no word.
  if (parameters.breakAfter == Break::Ssml) {
    CWord& pause = utterance.AddWord(text);
    pause.breakAfter = Break::Ssml;
    pause.breakTime = parameters.breakTime;
    pause.kind = parameters.kind;
    return kResultOk;
  }

  // The phonemes of a phoneme element stand for all its text.
  const std::string_view separators =
      parameters.firstToken().type == T_SSML_PHONEME ? "" : kSeparators;
  CWord* last = nullptr;
  // Once nothing but separators is left, begin is npos, which is larger than any size, and the
  // loop ends. An empty text adds no words in the same way.
  for (size_t begin = text.find_first_not_of(separators); begin < text.size();) {
    const size_t end = std::min(text.find_first_of(separators, begin), text.size());
    last = &AddPiece(utterance, parameters, begin, end);
    begin = text.find_first_not_of(separators, end);
  }
  // For "3,5" with Break::Long, the word "3" keeps Break::Short from its comma and "5" gets
  // Break::Long.
  if (last && parameters.breakAfter != Break::Undecided) last->breakAfter = parameters.breakAfter;
  return kResultOk;
}

}  // namespace zuv
