#include "languages/romance/hangul_tables.h"

namespace zuv {
namespace {

// Before the silent initial ㅇ a final is said as the onset of the next syllable: 있어, 밭이.
constexpr HangulTable::Liaison kSpanishLiaisons[] = {{U'ㅆ', "s"}, {U'ㅌ', "ch"}};
constexpr HangulTable::Liaison kFrenchLiaisons[] = {{U'ㅅ', "s"}, {U'ㅆ', "s"}};

}  // namespace

// An entry of a single blank stands for a short silence; "  u" keeps ㅜ apart from what precedes.
// clang-format off
const HangulTable kSpanishHangul{
    .initials = {"g", "k", "n", "d", "t", "r", "m", "b", "p", "s",             // ㄱ to ㅅ
                 "s", "", "z", "z", "ch", "k", "t", "f", "h"},                 // ㅆ to ㅎ
    .vowels = {"a", "e", "i a", "j e", "o", "e", "j o", "j e", "o", "u a",     // ㅏ to ㅘ
               "o e", "o e", "j o", "  u", "u o", "u e", "u i", "j u", "u",    // ㅙ to ㅡ
               "e i", "i"},                                                    // ㅢ ㅣ
    .finals = {"", "g", "k", "k s", "n", "n z", "n", "d",                      // - to ㄷ
               "l", "l", "l", "l", "l", "l", "l", "l",                         // ㄹ to ㅀ
               "m", "b", "b", "s", "t", "ng", "t", "t", "k", "t", "p", " "},   // ㅁ to ㅎ
    .liaisons = kSpanishLiaisons,
};

const HangulTable kPortugueseHangul{
    .initials = {"g", "k", "n", "d", "t", "r", "m", "b", "p", "S",
                 "s", "", "Z", "z", "t S", "k", "t", "f", "h"},
    .vowels = {"a", "e", "i a", "j e", "O", "e", "j O", "j e", "o", "u a",
               "o e", "o E", "j o", "  u", "u o", "u e", "u i", "j u", "u",
               "E i", "i"},
    .finals = {"", "g", "k", "k s", "n", "n Z", "n", "d",
               "l", "l", "l", "l", "l", "l", "l", "l",
               "m", "b", "b", "t", "t s", "n", "t", "t", "k", "t", "p", " "},
};

const HangulTable kFrenchHangul{
    .initials = {"g", "g", "n", "d", "d", "l", "m", "b", "b", "s",
                 "s", " ", "z", "z", "t s", "k", "t", "p", " "},
    .vowels = {"a", "e", "i a", "j e", "o", "e", "j o", "j e", "o", "u a",
               "oe", "oe", "j o", "u", "u o", "ue", "u i", "j u", "u",
               "j i", "i"},
    .finals = {"", "g", "k", "k s", "n", "n z", "n", "d",
               "l", "l", "l", "l", "l", "l", "l", "l",
               "m", "b", "b", "t", "t", "ng", "t", "t", "k", "t", "p", " "},
    .liaisons = kFrenchLiaisons,
};

const HangulTable kItalianHangul{
    .initials = {"g", "k", "n", "d", "t", "r", "m", "b", "p", "S",
                 "s", "", "dZ", "dz", "tS", "k", "t", "f", "h"},
    .vowels = {"a", "e", "j a", "j e", "o", "e", "j o", "j e", "O", "O a",
               "O e", "O E", "j O", "w u", "w o", "w e", "w i", "j u", "u",
               "E i", "i"},
    .finals = {"", "g", "k", "k", "n", "n", "n", "d",
               "l", "l", "l", "l", "l", "l", "l", "l",
               "m", "b", "b", "t", "t", "ng", "t", "t", "k", "t", "p", "t"},
};
// clang-format on

}  // namespace zuv
