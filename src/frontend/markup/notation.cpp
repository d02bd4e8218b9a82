#include "frontend/markup/notation.h"

#include "utilities/ascii.h"

namespace zuv {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kEnds = "\0;"sv;
constexpr std::string_view kWordEnds = "\0; \t\r\n[({</"sv;
constexpr std::string_view kTagEnds = "\0; \t\r\n[({<"sv;
constexpr std::string_view kCompoundTagEnds = "\0; \t\r\n"sv;

// The fields of a unit come in a fixed order, so each step reads its own if it is next. After a
// failure every step does nothing.
class NotationParser {
 public:
  NotationParser(std::string_view text, std::vector<CNotation>& units)
      : text_(text), units_(units) {}

  _eTypeResult Run() {
    while (ok()) {
      SkipBlanks();
      if (At(kEnds)) break;
      ReadUnit();
    }
    return result_;
  }

 private:
  void ReadUnit() {
    // Marks belong to a unit but do not make one.
    if (At("<")) return ReadMarks(nullptr);

    CNotation& unit = units_.emplace_back();
    if (const auto word = TakeUntil(kWordEnds); !word.empty()) unit.word = word;
    if (Take('/')) ReadTags(unit);
    // A compound takes the blanks after it, so the next unit may follow directly.
    if (unit.compound && !At("[({<")) return;
    ReadBracketed('[', "]\0"sv, unit.phonemes);
    ReadBracketed('(', ")\0;"sv, unit.parenthesized);
    ReadBracketed('{', "}\0;"sv, unit.phrasing);
    ReadMarks(&unit);
  }

  void ReadTags(CNotation& unit) {
    SkipBlanks();
    if (!Require(!At(kEnds))) return;
    if (At("\"")) return ReadCompound(unit);
    if (const auto tag = TakeUntil(kTagEnds); !tag.empty()) unit.partOfSpeech = tag;
  }

  // "text"/TAG, and more of them after a blank and '+'.
  void ReadCompound(CNotation& unit) {
    const size_t begin = position_;
    do {
      SkipBlanks();
      if (!Take('"')) result_ = kResultNotationUnexpectedByte;
      Require(!TakeUntil("\"\0;"sv).empty() && Take('"'));
      SkipBlanks();
      Require(Take('/'));
      SkipBlanks();
      Require(!At("/") && !TakeUntil(kCompoundTagEnds).empty());
      SkipBlanks();
    } while (Take('+'));
    if (ok()) unit.compound = TrimRight(text_.substr(begin, position_ - begin), kBlanks);
  }

  void ReadBracketed(char opening, std::string_view stops, std::optional<std::string>& field) {
    if (!Take(opening) || !Require(!At(kEnds))) return;
    const std::string_view inside = TakeUntil(stops);
    if (Require(Take(stops.front())) && !inside.empty()) field = inside;
  }

  // <digits,digits>, and the end of the unit. Only the presence of each number is recorded.
  void ReadMarks(CNotation* unit) {
    if (Take('<')) {
      if (ReadNumberBefore(',') && unit) unit->firstMark = 0;
      if (ReadNumberBefore('>') && unit) unit->secondMark = 0;
    }
    Require(At(kEnds) || At(kBlanks));
  }

  bool ReadNumberBefore(char closing) {
    SkipBlanks();
    Require(IsAsciiDigit(Peek()));
    while (IsAsciiDigit(Peek())) ++position_;
    SkipBlanks();
    return Require(Take(closing));
  }

  bool ok() const { return result_ == kResultOk; }
  char Peek() const { return ok() && position_ < text_.size() ? text_[position_] : '\0'; }
  bool At(std::string_view bytes) const { return Contains(bytes, Peek()); }

  bool Require(bool condition) {
    if (!condition && ok()) result_ = kResultNotationMalformed;
    return ok();
  }

  bool Take(char byte) {
    if (Peek() != byte) return false;
    ++position_;
    return true;
  }

  // `stops` must hold NUL.
  std::string_view TakeUntil(std::string_view stops) {
    const size_t begin = position_;
    while (!At(stops)) ++position_;
    return text_.substr(begin, position_ - begin);
  }

  void SkipBlanks() {
    while (At(kBlanks)) ++position_;
  }

  std::string_view text_;
  std::vector<CNotation>& units_;
  size_t position_ = 0;
  _eTypeResult result_ = kResultOk;
};

}  // namespace

void CNotation::Adopt(const CNotation& other) {
  const int first = firstMark, second = secondMark;
  *this = other;
  firstMark = other.secondMark == kNoMark ? first : other.secondMark;
  secondMark = other.secondMark == kNoMark ? second : other.secondMark;
}

_eTypeResult CPhonologicalNotation::Parse(std::string_view text) {
  units_.clear();
  return NotationParser(text, units_).Run();
}

}  // namespace zuv
