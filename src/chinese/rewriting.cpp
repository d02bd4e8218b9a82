#include "chinese/rewriting.h"

#include "chinese/gb_text.h"
#include "chinese/number_reader.h"

namespace zuv::chinese {
namespace {

constexpr size_t kYearDigits = 4;
constexpr size_t kThousandsDigits = 3;
constexpr size_t kShortCardinalTag = 9;  // bytes: a [Ph_#] this short in a run is a number
constexpr int kMarkRowsWithAt = 7;       // "＠" is the last row of the symbol units

// A row of kGbUnitRows or kGbMarkRows: the written form in symbol-row characters, then its reading.
struct UnitRow {
  std::string_view written;
  std::string_view reading;
};

UnitRow RowAt(std::string_view rows, size_t& at) {
  const size_t end = std::min(rows.find(' ', at), rows.size());
  size_t split = at;
  while (split < end && IsSymbolRow(Byte(rows, split))) split += 2;
  const UnitRow row{rows.substr(at, split - at), rows.substr(split, end - split)};
  at = end + 1;
  return row;
}

// The row (from 1) whose unit starts the text at `at`, and its reading; 0 for none.
std::pair<int, std::string_view> FindUnit(std::string_view rows, std::string_view text, size_t at,
                                          bool ownWord) {
  int index = 0;
  for (size_t next = 0; next < rows.size();) {
    const UnitRow row = RowAt(rows, next);
    ++index;
    if (!StartsWithAt(text, at, row.written)) continue;
    if (ownWord && IsFullWidthLetter(text, at + row.written.size())) continue;  // 「ｍａ」
    return {index, row.reading};
  }
  return {0, {}};
}

bool IsDigitAt(std::string_view text, size_t at) { return IsFullWidthDigit(text, at); }

size_t DigitsFrom(std::string_view text, size_t at) {
  size_t count = 0;
  while (IsDigitAt(text, at + 2 * count)) ++count;
  return count;
}

// Whether the text written so far ends in a digit.
bool FollowsDigit(std::string_view out) {
  return out.size() >= 2 && IsDigitAt(out, out.size() - 2);
}

// The text without `space` at its end: where the rules allow one "　" run between two pieces.
std::string_view WithoutSpace(std::string_view text, std::string_view space) {
  return text.ends_with(space) ? text.substr(0, text.size() - space.size()) : text;
}

// A clock time's end, d：dd, ends the text.
bool EndsInTime(std::string_view text) {
  const size_t n = text.size();
  return n >= 8 && IsDigitAt(text, n - 2) && IsDigitAt(text, n - 4) &&
         text.substr(n - 6, 2) == kGbColon && IsDigitAt(text, n - 8);
}

class Rewriter {
 public:
  explicit Rewriter(std::string_view work) : in_(work) {}

  std::string Run() {
    while (at_ < in_.size()) {
      if (!(ProductName() || Year() || LetterThenDigit() || Unit() || MarkUnit() || Gmt() ||
            WebAddress() || Separator() || Ellipsis() || SlashBetweenWords() || DayRange() ||
            TimeRange() || LineNumber() || LeadingZeroMinutes())) {
        Copy();
      }
    }
    return std::move(out_);
  }

 private:
  size_t CharacterLength() const { return in_[at_] == kMark || at_ + 1 >= in_.size() ? 1 : 2; }

  void Copy() {
    const size_t length = CharacterLength();
    const bool digit = IsDigitAt(in_, at_);
    out_ += in_.substr(at_, length);
    if (splitting_ && digit) {
      out_.append(2, kMark);
    } else if (!digit && in_[at_] != kMark) {
      splitting_ = false;
    }
    at_ += length;
  }

  // 「B2B」 is read "B two B", and 「Iphone 5s」 "Iphone five s".
  bool ProductName() {
    if (in_[at_] != kMark || splitting_) return false;
    const std::string mark(1, kMark);
    const std::string twoB = mark + FullWidthText("BtwoB") + mark;
    const std::string twoC = mark + FullWidthText("BtwoC") + mark;
    const std::string phone = mark + FullWidthText("Iphone") + mark + std::string(kGbTwoNumeral) +
                              mark + FullWidthText("s") + mark;
    const std::pair<std::string, std::string> patterns[] = {
        {mark + FullWidthText("B2B") + mark, twoB},
        {mark + FullWidthText("B2C") + mark, twoC},
        {mark + FullWidthText("Iphone") + mark + mark + std::string(kGbSpace) + mark + mark +
             FullWidthText("5s") + mark,
         phone},
        {mark + FullWidthText("Iphone5s") + mark, phone}};
    for (const auto& [written, replacement] : patterns) {
      if (StartsWithAt(in_, at_, written)) {
        out_ += replacement;
        at_ += written.size();
        return true;
      }
    }
    return false;
  }

