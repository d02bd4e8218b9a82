#include "chinese/segmenter.h"

#include <algorithm>
#include <span>

#include "chinese/gb_text.h"
#include "chinese/readings.h"

namespace zuv::chinese {
namespace {

constexpr size_t kLongestWordCharacters = kLongestDictionaryWord / 2;

// A character outside marked runs, or a whole run.
struct Piece {
  std::string_view normalised;
  std::string_view source;
  int positions = 1;
  bool run = false;
};

// The content of the run whose opener is at `at`, up to the next 0x00 or 0xFF.
std::string_view RunContent(std::string_view text, size_t at) {
  const size_t begin = std::min(at + 1, text.size());
  const size_t end = text.find(kMark, begin);
  return text.substr(begin, (end == std::string_view::npos ? text.size() : end) - begin);
}

std::vector<Piece> Pieces(std::string_view normalised, std::string_view source) {
  std::vector<Piece> pieces;
  size_t n = 0;
  size_t s = 0;
  while (n < normalised.size()) {
    if (normalised[n] == kMark) {
      size_t close = n + 1;
      while (close < normalised.size() && normalised[close] != kMark) close += 2;
      if (close >= normalised.size()) {  // never closed: read as ordinary characters
        ++n;
        ++s;
        continue;
      }
      // The source text's matching run may be longer or shorter, and is passed over even when
      // the reading is empty: 「00」 before 年 reads as nothing.
      std::string_view written;
      if (Byte(source, s) == 0xFF) {
        written = RunContent(source, s);
        s += written.size() + 2;
      }
      if (close > n + 1) {
        const std::string_view content = normalised.substr(n + 1, close - n - 1);
        pieces.push_back({content, written, static_cast<int>(content.size() / 2), true});
      }
      n = close + 1;
      continue;
    }
    if (n + 1 >= normalised.size()) break;  // half a character ends the text
    pieces.push_back({normalised.substr(n, 2), source.substr(std::min(s, source.size()), 2)});
    n += 2;
    s += 2;
  }
  return pieces;
}

std::string Joined(std::span<const Piece> pieces, std::string_view Piece::*part) {
  std::string text;
  for (const Piece& piece : pieces) text += piece.*part;
  return text;
}

class Segmenter {
 public:
  explicit Segmenter(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {
    best_.assign(pieces_.size() + 1, 0);
    for (size_t end = 1; end <= pieces_.size(); ++end) best_[end] = Best(end);
  }

  // The words from the last to the first.
  Sentence Words() const {
    Sentence words;
    for (size_t end = pieces_.size(); end > 0;) {
      const size_t length = Choose(end);
      words.push_back(MakeWord(std::span(pieces_).subspan(end - length, length)));
      end -= length;
    }
    std::ranges::reverse(words);
    return words;
  }

 private:
  // The dictionary's letter of the ordinary characters [end - length, end), or 0.
  char Letter(size_t end, size_t length) const {
    const auto part = std::span(pieces_).subspan(end - length, length);
    if (std::ranges::any_of(part, &Piece::run)) return 0;
    return DictionaryLetter(Joined(part, &Piece::normalised));
  }

  int Best(size_t end) const {
    const Piece& last = pieces_[end - 1];
    if (last.run) return best_[end - 1] + last.positions;
    int best = best_[end - 1];
    for (size_t length = 1; length <= std::min(end, kLongestWordCharacters); ++length) {
      if (Letter(end, length)) best = std::max(best, best_[end - length] + int(length));
    }
    return best;
  }

  // The longest word ending at `end` that keeps the best coverage; a lone character otherwise.
  size_t Choose(size_t end) const {
    if (pieces_[end - 1].run) return 1;
    for (size_t length = std::min(end, kLongestWordCharacters); length > 1; --length) {
      if (Letter(end, length) && best_[end - length] + int(length) == best_[end]) return length;
    }
    return 1;
  }

  Word MakeWord(std::span<const Piece> part) const {
    Word word;
    word.normalised = Joined(part, &Piece::normalised);
    const char letter = DictionaryLetter(word.normalised);
    const bool known = letter != 0 || part[0].run;
    word.source = known ? Joined(part, &Piece::source) : word.normalised;
    if (letter == '+') {
      word.tag = "nx";
    } else if (letter != 0 && letter != '_') {
      word.tag = std::string(1, letter);
    }
    return word;
  }

  std::vector<Piece> pieces_;
  std::vector<int> best_;
};

}  // namespace

Sentence SegmentSentence(std::string_view normalised, std::string_view source) {
  return Segmenter(Pieces(normalised, source)).Words();
}

}  // namespace zuv::chinese
