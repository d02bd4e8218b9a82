/*
 * Translates language tags and alphabet names to one-byte ids and back. Language ids come from two
 * tables: a short fixed one, which is searched first, and the ISO list, where an id is the
 * position plus 32. Language properties are found by turning the tags of two further lists into
 * ids and comparing those. An alphabet's id is simply its place in an array.
 */
#include "port/database/language_table.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"
#include "zuv/port_languages.h"

// Voice databases store positions in this list, so its order stays, and so does the second "ba".
constexpr char ISO_639_1[] =
    "ab\0aa\0af\0ak\0sq\0am\0ar\0an\0hy\0as\0av\0ae\0ay\0az\0bm\0ba\0ba\0eu\0be\0bn\0bh\0bi\0bs\0"
    "br\0bg\0my\0ca\0ch\0ce\0ny\0zh\0cv\0kw\0co\0cr\0hr\0cs\0da\0dv\0nl\0dz\0en\0eo\0et\0ee\0fo\0"
    "fj\0fi\0fr\0ff\0gl\0ka\0de\0el\0gn\0gu\0ht\0ha\0he\0hz\0hi\0ho\0hu\0ia\0id\0ie\0ga\0ig\0ik\0"
    "io\0is\0it\0iu\0ja\0jv\0kl\0kn\0kr\0ks\0kk\0km\0ki\0rw\0ky\0kv\0kg\0ko\0ku\0kj\0la\0lb\0lg\0"
    "li\0ln\0lo\0lt\0lu\0lv\0gv\0mk\0mg\0ms\0ml\0mt\0mi\0mr\0mh\0mn\0na\0nv\0nd\0ne\0ng\0nb\0nn\0"
    "no\0ii\0nr\0oc\0oj\0cu\0om\0or\0os\0pa\0pi\0fa\0pl\0ps\0pt\0qu\0rm\0rn\0ro\0ru\0sa\0sc\0sd\0"
    "se\0sm\0sg\0sr\0gd\0sn\0si\0sk\0sl\0so\0st\0es\0su\0sw\0ss\0sv\0ta\0te\0tg\0th\0ti\0bo\0tk\0"
    "tl\0tn\0to\0tr\0ts\0tt\0tw\0ty\0ug\0uk\0ur\0uz\0ve\0vi\0vo\0wa\0cy\0wo\0fy\0xh\0yi\0yo\0za\0"
    "zu\0";

// The last tag's NUL and the literal's own make an empty tag at the end, which is where IsListed
// stops.
constexpr char LANGS_ENGLISHFORLATIN[] =
    "as\0bn\0fa\0gu\0hi\0hy\0ka\0kn\0ko\0ko\0ku\0ml\0ne\0or\0pa\0si\0sr\0ta\0te\0ur\0zh\0";

constexpr char LANGS_ESPEAK_G2P[] =
    "af\0am\0an\0az\0bg\0bn\0bs\0ca\0cs\0cy\0da\0de\0el\0en\0en-gb\0en-sc\0en-uk-north\0"
    "en-uk-rp\0en-uk-wmids\0en-us\0en-wi\0eo\0es\0es-la\0et\0eu\0fa\0fa-pin\0fi\0fr-be\0fr-fr\0"
    "ga\0gd\0grc\0gu\0hi\0hr\0hu\0hy\0hy-west\0id\0is\0it\0jbo\0ka\0kl\0kn\0ko\0ku\0la\0lfn\0lt\0"
    "lv\0mk\0ml\0ms\0nci\0ne\0nl\0no\0or\0pa\0pap\0pl\0pt-br\0pt-pt\0ro\0ru\0si\0sk\0sl\0sq\0sr\0"
    "sv\0sw\0ta\0te\0tr\0ur\0vi\0vi-hue\0vi-sgn\0zh\0zh-yue\0";