  // 「1998年」: four digits before 年 are read one by one.
  bool Year() {
    if (!IsDigitAt(in_, at_) || FollowsDigit(out_) || DigitsFrom(in_, at_) != kYearDigits) {
      return false;
    }
    const size_t after = at_ + 2 * kYearDigits;
    if (Byte(in_, after) != 0xFF || in_.compare(after + 1, 2, kGbYear) != 0) return false;
    out_.append(kGbNumberOpen).append(in_.substr(at_, 2 * kYearDigits)).append(kGbNumberClose);
    at_ = after + 1;
    return true;
  }

  // 「5kg」 and 「元/kg」: the unit's reading between marks, "／" before it becoming 每.
  bool Unit() {
    if (!IsFullWidthLetter(in_, at_)) return false;
    const bool afterSlash = AfterSlash();
    if (!afterSlash && !FollowsDigit(WithoutSpace(out_, kSpaceGap))) return false;
    const std::string_view reading = MeasureReading(in_, at_);
    if (reading.empty()) {
      if (!FollowsDigit(out_)) return false;
      out_.append(2, kMark);  // a letter after a digit stands apart
      Copy();
      return true;
    }
    WriteUnit(reading, afterSlash, FindUnitLength(kGbUnitRows, true));
    return true;
  }

  bool MarkUnit() {
    if (!IsDoubleByte(in_, at_) || !IsSymbolRow(Byte(in_, at_)) || IsDigitAt(in_, at_) ||
        IsFullWidthLetter(in_, at_)) {
      return false;
    }
    if (StartsWithAt(in_, at_, kGbAt)) {
      out_.append(1, kMark).append(kGbAtWord).append(1, kMark);
      at_ += 2;
      return true;
    }
    const std::string_view reading = MeasureMarkReading(in_, at_);
    if (reading.empty()) return false;
    WriteUnit(reading, AfterSlash(), FindUnitLength(kGbMarkRows, false));
    return true;
  }

  size_t FindUnitLength(std::string_view rows, bool ownWord) const {
    for (size_t next = 0; next < rows.size();) {
      const UnitRow row = RowAt(rows, next);
      if (StartsWithAt(in_, at_, row.written) &&
          !(ownWord && IsFullWidthLetter(in_, at_ + row.written.size()))) {
        return row.written.size();
      }
    }
    return 2;
  }

  // Whether the unit at the cursor follows "／" in the text read.
  bool AfterSlash() const { return at_ >= 2 && in_.compare(at_ - 2, 2, kGbSlash) == 0; }

  // The "／" before a unit is 每; what stands for it is replaced, so that 「元/kg」, whose slash
  // between words became "，　", gives 元, "，" and 每千克.
  void WriteUnit(std::string_view reading, bool afterSlash, size_t length) {
    if (afterSlash) {
      out_.resize(out_.size() - std::min(out_.size(), size_t{2}));
      out_.append(1, kMark).append(kGbPer);
    } else {
      out_.append(1, kMark);
    }
    out_.append(reading).append(1, kMark);
    at_ += length;
  }

  // 「GMT-8」: the sign after it is a minus.
  bool Gmt() {
    const std::string gmt = FullWidthText("GMT");
    if (!StartsWithAt(in_, at_, gmt)) return false;
    out_ += gmt;
    at_ += gmt.size();
    if (StartsWithAt(in_, at_, kGbMinus)) {
      out_.append(1, kMark).append(kGbSubtract).append(1, kMark);
      at_ += 2;
    }
    return true;
  }

  // 「http://a.cn」: each character on its own, the signs read out.
  bool WebAddress() {
    const std::string pair(2, kMark);
    const bool scheme = StartsWithAt(in_, at_, FullWidthText("HTTP://")) ||
                        StartsWithAt(in_, at_, FullWidthText("http://"));
    const bool www = (StartsWithAt(in_, at_, FullWidthText("www")) ||
                      StartsWithAt(in_, at_, FullWidthText("WWW"))) &&
                     StartsWithAt(in_, at_ + 6, pair) &&
                     (IsFullWidthLetter(in_, at_ + 8) || IsDigitAt(in_, at_ + 8));
    if (!scheme && !www) return false;
    const auto word = [&](std::string_view reading) {
      out_.append(1, kMark).append(reading).append(1, kMark);
    };
    while (at_ < in_.size()) {
      if (StartsWithAt(in_, at_, pair)) {
        out_ += pair;
        at_ += 2;
        continue;
      }
      if (!IsDoubleByte(in_, at_) || !IsSymbolRow(Byte(in_, at_))) break;
      const std::string_view c = in_.substr(at_, 2);
      if (c == kGbColon) {
        word(kGbColonWord);
      } else if (c == kGbSlash) {
        word(kGbSlashWord);
      } else if (c == kGbFullStopWide) {
        word(kGbPoint);
      } else {
        out_.append(c).append(pair);
      }
      at_ += 2;
    }
    return true;
  }

