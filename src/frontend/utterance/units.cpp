/*
 * Does the text and origin work behind tokens and words: joining source ranges, naming locales and
 * splitting a word into code points. Offsets count bytes in the word's own text, so SetText
 * rebuilds the character table with it.
 */
#include "frontend/utterance/units.h"

#include <algorithm>

#include "utilities/utf8.h"

namespace zuv {
namespace {

// Indexed by lidType, so the order matters: 10 is en_US, and 41 or more falls back to entry 0.
constexpr std::string_view kLidLocales[] = {
    "init",  "ar_SA", "bg_BG", "zh_CN", "zh_GZ", "zh_HK", "zh_TW", "cs_CZ", "da_DK",
    "nl_NL", "en_US", "en_GB", "en_AU", "en_IN", "fi_FI", "fr_FR", "de_DE", "gr_GR",
    "hi_IN", "hu_HU", "id_ID", "it_IT", "ja_JP", "ko_KR", "ms_MY", "nb_NO", "fa_FA",
    "pl_PL", "pt_BR", "pt_PT", "ro_RO", "ru_RU", "sk_SK", "es_ES", "es_MX", "es_US",
    "sv_SE", "th_TH", "tr_TR", "uk_UA", "vi_VN"};

std::string_view Slice(std::string_view text, size_t offset, size_t size) {
  // Clamped because substr throws when the offset lies past the end.
  return text.substr(std::min(offset, text.size()), size);
}

}  // namespace

std::optional<_T_Origin> JoinOrigins(const std::optional<_T_Origin>& a,
                                     const std::optional<_T_Origin>& b) {
  if (!a || !b) return a ? a : b;
  _T_Origin joined = a->begin <= b->begin ? *a : *b;
  // Begin 2, length 3 joined with begin 8, length 4 gives begin 2, length 10; the gap is covered
  // too.
  joined.length = std::max(a->begin + a->length, b->begin + b->length) - joined.begin;
  return joined;
}

std::string_view CLinguisticOrigin::originText() const {
  if (!origin || !origin->text) return {};
  return {origin->text, origin->length};
}

std::string_view CLinguisticOrigin::lidLocale() const {
  return kLidLocales[lidType < std::size(kLidLocales) ? lidType : 0];
}

void CWord::SetText(std::string_view text) {
  text_ = std::string(text);  // `text` may be a part of text_
  characters_.clear();
  characters_.reserve(text_.size());
  for (const auto [codePoint, bytes, offset] : Utf8Chars(text_)) {
    characters_.push_back(
        {static_cast<uint32_t>(offset), static_cast<uint32_t>(bytes.size()), codePoint});
  }
}

std::string_view CWord::TextOf(const WordCharacter& character) const {
  return Slice(text_, character.offset, character.size);
}

std::string_view CWord::TextOf(const Morpheme& morpheme) const {
  return Slice(text_, morpheme.offset, morpheme.size);
}

void CWord::GivePronunciation(std::string_view names) {
  kind = G2PKind::Given;
  pronunciation = names;
}

CPhoneme* LastPhonemeWith(const CWord& word) {
  CPhoneme* last = word.phonemes().last();
  while (last && last->next() && !last->next()->word()) last = last->next();
  return last;
}

}  // namespace zuv
