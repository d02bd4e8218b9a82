// The pieces that SSML input is cut into, and what the markup around a run of text says about it.
// All views point into the scanned input.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zuv {

enum class SsmlKind : uint8_t { Text, OpeningTag, ClosingTag, EmptyTag };

enum class SsmlElement : uint8_t {
  Other,
  Audio,
  Break,
  Emphasis,
  ExpressAs,
  Lang,
  P,
  Phoneme,
  Prosody,
  S,
  SayAs,
  Sub,
  Voice,
  SpeakEnd,  // the closing tag of the root; its opening tag gives no token
};

enum class _eTypeEmotion : uint8_t {
  None,
  Angry,
  Bored,
  Calm,
  Content,
  Delighted,
  Depressed,
  Excited,
  Frustrated,
  Happy,
  Relaxed,
  Tense,
  Tired,
};

enum class _eTypePhonemeAlphabet : uint8_t { Unknown, Plu, Ipa, XSampa };

// The values of xml:lang that are recognised.
// clang-format off
enum class SsmlLanguage : uint8_t {
  Unknown = 0,
  ar_SA = 45, bg_BG, cs_CZ, da_DK, de_CH, de_DE, el_GR, en_AU, en_GB, en_IN, en_US, es_ES, es_MX,
  es_US, fa_IR, fi_FI, fr_CA, fr_FR, hi_IN, hu_HU, id_ID, it_IT, ja_JP, ko_KR, ms_MY, nb_NO, nl_BE,
  nl_NL,
  pt_BR = 74, pt_PT, ro_RO, ru_RU, sk_SK, sv_SE, th_TH, tr_TR, uk_UA, vi_VN, zh_CN, zh_HK, zh_TW,
};
// clang-format on

// How say-as asks for text to be read. The values are the context ids of stored token patterns.
enum class SayAsContext : uint8_t {
  General,
  Cardinal,
  Ordinal,
  Digits,
  SpellOut,
  Fraction,
  Time,
  DateD,
  DateDM,
  DateDMY,
  DateM,
  DateMD,
  DateMDY,
  DateMY,
  DateY,
  DateYM,
  DateYMD,
};

// What prosody, emphasis and an expletive say-as add up to.
struct SsmlEffect {
  int rate = 100;    // percent
  int pitch = 0;     // percent above normal
  int volume = 100;  // percent
  bool bleep = false;

  bool operator==(const SsmlEffect&) const = default;
};

struct SsmlPhonemes {
  _eTypePhonemeAlphabet alphabet = _eTypePhonemeAlphabet::Unknown;
  std::string_view text;
};

// The markup in force at one point of the input. It is worked out once while scanning, so a query
// costs the same at any depth of nesting.
struct SsmlScope {
  std::optional<std::string_view> alias;
  std::optional<SsmlPhonemes> phonemes;
  std::optional<SsmlLanguage> language;
  std::optional<_eTypeEmotion> emotion;
  std::optional<std::string_view> voice;
  std::optional<SsmlEffect> effect;
  // The innermost elements, as long as each is a say-as with a context; then General.
  std::array<SayAsContext, 16> contexts{};
};

struct CSSMLToken {
  SsmlKind kind = SsmlKind::Text;
  SsmlElement element = SsmlElement::Other;
  int breakTime = 0;      // of a break, in milliseconds
  std::string_view text;  // the whole run or tag, never empty for a tag
  size_t offset = 0;      // of `text` in the input
  const CSSMLToken* next = nullptr;
  const SsmlScope* scope = nullptr;  // null for tags, and for text outside every element
  // A sub or phoneme element may hold several runs and sentences, and its alias or phonemes are
  // spoken once: where this offset in the input is read. Set in one run of the element.
  std::optional<size_t> anchor;

  bool isText() const { return kind == SsmlKind::Text; }
  bool isBreak() const { return kind == SsmlKind::EmptyTag && element == SsmlElement::Break; }
  bool opens(SsmlElement which) const { return kind == SsmlKind::OpeningTag && element == which; }
  size_t endOffset() const { return offset + text.size(); }

  // The queries take null, and give the answer of the innermost element that has one.
  static auto IS_SUB_APPLIED(const CSSMLToken* token) { return ScopeOf(token).alias; }
  static auto IS_LANG_APPLIED(const CSSMLToken* token) { return ScopeOf(token).language; }
  static auto HAS_PHONEME(const CSSMLToken* token) { return ScopeOf(token).phonemes; }
  static auto HAS_EMOTION(const CSSMLToken* token) { return ScopeOf(token).emotion; }
  static auto HAS_VOICE(const CSSMLToken* token) { return ScopeOf(token).voice; }
  static auto HAS_EFFECT(const CSSMLToken* token) { return ScopeOf(token).effect; }
  static bool IS_PHONEME_APPLIED(const CSSMLToken* token) { return HAS_PHONEME(token).has_value(); }

  static const SsmlScope& ScopeOf(const CSSMLToken* token) {
    static constexpr SsmlScope kNoMarkup;
    return token && token->scope ? *token->scope : kNoMarkup;
  }
};

}  // namespace zuv
