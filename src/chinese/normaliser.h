// Text normalisation: one GB sentence becomes two parallel texts. In the normalised text every
// number, date, time, symbol and unit is read out in Chinese characters; the source text holds the
// same pieces as written. Every stretch that is not plain Chinese is a marked run in both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuv::chinese {

struct NormalisedText {
  std::string normalised;
  std::string source;
};

// The most bytes that each text may hold, its terminating zero aside: the buffers of the C calls
// hold 10,240 bytes. The source text is also the work text of every pass, so the marked form of a
// sentence is held to it from the start, and no more of a long sentence is read than fits.
inline constexpr size_t kMostTextBytes = 10239;

// What becomes of a sentence whose marked form, normalised text or source text would not fit.
enum class LongSentence {
  kCut,     // both texts end after the same whole character or run
  kRefused  // no texts: a cut would lose speech without a word
};

// 「价格是12.5元」 gives 「价格是」, the run 「十二点五」 and 「元」; the source has 「１２．５」
// there. Nothing when a sentence too long for the texts is refused.
std::optional<NormalisedText> Normalise(std::string_view gbText, LongSentence whenTooLong);

// The passes, for the rewriting rules and tests. The marked text holds at most `most` bytes with
// its closing mark; `whole` says whether all of the input went into it.
struct MarkedText {
  std::string text;
  bool whole = true;
};
MarkedText MarkRuns(std::string_view gbText, size_t most = kMostTextBytes);
void SettleFullStops(std::string& work);
NormalisedText ReadRuns(std::string_view work);

}  // namespace zuv::chinese
