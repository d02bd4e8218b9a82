#include "chinese/normaliser.h"

#include <optional>
#include <vector>

#include "chinese/gb_text.h"
#include "chinese/number_reader.h"
#include "chinese/rewriting.h"

namespace zuv::chinese {
namespace {

constexpr size_t kLongestNegativeNumber = 10;  // characters after the "－"
// Longer runs are read in pieces of this many bytes, so that reading stays linear in the text.
constexpr size_t kLongestRun = 1278;
// The full stops are settled where a character's second byte has four bytes after it.
constexpr size_t kBytesAfterSettled = 5;

// The offsets at which characters start: a mark is one byte, any other character two.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < text.size(); at += text[at] == kMark ? 1 : 2) starts.push_back(at);
  return starts;
}

bool IsDigitOrLetter(std::string_view text, size_t at) {
  return IsFullWidthDigit(text, at) || IsFullWidthLetter(text, at);
}

bool OnlyDigitsAndDashes(std::string_view run) {
  bool dash = false;
  for (size_t at = 0; at < run.size(); at += 2) {
    if (run.substr(at, 2) == kGbMinus) {
      if (at == 0 || !IsFullWidthDigit(run, at - 2)) return false;
      dash = true;
    } else if (!IsFullWidthDigit(run, at)) {
      return false;
    }
  }
  return dash;
}

// 「-5.5度」 reads 零下五点五: a number after "－" before "度", or before a final "Ｃ".
std::optional<std::string> ReadTemperature(std::string_view run, std::string_view work,
                                           size_t after) {
  if (run.substr(0, 2) != kGbMinus || !IsFullWidthDigit(run, 2)) return std::nullopt;
  std::string_view number = run.substr(2);
  const bool celsius = number.ends_with(FullWidth('C'));
  if (celsius) number.remove_suffix(2);
  for (size_t at = 0; at < number.size(); at += 2) {
    if (!IsFullWidthDigit(number, at) && number.substr(at, 2) != kGbFullStopWide) {
      return std::nullopt;
    }
  }
  if (number.size() / 2 > kLongestNegativeNumber) return std::nullopt;
  const std::string_view rest = work.substr(std::min(after, work.size()));
  const bool degree =
      rest.substr(0, 2) == kGbDegree ||
      (rest.starts_with(kSpaceRun) && rest.substr(kSpaceRun.size(), 2) == kGbDegree);
  const bool ends = rest.find_first_not_of(kMark) == std::string_view::npos;
  if (!degree && !(celsius && ends)) return std::nullopt;
  const bool point = number.find(kGbFullStopWide) != std::string_view::npos;
  std::string reading(kGbBelowZero);
  reading += point ? ReadDecimal(number, "") : ReadCardinal(number);
  if (!degree) reading += kGbDegree;
  return reading;
}

RunReading ReadOneRun(std::string_view run, std::string_view context, std::string_view work,
                      size_t after) {
  if (OnlyDigitsAndDashes(run)) return {ReadDigits(run), run.size()};  // 「2014-05-06」
  if (auto reading = ReadTemperature(run, work, after)) return {std::move(*reading), run.size()};
  return ReadRun(run, context);
}

// How many bytes of each text to keep so that both hold at most kMostTextBytes, cut after the same
// whole character or run, so that the runs stay closed and paired.
std::pair<size_t, size_t> ParallelCut(std::string_view a, std::string_view b) {
  size_t atA = 0;
  size_t atB = 0;
  const auto pieceEnd = [](std::string_view text, size_t at) {
    if (at >= text.size()) return at;
    if (text[at] != kMark) return std::min(at + 2, text.size());
    const size_t close = text.find(kMark, at + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
  };
  while (atA < a.size() || atB < b.size()) {
    const size_t endA = pieceEnd(a, atA);
    const size_t endB = pieceEnd(b, atB);
    if (endA > kMostTextBytes || endB > kMostTextBytes) break;
    atA = endA;
    atB = endB;
  }
  return {atA, atB};
}

}  // namespace

MarkedText MarkRuns(std::string_view gbText, size_t most) {
  MarkedText marked;
  std::string& work = marked.text;
  bool inRun = false;
  const auto open = [&] {
    if (!inRun) work += kMark;
    inRun = true;
  };
  for (size_t at = 0; at < gbText.size(); ++at) {
    const size_t before = work.size();
    const uint8_t c = Byte(gbText, at);
    if (c == ' ') {  // a stretch of spaces is one run of "　"
      while (Byte(gbText, at + 1) == ' ') ++at;
      if (inRun) work += kMark;
      work += kSpaceRun;
      inRun = false;
    } else if (c > ' ' && c < 0x7F) {
      open();
      work += FullWidth(static_cast<char>(c));
    } else if (c == 0x7F) {
      open();
    } else if (IsDoubleByte(gbText, at)) {
      if (IsSymbolRow(c)) {
        open();
      } else {
        if (inRun) work += kMark;
        inRun = false;
      }
      work += gbText.substr(at++, 2);
    }
    if (work.size() + 1 > most) {  // the closing mark must fit too
      work.resize(before);
      marked.whole = false;
      break;
    }
  }
  if (!work.empty()) work += kMark;
  return marked;
}

// Only a character with at least four bytes after it, before the closing mark, is looked at: a
// sentence that ends in "1." or "A." keeps its stop, and a text under six bytes is left alone.
void SettleFullStops(std::string& work) {
  if (work.empty()) return;
  const std::vector<size_t> starts = CharacterStarts(work);
  const auto at = [&](size_t k) { return k < starts.size() ? starts[k] : work.size(); };
  const auto isStop = [&](size_t k) { return work.compare(at(k), 2, kGbFullStopWide) == 0; };
  const auto drop = [&](size_t k) { work[at(k)] = work[at(k) + 1] = kMark; };
  const size_t kept = work.size() - 1;  // the closing mark is not counted
  for (size_t k = 0; k + 1 < starts.size() && at(k) + kBytesAfterSettled < kept; ++k) {
    if (IsFullWidthDigit(work, at(k)) && isStop(k + 1) && !IsDigitOrLetter(work, at(k + 2))) {
      work.replace(at(k + 1), 2, kGbEnumerationComma);  // after a list number: 「第1.」
    } else if (IsFullWidthLetter(work, at(k)) && isStop(k + 1) &&
               !IsFullWidthLetter(work, at(k + 2))) {
      drop(k + 1);  // the letters end there
    } else if (isStop(k) && IsFullWidthLetter(work, at(k + 1)) &&
               !(k > 0 && IsDigitOrLetter(work, at(k - 1)))) {
      drop(k);
    }
  }
}

NormalisedText ReadRuns(std::string_view work) {
  NormalisedText texts;
  bool creditCard = false;
  bool reopen = false;  // a run starts here without a mark in the work text
  size_t at = 0;
  const auto copy = [&](std::string_view bytes) {
    texts.normalised += bytes;
    texts.source += bytes;
  };
  while (at < work.size()) {
    if (reopen || work[at] == kMark) {
      if (!reopen) ++at;
      reopen = false;
      copy(std::string_view(&kMark, 1));
      size_t end = at;
      while (end < work.size() && end - at < kLongestRun && IsDoubleByte(work, end) &&
             IsSymbolRow(Byte(work, end))) {
        end += 2;
      }
      if (end == at) continue;
      const bool cut = IsDoubleByte(work, end) && IsSymbolRow(Byte(work, end));
      const size_t after = Byte(work, end) == 0xFF ? end + 1 : end;
      const std::string_view context = creditCard ? kGbCreditCard
                                       : cut      ? std::string_view{}
                                                  : work.substr(after, 2);
      const std::string_view run = work.substr(at, end - at);
      const RunReading reading = ReadOneRun(run, context, work, after);
      creditCard = false;
      texts.source.append(run.substr(0, reading.consumed)).append(1, kMark);
      texts.normalised.append(reading.reading).append(1, kMark);
      reopen = cut || reading.consumed < run.size();  // the rest is a run of its own
      at = reopen ? at + reading.consumed : after;
      continue;
    }
    if (!IsDoubleByte(work, at)) {
      copy(work.substr(at++, 1));
    } else if (IsSymbolRow(Byte(work, at))) {
      reopen = true;
    } else {
      if (StartsWithAt(work, at, kGbCreditCard)) creditCard = true;
      copy(work.substr(at, 2));
      at += 2;
    }
  }
  return texts;
}

std::optional<NormalisedText> Normalise(std::string_view gbText, LongSentence whenTooLong) {
  const bool refuse = whenTooLong == LongSentence::kRefused;
  MarkedText marked = MarkRuns(gbText);
  if (refuse && !marked.whole) return std::nullopt;
  std::string& work = marked.text;
  if (work.empty()) return NormalisedText{std::string(1, kMark), std::string(1, kMark)};
  SettleFullStops(work);
  RewriteRuns(work);
  ExpandTags(work);
  NormalisedText texts = ReadRuns(work);
  if (texts.normalised.size() <= kMostTextBytes && texts.source.size() <= kMostTextBytes) {
    return texts;
  }
  if (refuse) return std::nullopt;
  const auto [normalised, source] = ParallelCut(texts.normalised, texts.source);
  texts.normalised.resize(normalised);
  texts.source.resize(source);
  return texts;
}

}  // namespace zuv::chinese
