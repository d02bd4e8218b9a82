#include "frontend/pipeline/phonetic_alphabets.h"

#include "frontend/data/language_data.h"

namespace zuv {
namespace {

// A stress mark's symbol stands for one of these. A vowel's lists its variants, and the one with
// the bits of the mark before it is meant.
constexpr PhonemeId kPrimaryMark = 0x100;
constexpr PhonemeId kSecondaryMark = 0x200;
constexpr PhonemeId kMarkBits = 0xF00;
constexpr PhonemeId kDependsOnMark = 0x8000;

bool IsMark(PhonemeId value) { return value == kPrimaryMark || value == kSecondaryMark; }

struct Symbol {
  PhonemeId value;
  size_t size;
};

std::optional<PhonemeId> FittingValue(const Table<PhonemeId>& values, PhonemeId mark) {
  for (const PhonemeId value : values) {
    if (!(value & kDependsOnMark) || (value & kMarkBits) == mark) return value;
  }
  return std::nullopt;
}

// A mark, or else the longest symbol with a fitting value, at the start of `text`.
std::optional<Symbol> ReadSymbol(const CXSAMPASet& set, std::string_view text, PhonemeId mark) {
  std::optional<Symbol> longest;
  for (size_t i = 0; i < set.size(); ++i) {
    const std::string_view symbol = set.SymbolAt(i);
    if (symbol.empty() || !text.starts_with(symbol)) continue;
    const std::optional<PhonemeId> value = FittingValue(set.PhonemesAt(i), mark);
    if (value && IsMark(*value)) return Symbol{*value, 1};
    if (value && (!longest || symbol.size() > longest->size)) longest = {*value, symbol.size()};
  }
  return longest;
}

std::string Convert(std::string_view text, const CXSAMPASet& set, const CPhonemeSet& phonemes) {
  std::string names;
  PhonemeId mark = 0;
  while (!text.empty()) {
    const auto symbol = text.front() == ' ' ? std::nullopt : ReadSymbol(set, text, mark);
    text.remove_prefix(symbol ? symbol->size : 1);
    if (!symbol) continue;
    if (IsMark(symbol->value)) {
      mark = symbol->value;
      continue;
    }
    if (symbol->value & kDependsOnMark) mark = 0;
    if (const auto name = phonemes.NameOf(symbol->value)) names.append(*name).append(" ");
  }
  return names;
}

}  // namespace

std::optional<std::string> ToPhonemeNames(const SsmlPhonemes& phonemes, const CLanguageData& data) {
  const bool isIpa = phonemes.alphabet == _eTypePhonemeAlphabet::Ipa;
  if (!isIpa && phonemes.alphabet != _eTypePhonemeAlphabet::XSampa) {
    return std::string(phonemes.text);
  }
  const CXSAMPASet& set = isIpa ? data.ipaSet() : data.xsampaSet();
  if (!set.loaded()) return std::nullopt;
  return Convert(phonemes.text, set, data.phonemeSet());
}

}  // namespace zuv
