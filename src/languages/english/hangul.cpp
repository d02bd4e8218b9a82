#include "languages/english/hangul.h"

namespace zuv::english {

// clang-format off
constinit const HangulTable kHangul{
    //           ㄱ   ㄲ   ㄴ   ㄷ   ㄸ    ㄹ   ㅁ   ㅂ   ㅃ   ㅅ    ㅆ   ㅇ
    .initials = {"g", "g", "n", "d", "th", "r", "m", "b", "p", "sh", "s", "",
    //           ㅈ    ㅉ    ㅊ    ㅋ   ㅌ   ㅍ   ㅎ
                 "jh", "zh", "ch", "k", "t", "p", "hh"},
    //         ㅏ    ㅐ    ㅑ      ㅒ      ㅓ    ㅔ    ㅕ      ㅖ      ㅗ    ㅘ      ㅙ
    .vowels = {"aa", "ae", "y aa", "y eh", "ah", "eh", "y ah", "y eh", "ao", "w aa", "w eh",
    //         ㅚ      ㅛ      ㅜ    ㅝ      ㅞ      ㅟ      ㅠ      ㅡ    ㅢ      ㅣ
               "w eh", "y ao", "uh", "w ah", "w eh", "w ih", "y uh", "uh", "w ih", "ih"},
    //             ㄱ   ㄲ   ㄳ   ㄴ   ㄵ   ㄶ   ㄷ   ㄹ   ㄺ   ㄻ   ㄼ   ㄽ   ㄾ   ㄿ   ㅀ
    .finals = {"", "g", "k", "k", "n", "n", "n", "d", "l", "l", "l", "l", "l", "l", "l", "l",
    //         ㅁ   ㅂ   ㅄ   ㅅ   ㅆ   ㅇ   ㅈ   ㅊ   ㅋ   ㅌ   ㅍ   ㅎ
               "m", "b", "b", "t", "t", "n", "t", "t", "k", "t", "p", "t"}};

constinit const HangulTable kHangulForPortVoices{
    //           ㄱ   ㄲ   ㄴ   ㄷ   ㄸ   ㄹ   ㅁ   ㅂ   ㅃ   ㅅ   ㅆ   ㅇ
    .initials = {"g", "g", "n", "d", "T", "l", "m", "b", "p", "s", "T", "",
    //           ㅈ   ㅉ   ㅊ    ㅋ   ㅌ   ㅍ   ㅎ
                 "Z", "Z", "tS", "k", "t", "p", "h"},
    //         ㅏ   ㅐ   ㅑ     ㅒ     ㅓ   ㅔ   ㅕ     ㅖ     ㅗ    ㅘ     ㅙ
    .vowels = {"A", "E", "j A", "j a", "V", "a", "j V", "j a", "@U", "w A", "w E",
    //         ㅚ     ㅛ      ㅜ   ㅝ     ㅞ     ㅟ     ㅠ     ㅡ   ㅢ     ㅣ
               "w E", "j @U", "U", "w V", "w E", "w i", "j U", "U", "j I", "j I"},
    //             ㄱ   ㄲ   ㄳ   ㄴ   ㄵ   ㄶ   ㄷ   ㄹ   ㄺ     ㄻ   ㄼ   ㄽ   ㄾ   ㄿ   ㅀ
    .finals = {"", "g", "k", "k", "n", "n", "n", "d", "l", "l g", "l", "l", "l", "l", "l", "l",
    //         ㅁ   ㅂ   ㅄ   ㅅ   ㅆ   ㅇ   ㅈ   ㅊ   ㅋ   ㅌ   ㅍ   ㅎ
               "m", "b", "b", "s", "s", "N", "t", "t", "k", "t", "p", "t"}};
// clang-format on

}  // namespace zuv::english