namespace zuv::port {
namespace {

struct Tag {
  std::string_view text;
  uint8_t id;
};

constexpr uint8_t kFrench = 4;
constexpr uint8_t kGerman = 5;
constexpr uint8_t kUrdu = 12;
constexpr uint8_t kHindi = 92;

// These hold over the ISO list. The first tag of an id below kFirstIsoId is its canonical one.
constexpr Tag kFixedTags[] = {
    {"el", 1},    {"en-old", 2}, {"bg", 3},    {"fr", kFrench}, {"de", kGerman}, {"en-uk", 6},
    {"en-gb", 6}, {"gb", 6},     {"en-au", 6}, {"en-us", 7},    {"en", 7},       {"us", 7},
    {"es", 8},    {"ru", 9},     {"kk", 10},   {"ar", 11},      {"ur", kUrdu},   {"ra", kHindi}};

constexpr size_t kFirstIsoId = 32;
constexpr size_t kCodeLength = 2;
// 185 codes of 3 bytes and the literal's final NUL make 556 bytes; the division drops the odd one.
constexpr size_t kIsoCount = sizeof ISO_639_1 / (kCodeLength + 1);

constexpr std::string_view IsoCode(size_t position) {
  return {ISO_639_1 + position * (kCodeLength + 1), kCodeLength};
}
// Guards the stored ids against a shifted list: id 92 is position 60, which is byte 180.
static_assert(kIsoCount == 185 && IsoCode(kHindi - kFirstIsoId) == "hi");

// The size is the unknown id itself, so a search that reaches the end yields kUnknownAlphabet
// without a special case.
constexpr std::array<std::string_view, kUnknownAlphabet> kAlphabets = {
    "x-dorv", "x-dorv-sampa", "x-marevolta-en", "x-sampa", "x-ipa"};

// The first match wins. "el" gives 1 although the ISO list has it too, and "ba" gives 47, its
// first position, while the stored id 48 still reads back as "ba".
uint8_t FindTag(std::string_view lowerCase) {
  for (const Tag& tag : kFixedTags) {
    if (tag.text == lowerCase) return tag.id;
  }
  for (size_t position = 0; position < kIsoCount; ++position) {
    if (IsoCode(position) == lowerCase) return kFirstIsoId + position;
  }
  return kUnknownLanguage;
}

bool IsListed(const char* list, uint8_t id) {
  for (std::string_view tag = list; !tag.empty(); tag = tag.data() + tag.size() + 1) {
    // Goes through the same fallback as any tag, so "pt-br" in a list counts for "pt" as a whole.
    if (languageIDFromString(tag) == id) return true;
  }
  return false;
}

}  // namespace

uint8_t languageIDFromString(std::string_view tag) {
  const std::string lowerCase = AsciiLower(tag);
  const uint8_t id = FindTag(lowerCase);
  // The full tag is tried first: "en-uk" is 6, while "en-sc" is unknown and falls back to "en", 7.
  // A three-letter tag such as "grc" has no hyphen in third place and stays unknown.
  const bool hasRegion = tag.size() > kCodeLength + 1 && tag[kCodeLength] == '-';
  return id == kUnknownLanguage && hasRegion ? FindTag(lowerCase.substr(0, kCodeLength)) : id;
}

std::optional<std::string_view> languageIDToString(uint8_t id) {
  // ISO ids come first so that 92 reads "hi" and not "ra", its alias among the fixed tags.
  if (id >= kFirstIsoId && id < kFirstIsoId + kIsoCount) return IsoCode(id - kFirstIsoId);
  const auto tag = std::ranges::find(kFixedTags, id, &Tag::id);
  return tag == std::end(kFixedTags) ? std::nullopt : std::optional(tag->text);
}

uint32_t languageProperties(uint8_t id) {
  // Needed before the lists are searched: a listed tag without an id, such as "jbo", also turns
  // into kUnknownLanguage and would match.
  if (id == kUnknownLanguage) return 0;
  const bool hasRules =
      id == kFrench || id == kGerman || id == kUrdu || IsListed(LANGS_ESPEAK_G2P, id);
  return (IsListed(LANGS_ENGLISHFORLATIN, id) ? kLatinWordsAreEnglish : 0) |
         (hasRules ? kHasRuleBasedG2P : 0);
}

uint8_t alphabetIDFromString(std::string_view name) {
  const auto matches = [name](auto other) { return EqualsIgnoringAsciiCase(name, other); };
  return std::ranges::find_if(kAlphabets, matches) - kAlphabets.begin();
}

std::optional<std::string_view> alphabetIDToString(uint8_t id) {
  return id < kAlphabets.size() ? std::optional(kAlphabets[id]) : std::nullopt;
}

}  // namespace zuv::port
