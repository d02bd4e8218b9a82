#include "frontend/text/lexer.h"

#include <algorithm>

#include "frontend/text/token_scanner.h"
#include "frontend/utterance/utterance.h"

namespace zuv {
namespace {

uint16_t LanguageIdOf(uint16_t type) {
  constexpr uint16_t kArabic = 1, kEnglish = 10, kGreek = 17, kJapanese = 22, kKorean = 23,
                     kCyrillicOrDevanagari = 30, kThai = 37;
  switch (type) {
    case T_HANGUL:
    case T_HANGUL_CONSONANT:
    case T_HANGUL_VOWEL:
      return kKorean;
    case T_LATIN:
      return kEnglish;
    case T_CYRILLIC:
    case T_DEVANAGARI:
      return kCyrillicOrDevanagari;
    case T_HIRAGANA:
    case T_KATAKANA:
      return kJapanese;
    case T_GREEK:
      return kGreek;
    case T_ARABIC:
      return kArabic;
    case T_THAI:
      return kThai;
    default:
      return 0;
  }
}

// Whether a blank after the token means something: "3. 4" is not "3.4".
bool IsDelimited(const CToken* token) {
  static constexpr uint16_t kTypes[] = {
      T_DOUBLEQUOTATION_MARK, T_APOSTROPHE, T_COMMA, T_DOT, T_PLUS, T_ROUND_BRACKET_RIGHT};
  return token && std::ranges::count(kTypes, token->type);
}

bool HoldsAnchor(const SentenceSpan& span) {
  const std::optional<size_t> anchor = span.token->anchor;
  return anchor && *anchor >= span.inputBegin && *anchor - span.inputBegin < span.inputLength;
}

}  // namespace

_eTypeResult CLexer_1::Process() {
  const Sentence& sentence = utterance_.sentence();
  for (const uint16_t type : {T_NONE, T_WHITESPACE, T_WHITESPACE}) utterance_.AddNewToken(type);
  if (sentence.spans.empty()) ReadText(0, sentence.text.size(), nullptr);
  for (const SentenceSpan& span : sentence.spans) ReadSsml(span);
  for (const uint16_t type : {T_WHITESPACE, T_WHITESPACE, T_NONE}) utterance_.AddNewToken(type);
  return kResultOk;
}

void CLexer_1::ReadSsml(const SentenceSpan& span) {
  const CSSMLToken* ssml = span.token;
  if (ssml->isBreak()) {
    CToken& pause = utterance_.AddNewToken(T_SSML_BREAK, std::to_string(ssml->breakTime));
    pause.origin = OriginOf(span.begin, span.length);
    pause.ssml = ssml;
  } else if (!ssml->isText() || span.length == 0) {
    return;
  } else if (CSSMLToken::IS_PHONEME_APPLIED(ssml)) {
    if (HoldsAnchor(span)) ReadPhonemeElement(span);
  } else if (const auto alias = CSSMLToken::IS_SUB_APPLIED(ssml)) {
    if (HoldsAnchor(span)) ReadAlias(span, *alias);
  } else {
    ReadText(span.begin, span.length, ssml);
  }
}

// The token takes what later sentences hold of the run too, for a language that cannot use the
// phonemes and reads the text.
void CLexer_1::ReadPhonemeElement(const SentenceSpan& span) {
  const CSSMLToken& run = *span.token;
  std::string text(utterance_.sentence().TextOf(span));
  text += run.text.substr(span.inputBegin + span.inputLength - run.offset);
  Emit(T_SSML_PHONEME, std::move(text), OriginOf(span.begin, span.length), &run);
}

// The tokens have their origins in the opening tag if the sentence holds it, else in the run.
void CLexer_1::ReadAlias(const SentenceSpan& span, std::string_view alias) {
  const auto& spans = utterance_.sentence().spans;
  const size_t offset = alias.data() - utterance_.input().data();
  const auto after = std::ranges::upper_bound(spans, offset, {}, &SentenceSpan::inputBegin);
  if (after == spans.begin()) {
    return ReadSubstitute(alias, OriginOf(span.begin, span.length), span.token);
  }
  const SentenceSpan& tag = after[-1];
  ReadText(tag.begin + offset - tag.inputBegin, alias.size(), span.token);
}

void CLexer_1::ReadText(size_t begin, size_t length, const CSSMLToken* ssml) {
  const auto text = std::string_view(utterance_.sentence().text).substr(begin, length);
  for (TokenScanner scanner(text, mode_); !scanner.atEnd();) {
    const size_t position = scanner.position();
    if (const auto notation = trees_.FindInline(text.substr(position))) {
      TakeNotation(*notation, begin + position, ssml);
      scanner.Seek(position + notation->size);
    } else {
      ScannedToken token = scanner.Next();
      Emit(token.type, std::move(token.text), OriginOf(begin + position, token.end - position),
           ssml);
    }
  }
}

void CLexer_1::ReadSubstitute(std::string_view text, const _T_Origin& origin,
                              const CSSMLToken* ssml) {
  for (TokenScanner scanner(text, mode_); !scanner.atEnd();) {
    ScannedToken token = scanner.Next();
    Emit(token.type, std::move(token.text), origin, ssml);
  }
}

void CLexer_1::TakeNotation(const InlineNotation& notation, size_t begin, const CSSMLToken* ssml) {
  for (const CNotation& unit : notation.units) {
    const CToken* before = utterance_.tokens().last();
    ReadSubstitute(*unit.word, OriginOf(begin, notation.size), ssml);
    for (CToken* token = before->next(); token; token = token->next()) {
      token->notationLevel = notation.level;
      token->notationText = notation.text;
      token->notation.Adopt(unit);
    }
  }
}

void CLexer_1::Emit(uint16_t type, std::string text, const _T_Origin& origin,
                    const CSSMLToken* ssml) {
  if (type == T_WHITESPACE && (mode_ & kLexerDelimiters)) {
    if (!IsDelimited(utterance_.tokens().last())) return;
    type = T_DELIMITER;
  }
  trees_.RewriteToken(text);
  CToken& token = utterance_.AddNewToken(type);
  token.text = std::move(text);
  token.SetLIDType(LanguageIdOf(type));
  token.origin = origin;
  token.ssml = ssml;
}

_T_Origin CLexer_1::OriginOf(size_t begin, size_t length) const {
  return {static_cast<uint32_t>(begin), utterance_.sentence().text.data() + begin,
          static_cast<uint32_t>(length)};
}

}  // namespace zuv
