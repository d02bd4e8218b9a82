// Text normalisation: one GB sentence becomes two parallel texts. In the normalised text every
// number, date, time, symbol and unit is read out in Chinese characters; the source text holds the
// same pieces as written. Every stretch that is not plain Chinese is a marked run in both.
#pragma once

#include <string>
#include <string_view>

namespace zuv::chinese {

struct NormalisedText {
  std::string normalised;
  std::string source;
};

// 「价格是12.5元」 gives 「价格是」, the run 「十二点五」 and 「元」; the source has 「１２．５」
// there.
NormalisedText Normalise(std::string_view gbText);

// The passes, for the rewriting rules and tests.
std::string MarkRuns(std::string_view gbText);
void SettleFullStops(std::string& work);
NormalisedText ReadRuns(std::string_view work);

}  // namespace zuv::chinese
