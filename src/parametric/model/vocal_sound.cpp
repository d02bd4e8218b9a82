#include "parametric/model/vocal_sound.h"

#include <algorithm>
#include <initializer_list>

namespace zuv {
namespace {

using enum _etypeVOICE;

constexpr uint32_t kDictionaryVariant = 0x10000000;
constexpr uint32_t kOtherUsEnglish = 0x10F;

std::string_view CurrentPhone(std::string_view label, std::string_view terminators) {
  const size_t dash = label.find('-');
  if (dash == std::string_view::npos) return {};
  label.remove_prefix(dash + 1);
  return label.substr(0, label.find_first_of(terminators));
}

bool IsOneOf(std::string_view phone, std::initializer_list<std::string_view> phones) {
  return std::ranges::find(phones, phone) != phones.end();
}

}  // namespace

_etypeVOICE GetVocalSound_KOREAN(std::string_view label) {
  const auto phone = CurrentPhone(label, "+:@");
  if (IsOneOf(phone, {"aa", "ax", "ow", "uw", "eh", "iy", "ey", "ui", "ja", "jx",
                      "jh", "je", "jo", "ju", "wa", "wh", "wx", "we", "wi", "ww"})) {
    return Vowel;
  }
  const bool voiced = IsOneOf(
      phone, {"g", "d", "b", "n", "m", "l", "r", "z", "zh", "hi", "hh", "nx", "nn", "mx", "lx"});
  return voiced ? Voiced : Unvoiced;
}

_etypeVOICE GetVocalSound_USENGLISH(std::string_view label) {
  const auto phone = CurrentPhone(label, "+");
  if (IsOneOf(phone, {"aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh", "er", "ey", "ih",
                      "ix", "iy", "ow", "oy", "uh", "uw", "el", "em", "en", "axr"}) ||
      IsOneOf(phone, {"l", "d", "y", "r", "w", "g", "z"})) {
    return Vowel;
  }
  return IsOneOf(phone, {"b", "m", "n", "v", "dh", "dx", "jh", "ng"}) ? Voiced : Unvoiced;
}

_etypeVOICE GetVocalSound_SPANISH(std::string_view label) {
  const auto phone = CurrentPhone(label, "+");
  if (IsOneOf(phone, {"a", "e", "i", "o", "u"})) return Vowel;
  return IsOneOf(phone, {"f", "h", "k", "p", "s", "t", "ch", "th"}) ? Unvoiced : Voiced;
}

_etypeVOICE GetVocalSound(_eTypeLanguage language, std::string_view label) {
  if (language == kLanguageKoKr) return GetVocalSound_KOREAN(label);
  if ((language & ~kDictionaryVariant) == kLanguageEnUs || language == kOtherUsEnglish) {
    return GetVocalSound_USENGLISH(label);
  }
  return Voiced;
}

}  // namespace zuv
