// Groups the words of a sentence into phrases by their breaks, and puts the pauses between them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "frontend/utterance/utterance.h"

namespace zuv {

class BreakSet {
 public:
  constexpr BreakSet() = default;
  constexpr BreakSet(std::initializer_list<Break> breaks) {
    for (const Break code : breaks) bits_[Word(code)] |= Bit(code);
  }

  constexpr bool contains(Break code) const { return (bits_[Word(code)] & Bit(code)) != 0; }
  constexpr BreakSet operator~() const {
    BreakSet others = *this;
    for (uint64_t& bits : others.bits_) bits = ~bits;
    return others;
  }

 private:
  static constexpr size_t Word(Break code) { return static_cast<size_t>(code) / 64; }
  static constexpr uint64_t Bit(Break code) { return uint64_t{1} << static_cast<int>(code) % 64; }

  std::array<uint64_t, 4> bits_{};
};

inline constexpr BreakSet kAnyBreak = ~BreakSet{Break::None, Break::Undecided};

struct PhrasePolicy {
  BreakSet closesOn;              // the accentual phrase ends after such a word
  BreakSet pausesOn;              // a pause follows, whose id is the break's value
  BreakSet closesIntonationOn{};  // the intonation phrase ends too
};

inline constexpr PhrasePolicy kDefaultPhrasing{.closesOn = {Break::Short, Break::Long},
                                               .pausesOn = {Break::Short, Break::Long}};

// What most languages with their own break prediction use.
inline constexpr PhrasePolicy kPhraseAtEveryBreak{
    .closesOn = kAnyBreak, .pausesOn = {Break::Short, Break::Long, Break::Model}};

// For a language that decides each break while it builds, and so needs the phrase so far.
class PhraseBuilder {
 public:
  PhraseBuilder(CUtterance& utterance, const PhrasePolicy& policy)
      : utterance_(utterance), policy_(policy) {}

  // Puts the word into the open phrase, or into a new one.
  CAP& Add(CWord& word);
  // Acts on the break of the word just added. An undecided one becomes Break::None.
  void ApplyBreak(CWord& word);

 private:
  CUtterance& utterance_;
  PhrasePolicy policy_;
  CIP* intonationPhrase_ = nullptr;
  CAP* accentualPhrase_ = nullptr;
};

_eTypeResult BuildPhrases(CUtterance& utterance, const PhrasePolicy& policy);

}  // namespace zuv
