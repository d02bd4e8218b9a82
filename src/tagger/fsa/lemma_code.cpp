#include "tagger/fsa/lemma_code.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace zuv {
namespace {

constexpr size_t kZero = 'A';
constexpr size_t kLargestCount = UINT8_MAX - kZero;

char CountByte(size_t count) {
  if (count > kLargestCount) throw std::out_of_range("the lemma is too unlike its word");
  return static_cast<char>(kZero + count);
}

// A byte below kZero gives a count that is larger than any word.
size_t CountOf(char byte) { return static_cast<uint8_t>(byte) - kZero; }

}  // namespace

std::string KLEndEncode(std::string_view word, std::string_view lemma) {
  size_t front = 0;
  size_t kept = 0;
  for (size_t start = 0; start + kept < word.size(); ++start) {
    const size_t common = std::ranges::mismatch(lemma, word.substr(start)).in1 - lemma.begin();
    if (common > kept) {
      front = start;
      kept = common;
    }
  }
  return std::string{CountByte(front), CountByte(word.size() - front - kept)}.append(
      lemma.substr(kept));
}

bool IsLemmaCode(std::string_view word, std::string_view code) {
  return code.size() >= 2 && CountOf(code[0]) <= word.size();
}

std::string KLEndDecode(std::string_view word, std::string_view code) {
  if (!IsLemmaCode(word, code)) throw std::out_of_range("the lemma code does not fit its word");
  word.remove_prefix(CountOf(code[0]));
  if (CountOf(code[1]) <= word.size()) word.remove_suffix(CountOf(code[1]));
  return std::string(word).append(code.substr(2));
}

}  // namespace zuv
