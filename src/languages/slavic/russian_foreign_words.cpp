#include "languages/slavic/russian_foreign_words.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/hangul_reader.h"
#include "frontend/utterance/utterance.h"
#include "utilities/ascii.h"

namespace zuv::russian {
namespace {

struct Reading {
  PhonemeId id;
  std::string_view names;
};

// By the ids that the language data gives to the English sounds.
// clang-format off
constexpr Reading kConsonants[] = {
    {0x4001, "p"}, {0x4002, "b"}, {0x4003, "t"}, {0x4004, "d"}, {0x4005, "k"}, {0x4006, "g"},
    {0x4021, "f"}, {0x4022, "v"}, {0x4023, "s"}, {0x4024, "z"},
    {0x4031, "m"}, {0x4032, "n"}, {0x4034, "r"}, {0x4133, "l'"},
    {0x2006, "i0"}, {0x2010, "u0"},  // the glides of "yes" and "we"
    {0x5005, "x"}, {0x5012, "tS'"}, {0x5013, "ts"}, {0x5015, "j"}, {0x5016, "Z"},
    {0x5017, "d'"}, {0x5018, "t"}, {0x5114, "n'"}};

// Ids with this bit added are read alike.
constexpr PhonemeId kLongBit = 0x1000;
constexpr Reading kVowels[] = {
    // Unstressed           Stressed
    {0xA001, "a1"},         {0xA101, "a1"},
    {0xA003, "i1"},         {0xA103, "i1"},
    {0xA005, "j u0"},       {0xA105, "j u1"},
    {0xA006, "a0"},         {0xA106, "a0"},
    {0xA007, "a0"},         {0xA107, "a1"},
    {0xA008, "a0"},         {0xA108, "a1"},
    {0xA009, "e1"},         {0xA109, "e1"},
    {0xA00A, "e1"},         {0xA10A, "e1"},
    {0xA00B, "u0"},         {0xA10B, "u1"},
    {0xA00C, "i0"},         {0xA10C, "i1"},
    {0xA00D, "a0 r"},       {0xA10D, "a0 r"},
    {0xA00E, "e1 i0"},      {0xA10E, "e1 i1"},
    {0xA00F, "a1 i0"},      {0xA10F, "a0 i1"},
    {0xA010, "o1"},         {0xA110, "o1"},
    {0xA011, "a1 u0"},      {0xA111, "a1 u1"},
    {0xA012, "o0 i0"},      {0xA112, "o0 i0"},
    {0xA013, "e0 a0"},      {0xA113, "e0 a1"},
    {0xA014, "i0 a0"},      {0xA114, "i0 a0"},
    {0xA015, "o0"},         {0xA115, "o1"},
    {0xA016, "u0 a0"},      {0xA116, "u0 a1"}};

constexpr HangulTable kHangul{
    //           ㄱ   ㄲ   ㄴ   ㄷ   ㄸ   ㄹ   ㅁ    ㅂ   ㅃ   ㅅ   ㅆ   ㅇ
    .initials = {"g", "k", "n", "d", "t", "r", "m'", "b", "p", "S", "s", "",
    //           ㅈ   ㅉ   ㅊ     ㅋ     ㅌ     ㅍ   ㅎ
                 "Z", "z", "tS'", "k x", "t x", "p", "x"},
    //         ㅏ    ㅐ    ㅑ      ㅒ      ㅓ    ㅔ    ㅕ      ㅖ      ㅗ    ㅘ       ㅙ
    .vowels = {"a1", "e1", "j a1", "j e1", "o1", "e1", "j o1", "j e1", "o1", "u0 a0", "o0 e0",
    //         ㅚ       ㅛ      ㅜ    ㅝ       ㅞ       ㅟ       ㅠ      ㅡ    ㅢ       ㅣ
               "o0 e0", "j o1", "u1", "u0 o0", "u0 e1", "u0 i0", "j u1", "u1", "u0 i1", "i1"},
    //             ㄱ   ㄲ   ㄳ     ㄴ   ㄵ     ㄶ   ㄷ   ㄹ   ㄺ   ㄻ   ㄼ   ㄽ   ㄾ   ㄿ   ㅀ
    .finals = {"", "g", "k", "k s", "n", "n Z", "n", "d", "l", "l", "l", "l", "l", "l", "l", "l",
    //         ㅁ    ㅂ   ㅄ   ㅅ   ㅆ     ㅇ   ㅈ   ㅊ   ㅋ   ㅌ   ㅍ   ㅎ
               "m'", "b", "b", "t", "t s", "n", "t", "t", "k", "t", "p", ""}};
// clang-format on

constexpr int kIgnoreCase = 1;

// Empty for a sound that has no reading.
std::string_view SearchPhonemeString(PhonemeId id) {
  for (const Reading& consonant : kConsonants) {
    if (consonant.id == id) return consonant.names;
  }
  for (const Reading& vowel : kVowels) {
    if (vowel.id == (id & ~kLongBit)) return vowel.names;
  }
  return {};
}

// Appends Russian names, each followed by a blank.
void ReadEnglishWordToCyrillicWord(const CLanguageData& data, std::string_view word, uint8_t tag,
                                   std::string& out) {
  const auto convert = [&out](PhonemeId id) { out.append(SearchPhonemeString(id)).append(" "); };
  if (const auto ids = data.plainWordLexicon(0).Lookup(word, tag)) {
    for (const PhonemeId id : *ids) convert(id);
    return;
  }
  const std::string names = data.cart(0).Process(word, kLanguageRuRu, kIgnoreCase);
  for (const std::string_view name : SplitWords(names, " ")) {
    if (const auto id = data.phonemeSet().IdOf(name)) convert(*id);
  }
}

std::string ReadLatinRuns(const CLanguageData& data, const CWord& word) {
  const auto isLetter = [](char c) { return IsAsciiLetter(c); };
  const std::string& text = word.text();
  std::string names;
  for (auto end = text.begin(); end != text.end();) {
    const auto begin = std::find_if(end, text.end(), isLetter);
    end = std::find_if_not(begin, text.end(), isLetter);
    if (begin != end) ReadEnglishWordToCyrillicWord(data, {begin, end}, word.lookupTag, names);
  }
  return names;
}

}  // namespace

void RewriteForeignWords(CUtterance& utterance, const CLanguageData& data) {
  for (CWord& word : utterance.words()) {
    if (word.kind == G2PKind::Given || word.kind == G2PKind::Spelled) continue;
    const std::string names = ReadLatinRuns(data, word);
    if (names.empty()) continue;
    word.SetText(names);
    word.kind = G2PKind::Given;
  }
  RewriteHangulWords(utterance, kHangul);
}

}  // namespace zuv::russian
