/*
 * Checks the Unicode tables by sample characters, by counting over whole ranges, and against the C
 * library's iconv. ExpectPairs runs a mapping over a list of pairs, CountInBasicPlane guards the
 * size of a table, and Iconv gives the reference bytes for the code pages and GB18030.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

#include "utilities/char_class.h"
#include "utilities/chinese.h"
#include "utilities/code_page.h"
#include "utilities/folding.h"
#include "utilities/letters.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// `pairs` is "aA bB ...": each character and what it must become.
template <typename Map>
void ExpectPairs(Map map, std::u32string_view pairs) {
  // Three places for each pair: the source, the target and the space after them.
  for (size_t i = 0; i < pairs.size(); i += 3) {
    EXPECT_EQ(ToUtf8(map(pairs[i])), ToUtf8(pairs[i + 1])) << "from " << ToUtf8(pairs[i]);
  }
}

template <typename Predicate>
int CountInBasicPlane(Predicate holds) {
  int count = 0;
  // A result that is a length counts once however large it is, so "OE" for Ø adds 1 and not 2.
  for (char32_t c = 0; c <= 0xFFFF; ++c) count += static_cast<bool>(holds(c));
  return count;
}

// The C library's conversion, as an independent reference.
std::string Iconv(const char* encoding, std::string text) {
  const iconv_t converter = iconv_open(encoding, "UTF-8");
  // The output gets no more room than the input has bytes. That is enough for the one-byte pages
  // and for two-byte codes of three-byte characters, but not for four-byte codes of such
  // characters. Conversion stops at the first character that the page lacks, which then shows as a
  // missing end.
  std::string out(text.size(), '\0');
  char* from = text.data();
  char* to = out.data();
  size_t fromLeft = text.size(), toLeft = out.size();
  iconv(converter, &from, &fromLeft, &to, &toLeft);
  iconv_close(converter);
  return out.substr(0, out.size() - toLeft);
}

TEST(CharClass, FamiliesKeepTheirNumbering) {
  // The zeros at the end are for values without a class, among them a surrogate and numbers beyond
  // 0x10FFFF, which the lookup has to accept as well.
  const std::pair<char32_t, uint32_t> cases[] = {
      {0x3000, 1},     {U'ς', 61},      {U'µ', 49},      {U'ώ', 87},     {U'°', 110},
      {0x33AA, 119},   {0x339E, 169},   {0x337F, 229},   {U'’', 244},    {'.', 246},
      {'`', 272},      {0x214F, 332},   {0x33FE, 476},   {0xFEF4, 484},  {U'é', 523},
      {0x3E0, 559},    {0x3EF, 582},    {0x620, 586},    {0x2026, 642},  {0x20A9, 694},
      {0x2143, 760},   {0x2207, 790},   {0x2233, 1029},  {0x267B, 1232}, {0x3003, 1387},
      {0x1D6A3, 1537}, {0x1D6C2, 1545}, {0xE01EF, 1568}, {0x1FFE, 1801}, {0x201A, 0},
      {0x9FCD, 0},     {0xD800, 0},     {0xFDD0, 0},     {0x1F32D, 0},   {0x110000, 0},
      {0xFFFFFFFF, 0}};
  for (const auto& [c, type] : cases) EXPECT_EQ(ClassOf(c), type) << std::hex << uint32_t{c};
}

TEST(CharClass, OnlyTheReservedNumbersHaveNoCharacter) {
  std::set<uint32_t> unused;
  for (uint32_t type = 1; type <= 1820; ++type) unused.insert(type);
  // Each class number that some character has is struck out; what is left must be exactly the
  // reserved numbers, so both a lost class and a newly used number fail.
  for (char32_t c = 0; c <= 0x10FFFF; ++c) unused.erase(ClassOf(c));

  std::set<uint32_t> reserved = {4,    9,    100,  101,  480,  490,  491,  508,
                                 509,  519,  521,  535,  593,  634,  639,  641,
                                 1394, 1401, 1415, 1416, 1470, 1471, 1489, 1557};
  // Inclusive ranges. The first one names its type because the bare braces after it can't have
  // theirs deduced.
  for (auto [type, last] : {std::pair(14, 25),
                            {511, 514},
                            {761, 781},
                            {1419, 1422},
                            {1481, 1484},
                            {1564, 1566},
                            {1802, 1818}}) {
    while (type <= last) reserved.insert(type++);
  }
  EXPECT_EQ(unused, reserved);
}

TEST(CharClass, NormalisingGivesPlainForms) {
  ExpectPairs([](char32_t c) { return NormalizeChar(c).codePoint; },
              U"ẟδ ℂC ℼπ ？? ｱア \uFF9E\u3099 ￣¯ ￥￥ 𝐀A 𝛁∇ 𝛛δ 𝚹ϴ 𝟊Ϝ 𝟎0 ἄά ᾳα ῶώ ὰα \u1FD3ί ῥΡ "
              U"\u1FBE\u1FBE ῀῀ ⅄⅄ 𝚤𝚤 ﾡﾡ");
  EXPECT_EQ(NormalizeChar(U'ἄ').type, 75);
}

TEST(Letters, TablesAreComplete) {
  EXPECT_EQ(CountInBasicPlane([](char32_t c) { return BasicLatinLetters(c).size(); }),
            62 + 128 + 167 + 255);
  EXPECT_EQ(CountInBasicPlane(StandardArabicLetter), 136);
  EXPECT_EQ(BasicLatinLetters(U'Ø'), "OE");
  // The low 16 bits of this code point are those of À, so a lookup that cut it to 16 bits would
  // find a letter.
  EXPECT_EQ(BasicLatinLetters(0x100C0), "");
}

TEST(Folding, Characters) {
  // Where a character stands twice, folding must leave it alone, as with ϴ and Ⅰ.
  ExpectPairs(FoldChar,
              U"Aa İi ẞß Ÿÿ Яя Ａa 𝐀a あア ￠¢ ﾡㄱ \U0001D455h 𝚹ϑ 𝚺σ ϴϴ ϘϘ ἈἈ ԱԱ ⅠⅠ "
              U"ͿͿ");
}

TEST(Folding, Order) {
  // "_" lies between the capital and the small letters in ASCII, so its place before "A" shows
  // that the folded characters are compared.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"がっこう", "ガッコウ", 0}, {"ab", "ABC", -1}, {"_", "A", -1}, {"", "é", -1},
      {"a\xFFz", "A\xFFZ", 0},     {"\xC3", "É", -1}, {"\xC3", "", 1}};
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(CompareFolded(a, b), order) << a << " " << b;
    EXPECT_EQ(CompareFolded(b, a), -order) << a << " " << b;
  }
  EXPECT_EQ(FoldText("É\xFFＺ"), "é\xFFz");
}

TEST(CodePage, AgreesWithTheStandardPages) {
  const auto expect = [](const char* page, _eTypeLanguage language, const std::string& text,
                         bool lowers) {
    // On the pages marked so, the text is expected in lower case, so the reference is folded
    // first. The Cyrillic pages keep their capitals.
    EXPECT_EQ(ToCodePage(text, language), Iconv(page, lowers ? FoldText(text) : text)) << page;
  };
  const std::string cyrillic = "ЁЄІЇёєії" + ToUtf8(U"абвгдежзийклмнопрстуфхцчшщъыьэюяАЖЪЯ");
  expect("ISO-8859-15", kLanguageFrFr, "AÀÇÞßÿŸŒŠŽ", true);
  expect("ISO-8859-2", kLanguagePlPl, "ĂĄĆČĎĐĘĚĹĽŁŃŇŐŔŘŚŞŢŤŮŰŹŻŠŽ", true);
  expect("ISO-8859-7", kLanguageElGr, "ΆΈΏΐΑΩΪΰςώ", true);
  expect("ISO-8859-5", kLanguageRuRu, cyrillic + "Ђџ", false);
  expect("KOI8-U", kLanguageUkUa, cyrillic + "Ґґ", false);
}

TEST(CodePage, OtherCharacters) {
  // One zero byte for each of the six characters. The string is built by length because a literal
  // would end at its first zero.
  EXPECT_EQ(ToCodePage("×ĀİȀ\u0387Ϣ", kLanguageEnUs), std::string(6, '\0'));
  EXPECT_EQ(ToCodePage("ȘțѠҒ中°", kLanguageEnUs), "\xAA\xFE\xD1\xD2中°");
  EXPECT_EQ(ToCodePage("Ђ", kLanguageUkUa), "\xD0");
}

TEST(Chinese, Forms) {
  // A simplified character that stands for several traditional ones, such as 发 for 發 and 髮, stays
  // as it is. The other direction below has no such doubt and maps both to 发.
  ExpectPairs(
      ToTraditional,
      U"万萬 与與 丑醜 了瞭 于於 后後 面麵 云雲 松鬆 范範 国國 个個 发发 干干 里里 台台 系系 "
      U"只只 历历 钟钟 复复 家家 \uE81B\uE81A \uE81F喎");
  ExpectPairs(
      ToSimplified,
      U"乾干 幹干 後后 髮发 發发 麵面 裏里 裡里 臺台 檯台 颱台 係系 繫系 隻只 雲云 鬆松 萬万 "
      U"歷历 曆历 鐘钟 鍾钟 復复 複复 矇蒙 濛蒙 懞蒙 與与 於于 台台 著著 \uE81A\uE81B");
  EXPECT_GT(CountInBasicPlane([](char32_t c) { return ToTraditional(c) != c; }), 2200);
  EXPECT_GT(CountInBasicPlane([](char32_t c) { return ToSimplified(c) != c; }), 2350);
}

TEST(Chinese, GbCodes) {
  EXPECT_EQ(ToGb18030("丟並乾亂龜鹼₩"), "\xB6\xAA\xB2\xA2\xB8\xC9\xC2\xD2\xB9\xEA\xBC\xEE\xA3\xDC");
  std::string simplified;
  for (char32_t c = 0x4E00; c <= 0x9FA5; ++c) {
    // Traditional characters are written with the code of their simplified form, which iconv
    // doesn't do, so the comparison takes just those that simplifying leaves unchanged.
    if (ToSimplified(c) == c) AppendUtf8(simplified, c);
  }
  EXPECT_TRUE(ToGb18030(simplified) == Iconv("GB18030", simplified));
  EXPECT_EQ(CountInBasicPlane([](char32_t c) { return ToGb18030(ToUtf8(c)).size() == 2; }), 23944);
}

}  // namespace
}  // namespace zuv
