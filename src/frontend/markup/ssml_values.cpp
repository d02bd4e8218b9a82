/*
 * Translates attribute text into numbers and enum values. Keyword and prosody lookups go through
 * LastRecognised, which passes over values it cannot read; Spells matches the keywords and Amount
 * reads numbers with a unit. LanguageOf and AlphabetOf look at the last given value alone. Whether
 * a function returns an empty optional or a default matters to OpenElements, where an empty one
 * leaves the outer element's setting in force.
 */
#include "frontend/markup/ssml_values.h"

#include <string>

#include "utilities/numbers.h"

namespace zuv {
namespace {

constexpr int kLongestBreak = 10'000;

template <typename T>
struct Keyword {
  std::string_view spelling;
  T meaning;
};

// The first letter may be a capital, and so may the one after "x-".
bool Spells(std::string_view value, std::string_view keyword) {
  // Equal lengths make the indexing below valid. X-Strong matches x-strong, but STRONG does not
  // match strong.
  if (value.size() != keyword.size()) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    const bool anyCase = i == 0 || (i == 2 && keyword.starts_with("x-"));
    if ((anyCase ? AsciiLower(value[i]) : value[i]) != keyword[i]) return false;
  }
  return true;
}

template <typename T, size_t N>
std::optional<T> Meaning(std::string_view value, const Keyword<T> (&keywords)[N]) {
  for (const Keyword<T>& keyword : keywords) {
    if (Spells(value, keyword.spelling)) return keyword.meaning;
  }
  return std::nullopt;
}

// Digits and then `unit`. A huge number saturates far above every limit.
std::optional<int> Amount(std::string_view value, std::string_view unit) {
  // Low enough for Milliseconds to multiply by 1000: 1,000,000,000 still fits a 32-bit int.
  constexpr int kHuge = 1'000'000;
  if (!value.ends_with(unit)) return std::nullopt;
  value.remove_suffix(unit.size());
  // Signs and decimal points are refused, so 1.5s is not recognised; Percentage takes off a sign
  // beforehand.
  if (!IsAllDigits(value)) return std::nullopt;
  return std::min(LeadingInt(value).value, kHuge);
}

std::optional<int> Percentage(std::string_view value) {
  const int sign = value.starts_with('-') ? -1 : 1;
  if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
  const auto amount = Amount(value, "%");
  return amount ? std::optional(sign * *amount) : std::nullopt;
}

// What `read` makes of the last attribute of that name which it recognises.
template <typename Read>
auto LastRecognised(const SsmlTag& tag, std::string_view name, Read read) {
  decltype(read(name)) result;
  for (const SsmlAttribute& attribute : tag.attributes()) {
    if (attribute.name != name || !attribute.value) continue;
    // Tests the optional and not the number, so a recognised 0, such as medium pitch, replaces an
    // earlier value, while an unknown one leaves it.
    if (const auto meaning = read(*attribute.value)) result = meaning;
  }
  return result;
}

template <typename T, size_t N>
std::optional<T> LastKeyword(const SsmlTag& tag, std::string_view name,
                             const Keyword<T> (&keywords)[N]) {
  return LastRecognised(tag, name,
                        [&](std::string_view value) { return Meaning(value, keywords); });
}

template <size_t N>
std::optional<int> ProsodyValue(const SsmlTag& tag, std::string_view name,
                                const Keyword<int> (&keywords)[N], int lowest, int highest) {
  return LastRecognised(tag, name, [&](std::string_view value) {
    // A percentage is clamped and a keyword is taken as listed: for rate, 500% gives 200, 10%
    // gives 20 and fast gives 125.
    const auto percentage = Percentage(value);
    return percentage ? std::clamp(*percentage, lowest, highest) : Meaning(value, keywords);
  });
}

std::optional<int> Milliseconds(std::string_view value) {
  // 500ms also ends in s, but the 500m left over is not all digits, so it falls through to the ms
  // reading.
  if (const auto seconds = Amount(value, "s")) return *seconds * 1000;
  return Amount(value, "ms");
}

}  // namespace

int BreakTimeOf(const SsmlTag& tag) {
  static constexpr Keyword<int> kStrengths[] = {{"none", 0},     {"x-weak", 70},
                                                {"weak", 80},    {"medium", 110},
                                                {"strong", 500}, {"x-strong", 650}};
  // Both attributes write this variable, so the later recognised one wins: strength strong and
  // then time 2s gives 500, then 2000. With neither, the pause is 0.
  int time = 0;
  for (const auto& [name, value] : tag.attributes()) {
    if (value && name == "strength") time = Meaning(*value, kStrengths).value_or(time);
    if (value && name == "time") time = Milliseconds(*value).value_or(time);
  }
  return std::min(time, kLongestBreak);
}

SsmlEffect EmphasisOf(const SsmlTag& tag) {
  static constexpr Keyword<SsmlEffect> kLevels[] = {{"strong", {.rate = 75, .volume = 150}},
                                                    {"x-strong", {.rate = 80, .volume = 175}},
                                                    {"moderate", {.rate = 75, .volume = 125}},
                                                    {"reduced", {.rate = 125, .volume = 75}}};
  // An unknown level still yields a value, 100, 0 and 100, so such an emphasis hides the prosody
  // outside it.
  return LastKeyword(tag, "level", kLevels).value_or(SsmlEffect{});
}

