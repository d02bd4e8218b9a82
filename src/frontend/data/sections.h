// A language data file is a row of sections {tag, length, payload}, ended by the tag End. The tag
// alone tells which resource a section fills; sections with other tags are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frontend/data/cart.h"

namespace zuv {

// The size of each family of resources. Its tags follow the one named here.
inline constexpr size_t kFamilySize = 10;

enum class _eTypeLanguageData : uint32_t {
  PhonemeSet = 0x00000001,
  LabelSet = 0x00000002,
  PoSTagSet = 0x00000003,
  IPASet = 0x00000004,
  XSAMPASet = 0x00000005,
  PropertySet = 0x00000006,
  SentenceRewriter = 0x01000001,
  Automata = 0x01000100,  // family
  TokenAutomaton = 0x03000001,
  WordLexicon = 0x03000002,
  TokenPatterns = 0x03000003,
  CompressedTrie = 0x07000001,
  PoSDictionaries = 0x08000002,  // two
  End = 0x12345678,
  G2PRules = 0xab0000ff,
  CharacterReading = 0xab000100,
  WordLexicons = 0xab000200,    // family: list 2, asked with a word's text
  OriginLexicons = 0xab000220,  // family: list 1, asked with the input that a word came from
  Pronounceability = 0xab000300,
  Lexicon3 = 0xab000400,
  Carts = 0xab000401,  // thirty; see CartSectionOf
  CompactWordLexicons = 0xab100200,
  CompactOriginLexicons = 0xab100220,
  CompactLexicon3 = 0xab100400,
  PhraseBreakCrf = 0xc0000010,
  DecisionTrees = 0xd0000001,   // family
  CharacterTrees = 0xd0000101,  // family
  Utf16Trees = 0xd0000201,      // family
  NotationTrees = 0xd0000301,   // family
  SecondNotationTree = 0xd0000401,
  NotationLevelTrees = 0xd0000501,  // family
  TokenRewriteTrees = 0xd0000601,   // family
  WordNotationTrees = 0xd0000701,   // family
  AdditionalBinary = 0xe0000001,
};

constexpr _eTypeLanguageData operator+(_eTypeLanguageData first, size_t index) {
  return static_cast<_eTypeLanguageData>(static_cast<uint32_t>(first) + index);
}

// How far `tag` lies after `first`; huge if it lies before.
constexpr uint32_t operator-(_eTypeLanguageData tag, _eTypeLanguageData first) {
  return static_cast<uint32_t>(tag) - static_cast<uint32_t>(first);
}

struct CartSection {
  size_t slot;
  CCART::Kind kind;
  bool operator==(const CartSection&) const = default;
};

// Six tags serve slots 0 and 1; then each kind has a run of eight for the other slots.
constexpr std::optional<CartSection> CartSectionOf(_eTypeLanguageData tag) {
  using enum CCART::Kind;
  constexpr CartSection kFirst[] = {{0, G2P},  {0, FG2P},  {1, G2P},
                                    {1, FG2P}, {0, G2P_A}, {1, G2P_A}};
  constexpr CCART::Kind kRuns[] = {G2P, G2P_A, FG2P};
  constexpr size_t kRunLength = kFamilySize - 2;

  size_t index = tag - _eTypeLanguageData::Carts;
  if (index < std::size(kFirst)) return kFirst[index];
  index -= std::size(kFirst);
  if (index / kRunLength >= std::size(kRuns)) return std::nullopt;
  return CartSection{2 + index % kRunLength, kRuns[index / kRunLength]};
}

// `slot` must be below kFamilySize.
constexpr _eTypeLanguageData CartTag(size_t slot, CCART::Kind kind) {
  auto tag = _eTypeLanguageData::Carts;
  while (CartSectionOf(tag).value() != CartSection{slot, kind}) tag = tag + 1;
  return tag;
}

}  // namespace zuv