  // A double-byte character that is not a full-width digit, at `at` of `text`.
  static bool IsWordCharacter(std::string_view text, size_t at) {
    return IsDoubleByte(text, at) && !IsDigitAt(text, at);
  }

  // 「男/女」: a slash between words is a pause.
  bool SlashBetweenWords() {
    if (!StartsWithAt(in_, at_, kGbSlash)) return false;
    const bool before =
        out_.size() >= 3 && out_.back() == kMark && IsWordCharacter(out_, out_.size() - 3);
    const bool after = Byte(in_, at_ + 2) == 0xFF && IsWordCharacter(in_, at_ + 3);
    if (!before && !after) return false;
    out_ += kGbEllipsis;
    at_ += 2;
    return true;
  }

  // The offset after `space` at `at`, or `at`: where one "　" run may stand between two pieces.
  size_t PastSpace(size_t at, std::string_view space) const {
    return StartsWithAt(in_, at, space) ? at + space.size() : at;
  }

  // 「5日-8日」 reads 日至: the dash opens a run after 日 and a digit follows; one "　" run may
  // stand on either side of it (「5日 -8日」, 「5日- 8日」).
  bool DayRange() {
    if (in_[at_] != kMark || !StartsWithAt(in_, at_ + 1, kGbMinus)) return false;
    const size_t next = at_ + 3;
    if (!WithoutSpace(out_, kSpaceRun).ends_with(kGbDay) ||
        !IsDigitAt(in_, PastSpace(next, kSpaceGap))) {
      return false;
    }
    out_.append(kGbUntil).append(1, kMark);
    at_ = next;
    return true;
  }

  // 「8:00-9:00」: a dash between two clock times is 至; one "　" run may stand on either side.
  bool TimeRange() {
    if (!StartsWithAt(in_, at_, kGbMinus) || !EndsInTime(WithoutSpace(out_, kSpaceGap))) {
      return false;
    }
    const size_t next = PastSpace(at_ + 2, kSpaceGap);
    const size_t digits = DigitsFrom(in_, next);
    const bool timeAfter = (digits == 1 || digits == 2) &&
                           StartsWithAt(in_, next + 2 * digits, kGbColon) &&
                           IsDigitAt(in_, next + 2 * digits + 2);
    if (!timeAfter) return false;
    out_.append(1, kMark).append(kGbUntil).append(1, kMark);
    at_ += 2;
    return true;
  }

  // 「第5行」 reads 第五行: a lone digit between 第 and 行, or after 行.
  bool LineNumber() {
    const std::string_view before = WithoutSpace(out_, kSpaceRun);
    if (in_[at_] != kMark || !IsDigitAt(in_, at_ + 1) || Byte(in_, at_ + 3) != 0xFF) return false;
    const size_t after = PastSpace(at_ + 4, kSpaceRun);
    const bool between = before.ends_with(kGbOrdinal) && StartsWithAt(in_, after, kGbLine);
    if (!between && !before.ends_with(kGbLine)) return false;
    out_.resize(before.size());
    out_ += DigitReading(kGbDigits, DigitValue(in_, at_ + 1));
    at_ = between ? after : at_ + 4;
    return true;
  }

  // 「1,000,000」 and 「1,2345」 are one number: a "，" between a digit and three more is dropped,
  // whatever follows those three. The group before it must have at most three digits, since "，"
  // is also the Chinese comma: 「1200，3400」 and 「2013，2014」 stay two numbers.
  bool Separator() {
    if (!StartsWithAt(in_, at_, kGbComma) || !FollowsDigit(out_)) return false;
    if (DigitsFrom(in_, at_ + 2) >= kThousandsDigits && GroupBefore() <= kThousandsDigits) {
      at_ += 2;
      groupStart_ = out_.size();
      return true;
    }
    out_.append(2, kMark).append(kGbComma);
    at_ += 2;
    return true;
  }

  // The digits written since the number began or since its last dropped separator.
  size_t GroupBefore() const {
    size_t end = out_.size();
    while (end >= groupStart_ + 2 && IsDigitAt(out_, end - 2)) end -= 2;
    return (out_.size() - end) / 2;
  }

