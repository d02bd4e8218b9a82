/*
 * Runs short Cantonese texts through a zh_HK front end and compares the printed result of one
 * stage per test, from tags and phones to syllables, phrases and labels. Each test builds its own
 * front end, so nothing carries over between them. The first four compare whole rows through
 * ExpectRows, while the last only searches the printed labels for a fragment.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Cantonese, WordsAndTags) {
  FrontEnd cantonese = Locale("zh_HK");
  ExpectRows(cantonese, Stage::Tags,
             {
                 {"the dictionary cuts a run", "我係香港人", "我/R 係/V 香港/N 人/N"},
                 {"a word without readings gets the default tag", "電腦", "電腦/N"},
                 {"a Latin word", "OK", "OK/FW"},
                 {"a web address", "www.baidu.com", "www/FW 點/Q baidu/FW 點/Q com/FW"},
             });
}

TEST(Cantonese, ReadingsOfHang) {
  FrontEnd cantonese = Locale("zh_HK");
  // 行 is H A4 unless it stands directly after the numeral, where it is H O4. In 一行行 the second 行
  // follows another 行, so it goes back to A4.
  ExpectRows(cantonese, Stage::Phones,
             {
                 {"a verb", "行", "H A4 NG_C"},
                 {"after a numeral a row", "一行", "J A1 T_C H O4 NG_C"},
                 {"only the first after a numeral", "一行行", "J A1 T_C H O4 NG_C H A4 NG_C"},
                 {"not at the start", "行一", "H A4 NG_C J A1 T_C"},
                 {"Latin names lose their stress digits", "OK", "ow k ey"},
             });
}

TEST(Cantonese, Syllables) {
  FrontEnd cantonese = Locale("zh_HK");
  ExpectRows(cantonese, Stage::Syllables,
             {
                 {"a coda stays with its tone vowel", "香港", "H OE1 NG_C . G O2 NG_C"},
                 {"a closing phoneme ends the syllable", "嘅", "G E3 Q_C"},
                 {"Latin words by the Latin rules", "hello", "hh ah . l ow"},
             });
}

TEST(Cantonese, Phrases) {
  FrontEnd cantonese = Locale("zh_HK");
  ExpectRows(cantonese, Stage::Phrases,
             {
                 {"a short stretch gets no break", "我係香港人", "[我 係 香港 人]"},
                 {"a won break is a pause at once", "我係香港人學生我係香港人學生",
                  "[我 係 香港:1] [人 學生 我 係 香港 人 學生]"},
             });
}

TEST(Cantonese, Labels) {
  FrontEnd cantonese = Locale("zh_HK");
  // In a label the current phone stands between - and +, and the next one between + and =, so the
  // fragment asks for an NG that is followed by O5.
  const std::string lines = PrintText(cantonese.language(), Stage::Queue, "我係香港人");
  EXPECT_NE(lines.find("-NG+O5="), std::string::npos) << lines;
}

}  // namespace
}  // namespace zuv::test
