// Marked runs read out in Chinese characters: numbers, decimals, percentages, fractions, dates,
// clock times, era years and single symbols. All text is GB.
#pragma once

#include <string>
#include <string_view>

namespace zuv::chinese {

// Each full-width digit by its reading, "幺" for 1 on the telephone; other characters are skipped.
std::string ReadDigits(std::string_view text);
std::string ReadTelephoneDigits(std::string_view text);
// 10 gives 十, 10050 一万零五十, 2000 二千, 007 零七; over ten digits, digit by digit.
// Characters that are not digits are skipped.
std::string ReadCardinal(std::string_view text);
// Cardinal, or digit by digit after "门", for a leading 0 and for a credit card.
std::string ReadNumberInContext(std::string_view digits, std::string_view context);
// 12．5 gives 十二点五; 3．00 before 元 gives 三.
std::string ReadDecimal(std::string_view number, std::string_view context);
std::string ReadPercent(std::string_view run);
// 10：05 gives 十点五分.
std::string ReadClockTime(std::string_view run);
// The cardinal before "：" and the one after it.
std::string ReadColonPair(std::string_view run);

struct RunReading {
  std::string reading;
  size_t consumed = 0;  // bytes of the run that the reading stands for; the rest is another run
};

// Reads one run, with the two bytes after it (or 信用卡) as its context. At least one character
// is consumed.
RunReading ReadRun(std::string_view run, std::string_view context);

}  // namespace zuv::chinese