  bool Ellipsis() {
    if (!StartsWithAt(in_, at_, kGbFullStopWide) || !StartsWithAt(in_, at_ + 2, kGbFullStopWide)) {
      return false;
    }
    out_.append(kGbEllipsis);
    while (StartsWithAt(in_, at_, kGbFullStopWide)) at_ += 2;
    return true;
  }

  // 「3点05分」 reads 五分.
  bool LeadingZeroMinutes() {
    if (Byte(in_, at_) != 0xFF || in_.compare(at_ + 1, 2, FullWidth('0')) != 0) return false;
    if (!IsDigitAt(in_, at_ + 3) || Byte(in_, at_ + 5) != 0xFF ||
        in_.compare(at_ + 6, 2, kGbMinute) != 0) {
      return false;
    }
    out_.append(1, kMark).append(in_.substr(at_ + 3, 2));
    at_ += 5;
    return true;
  }

  // 「A380」: the letter, then each digit on its own; after ＲＭＢ the number stays whole.
  bool LetterThenDigit() {
    if (!IsFullWidthLetter(in_, at_) || !IsDigitAt(in_, at_ + 2)) return false;
    const bool currency =
        out_.ends_with(kGbRmb.substr(0, 4)) && StartsWithAt(in_, at_, kGbRmb.substr(4));
    out_.append(in_.substr(at_, 2)).append(2, kMark);
    at_ += 2;
    splitting_ = !currency;
    return true;
  }

  std::string_view in_;
  std::string out_;
  size_t at_ = 0;
  size_t groupStart_ = 0;  // where the digits after the last dropped separator begin in out_
  bool splitting_ = false;
};

struct TagKind {
  std::string_view open;
  std::string_view close;
};

constexpr TagKind kTagKinds[] = {{kGbPhoneOpen, kGbPhoneClose},
                                 {kGbDigitsOpen, kGbDigitsClose},
                                 {kGbNumberOpen, kGbNumberClose}};

std::string WithoutFillers(std::string_view content) {
  std::string digits;
  for (size_t at = 0; at < content.size();) {
    if (content[at] == kMark) {
      ++at;
    } else {
      digits += content.substr(at, 2);
      at += 2;
    }
  }
  return digits;
}

// The first pair of tags: an opening tag by kind, and the first closing tag after it.
bool FindPair(std::string_view text, size_t& open, size_t& openLength, size_t& close,
              size_t& closeLength, bool& telephone) {
  for (const TagKind& kind : kTagKinds) {
    open = text.find(kind.open);
    if (open == std::string_view::npos) continue;
    openLength = kind.open.size();
    telephone = &kind == &kTagKinds[0];
    for (const TagKind& closing : kTagKinds) {
      close = text.find(closing.close, open + openLength);
      if (close != std::string_view::npos) {
        closeLength = closing.close.size();
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string_view MeasureReading(std::string_view text, size_t at) {
  return FindUnit(kGbUnitRows, text, at, true).second;
}

std::string_view MeasureMarkReading(std::string_view text, size_t at) {
  return FindUnit(kGbMarkRows, text, at, false).second;
}

int MeasureIndex(std::string_view text) { return FindUnit(kGbUnitRows, text, 0, true).first; }

int MeasureMarkIndex(std::string_view text) {
  if (text.starts_with(kGbAt)) return kMarkRowsWithAt;
  return FindUnit(kGbMarkRows, text, 0, false).first;
}

void RewriteRuns(std::string& work) {
  work = Rewriter(work).Run();
  while (work.starts_with(std::string(2, kMark))) work.erase(0, 2);
}

void ExpandTags(std::string& work) {
  size_t open, openLength, close, closeLength;
  bool telephone;
  while (FindPair(work, open, openLength, close, closeLength, telephone)) {
    const std::string_view content =
        std::string_view(work).substr(open + openLength, close - open - openLength);
    const bool inRun = open > 0 && work[open - 1] == kMark;
    std::string reading;
    if (telephone && content.size() <= kShortCardinalTag && inRun) {
      reading = ReadCardinal(content);
    } else {
      reading = telephone ? ReadTelephoneDigits(WithoutFillers(content))
                          : ReadDigits(WithoutFillers(content));
    }
    size_t begin = open;
    if (inRun) {
      --begin;  // the reading joins the text before it
    } else if (open >= 2 && !IsFullWidthDigit(work, open - 2)) {
      reading.insert(0, 1, kMark);
    }
    size_t end = close + closeLength;
    if (Byte(work, end) == 0xFF) {
      ++end;
    } else if (IsDoubleByte(work, end) && IsSymbolRow(Byte(work, end))) {
      reading += kMark;
    }
    work.replace(begin, end - begin, reading);
  }
}

}  // namespace zuv::chinese