SsmlProsody ProsodyOf(const SsmlTag& tag) {
  static constexpr Keyword<int> kRates[] = {
      {"x-slow", 50}, {"slow", 75}, {"medium", 100}, {"fast", 125}, {"x-fast", 150}};
  static constexpr Keyword<int> kPitches[] = {
      {"x-low", -25}, {"low", -10}, {"medium", 0}, {"high", 10}, {"x-high", 25}};
  static constexpr Keyword<int> kVolumes[] = {{"silent", 1},   {"x-soft", 50}, {"soft", 75},
                                              {"medium", 100}, {"loud", 125},  {"x-loud", 150}};
  // A member stays empty when its attribute is absent or unreadable, so an outer prosody can still
  // supply it.
  return {ProsodyValue(tag, "rate", kRates, 20, 200), ProsodyValue(tag, "pitch", kPitches, -33, 50),
          ProsodyValue(tag, "volume", kVolumes, 0, 200)};
}

SsmlSayAs SayAsOf(const SsmlTag& tag) {
  using enum SayAsContext;
  // Marks a date whose format has not been read yet. This works because no other reading in the
  // table gives DateD.
  constexpr SayAsContext kAnyDate = DateD;
  static constexpr Keyword<SsmlSayAs> kReadings[] = {
      {"cardinal", {Cardinal}},  {"ordinal", {Ordinal}},   {"digits", {Digits}},
      {"spell-out", {SpellOut}}, {"fraction", {Fraction}}, {"time", {Time}},
      {"date", {kAnyDate}},      {"unit", {General}},      {"expletive", {General, true}}};
  static constexpr Keyword<SayAsContext> kDateFormats[] = {
      {"d", DateD},     {"dm", DateDM}, {"dmy", DateDMY}, {"m", DateM},   {"md", DateMD},
      {"mdy", DateMDY}, {"my", DateMY}, {"y", DateY},     {"ym", DateYM}, {"ymd", DateYMD}};

  SsmlSayAs sayAs = LastKeyword(tag, "interpret-as", kReadings).value_or(SsmlSayAs{});
  if (sayAs.context == kAnyDate) {
    // A date without a recognised format ends up General, like ordinary text.
    sayAs.context = LastKeyword(tag, "format", kDateFormats).value_or(General);
  }
  return sayAs;
}

SsmlLanguage LanguageOf(const SsmlTag& tag) {
  // In the order of SsmlLanguage, where one value has no spelling.
  static constexpr char kTags[][6] = {
      "ar-SA", "bg-BG", "cs-CZ", "da-DK", "de-CH", "de-DE", "el-GR", "en-AU", "en-GB",
      "en-IN", "en-US", "es-ES", "es-MX", "es-US", "fa-IR", "fi-FI", "fr-CA", "fr-FR",
      "hi-IN", "hu-HU", "id-ID", "it-IT", "ja-JP", "ko-KR", "ms-MY", "nb-NO", "nl-BE",
      "nl-NL", "",      "pt-BR", "pt-PT", "ro-RO", "ru-RU", "sk-SK", "sv-SE", "th-TH",
      "tr-TR", "uk-UA", "vi-VN", "zh-CN", "zh-HK", "zh-TW"};
  const std::string value = ReplaceAll(tag.Last("xml:lang").value_or(""), "_", "-");
  for (size_t i = 0; i < std::size(kTags) && !value.empty(); ++i) {
    if (Spells(value, kTags[i])) {
      // Relies on the table and the enum keeping step: en_US becomes en-US, found at 10, and 45 +
      // 10 is its enum value; pt-BR is at 29 and gives 74.
      return static_cast<SsmlLanguage>(static_cast<size_t>(SsmlLanguage::ar_SA) + i);
    }
  }
  // A value and not an empty optional, so a lang element with an unlisted tag overrides an outer
  // language.
  return SsmlLanguage::Unknown;
}

std::optional<_eTypeEmotion> EmotionOf(const SsmlTag& tag) {
  using enum _eTypeEmotion;
  static constexpr Keyword<_eTypeEmotion> kEmotions[] = {
      {"angry", Angry},     {"bored", Bored},           {"calm", Calm},
      {"content", Content}, {"delighted", Delighted},   {"depressed", Depressed},
      {"excited", Excited}, {"frustrated", Frustrated}, {"happy", Happy},
      {"relaxed", Relaxed}, {"tense", Tense},           {"tired", Tired}};
  return LastKeyword(tag, "emotion", kEmotions);
}

std::optional<_eTypePhonemeAlphabet> AlphabetOf(const SsmlTag& tag) {
  using enum _eTypePhonemeAlphabet;
  static constexpr Keyword<_eTypePhonemeAlphabet> kAlphabets[] = {
      {"plu", Plu}, {"ipa", Ipa}, {"x-sampa", XSampa}};
  const auto value = tag.Last("alphabet");
  // Absent and unrecognised are kept apart: OpenPhoneme lets an inner element name the alphabet if
  // the outer one gave none, but not if it gave an unknown one.
  if (!value) return std::nullopt;
  return Meaning(*value, kAlphabets).value_or(Unknown);
}

}  // namespace zuv
