// The values that a full-context label is made of, and the two things in which the label dialects
// of the languages differ: how those values are adjusted, and how they are laid out.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace zuv {

// The customary names, which voices' questions are written against. Dialects count differently;
// LabelContext and WriteLinkedLabels each say how they fill them.
namespace field {
// clang-format off
enum Field : uint8_t {
  p1, p2, p3, p4, p5,  // names of the phone (p3) and of two neighbours on each side
  p6, p7,              // the phone's place in its syllable, forwards and backwards
  a1, a2, a3,          // previous syllable: stress, accent, phones
  b1, b2, b3,          // this syllable, likewise
  b4, b5, b6, b7,      // its place in the word and in the phrase
  b8, b9, b10, b11,    // stresses before and after it in the phrase, and accents
  b12, b13, b14, b15,  // distance to the previous and the next stress, and accent
  b16,                 // name of its nucleus
  c1, c2, c3,          // next syllable
  d1, d2,              // previous word: part of speech, syllables
  e1, e2, e3, e4,      // this word, likewise, and its place in the phrase
  e5, e6, e7, e8,      // content words before and after it, and the distance to them
  f1, f2,              // next word
  g1, g2,              // previous phrase: syllables, words
  h1, h2, h3, h4, h5,  // this phrase, likewise; its place in the sentence; its final tone
  i1, i2,              // next phrase
  j1, j2, j3,          // the sentence: syllables, words, phrases
  t1,                  // 1 in the last word of a question, else 0
  u1, u2,              // free for a dialect's own values
  kCount
};
// clang-format on
}  // namespace field

// A number, a name, or nothing where the field does not apply (printed as "x").
class LabelValue {
 public:
  constexpr LabelValue() = default;
  template <std::integral Number>
  constexpr LabelValue(Number number) : kind_(Kind::Number), number_(static_cast<int>(number)) {}
  // The name is not copied.
  constexpr LabelValue(std::string_view name) : kind_(Kind::Name), name_(name) {}
  constexpr LabelValue(const char* name) : LabelValue(std::string_view(name)) {}

  constexpr bool missing() const { return kind_ == Kind::Missing; }
  constexpr bool isNumber() const { return kind_ == Kind::Number; }
  constexpr int number() const { return number_; }           // 0 unless it is one
  constexpr std::string_view name() const { return name_; }  // empty unless it is one
  constexpr bool operator==(const LabelValue&) const = default;

  void AppendTo(std::string& label) const;

 private:
  enum class Kind : uint8_t { Missing, Number, Name };

  Kind kind_ = Kind::Missing;
  int number_ = 0;
  std::string_view name_;
};

using LabelFields = std::array<LabelValue, field::kCount>;

class FieldSet {
 public:
  constexpr FieldSet(std::initializer_list<field::Field> fields) {
    for (const field::Field one : fields) bits_ |= uint64_t{1} << one;
  }
  constexpr uint64_t bits() const { return bits_; }

 private:
  static_assert(field::kCount <= 64);
  uint64_t bits_ = 0;
};

// One row of a dialect's table: a number n in any of `fields` becomes n + add, kept between 0 and
// `most`, and a missing value becomes `ifMissing`. Names stay as they are.
struct FieldRule {
  FieldSet fields;
  int add = 0;
  int most = std::numeric_limits<int>::max();
  LabelValue ifMissing{};
};

void ApplyRules(std::span<const FieldRule> rules, LabelFields& fields);

// A tag such as "PREP-DET" stands for two words run together. Shows its first half to what comes
// before the word and its second half to what comes after (d1, e1, f1).
void SplitCompoundTags(LabelFields& fields);

// The text of a label with field names in braces: "{p2}-{p3}+{p4}/A:{a1}_0". A name that is no
// field does not compile.
class LabelLayout {
 public:
  consteval LabelLayout(const char* text) : text_(text) {
    for (size_t at = 0; (at = text_.find('{', at)) != std::string_view::npos;) ReadField(++at);
  }

  // Replaces `label`.
  void Print(const LabelFields& fields, std::string& label) const;

 private:
  // Reads the name at `at` and moves past its closing brace.
  constexpr field::Field ReadField(size_t& at) const {
    constexpr std::string_view kGroups = "pabcdefghijtu";
    using namespace field;
    constexpr int kFirst[] = {p1, a1, b1, c1, d1, e1, f1, g1, h1, i1, j1, t1, u1, kCount};
    const size_t group = kGroups.find(text_[at++]);
    int index = 0;
    for (; text_[at] != '}'; ++at) index = index * 10 + (text_[at] - '0');
    ++at;
    if (index < 1 || kFirst[group] + index > kFirst[group + 1]) NoSuchField();
    return static_cast<Field>(kFirst[group] + index - 1);
  }
  static void NoSuchField() {}  // not constexpr: reaching it stops the compiler

  std::string_view text_;
};

// All 53 customary fields.
inline constexpr LabelLayout kFullLayout =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_{a2}_{a3}"
    "/B:{b1}-{b2}-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}${b10}-{b11}!{b12}-{b13};{b14}-{b15}|{b16}"
    "/C:{c1}+{c2}+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}&{e5}+{e6}#{e7}+{e8}/F:{f1}_{f2}"
    "/G:{g1}_{g2}/H:{h1}={h2}@{h3}={h4}|{h5}/I:{i1}={i2}/J:{j1}+{j2}-{j3}";

}  // namespace zuv
