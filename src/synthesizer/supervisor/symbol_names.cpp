#include "synthesizer/supervisor/symbol_names.h"

#include <algorithm>
#include <array>
#include <span>

#include "utilities/utf8.h"

namespace zuv {
namespace {

// The columns of the two tables, in the order of tools/tables/symbol_names.py.
constexpr TextLocale kEmojiColumns[] = {
    {"en", ""},   {"ar", ""},   {"bg", ""},   {"ca", ""}, {"cs", ""}, {"da", ""}, {"de", ""},
    {"el", ""},   {"es", ""},   {"fi", ""},   {"fr", ""}, {"he", ""}, {"hi", ""}, {"hr", ""},
    {"hu", ""},   {"id", ""},   {"it", ""},   {"ja", ""}, {"ko", ""}, {"nb", ""}, {"nl", ""},
    {"pl", ""},   {"pt", ""},   {"ro", ""},   {"ru", ""}, {"sk", ""}, {"sl", ""}, {"sr", ""},
    {"sv", ""},   {"th", ""},   {"tr", ""},   {"uk", ""}, {"vi", ""}, {"zh", ""}, {"zh", "HK"},
    {"zh", "TW"}, {"pt", "BR"}, {"es", "MX"}, {"ms", ""}};
constexpr std::string_view kOperatorColumns[] = {
    "en", "ar", "bg", "ca", "cs", "da", "de", "el", "es", "fi", "fr", "he",
    "hi", "hr", "hu", "id", "it", "ja", "ko", "nb", "nl", "pl", "pt", "ro",
    "ru", "sk", "sl", "sr", "sv", "th", "tl", "tr", "uk", "vi", "zh"};

// A code point, or with the high bit set a flag or a sequence.
using EmojiKey = uint32_t;
constexpr EmojiKey kFlagKeys = 0x80000000;

// Offsets into kNamePool.
using EmojiRow = uint32_t[std::size(kEmojiColumns)];
using OperatorRow = uint32_t[std::size(kOperatorColumns)];

using Sequence = std::array<char32_t, 15>;  // padded with zeros

struct SequenceRow {
  Sequence codePoints;
  EmojiKey key;
};

// kEmojiKeys and kEmojiRows side by side, kSequences, kSquareRootRow and kNamePool.
#include "symbol_names.inc"

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kEmojiStyle = 0xFE0F;
constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kRegionalIndicatorA = 0x1F1E6;
constexpr size_t kMostTags = 6;

constexpr bool isSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
constexpr bool IsTag(char32_t c) { return c >= 0xE0061 && c <= 0xE007F; }
constexpr bool IsRegionalIndicator(char32_t c) { return c - kRegionalIndicatorA < 26; }
constexpr EmojiKey LetterOf(char32_t indicator) { return indicator - kRegionalIndicatorA + 'A'; }

// Hebrew and Indonesian each have an older code too.
std::string_view CurrentCode(std::string_view language) {
  return language == "iw" ? "he" : language == "in" ? "id" : language;
}

std::string_view NameIn(std::span<const uint32_t> row, size_t column) {
  return kNamePool + (row[column] != 0 ? row[column] : row[0]);
}

// Empty if the key has no row.
std::string_view EmojiName(EmojiKey key, size_t column) {
  const EmojiKey* found = std::ranges::lower_bound(kEmojiKeys, key);
  if (found == std::end(kEmojiKeys) || *found != key) return {};
  return NameIn(kEmojiRows[found - kEmojiKeys], column);
}

// Gathers the characters at the start of a text into a sequence.
class SequenceReader {
 public:
  explicit SequenceReader(std::string_view text) : text_(text) {}

  size_t offset() const { return offset_; }
  size_t count() const { return count_; }
  char32_t next() const { return DecodeUtf8(text_, offset_).codePoint; }
  bool hasRoomFor(size_t more) const { return count_ + more <= sequence_.size(); }

  char32_t skip() {
    const Utf8Char character = DecodeUtf8(text_, offset_);
    offset_ += character.size;
    return character.codePoint;
  }
  char32_t take() { return sequence_[count_++] = skip(); }

  std::optional<EmojiKey> key() const {
    const SequenceRow* row =
        std::ranges::lower_bound(kSequences, sequence_, {}, &SequenceRow::codePoints);
    if (row == std::end(kSequences) || row->codePoints != sequence_) return std::nullopt;
    return row->key;
  }

 private:
  std::string_view text_;
  size_t offset_ = 0;
  Sequence sequence_{};
  size_t count_ = 0;
};

struct Emoji {
  EmojiKey key;
  size_t size;
  char32_t skinTone = 0;
};

// The sequence that `in` has read, or `otherwise` if it is not a known one.
Emoji KnownSequence(const SequenceReader& in, const Emoji& otherwise) {
  const auto key = in.key();
  return key ? Emoji{*key, in.offset(), otherwise.skinTone} : otherwise;
}

// What would be the emoji at the start of `text`, if its key has a name.
Emoji ReadEmoji(std::string_view text) {
  SequenceReader in(text);
  const char32_t first = in.take();
  const Emoji alone{first, in.offset()};

  SequenceReader toned = in;
  const char32_t skinTone = isSkinTone(toned.next()) ? toned.skip() : 0;
  if (toned.next() == kEmojiStyle || toned.next() == kJoiner) {
    if (toned.next() == kEmojiStyle) toned.take();
    const Emoji unjoined{first, toned.offset(), skinTone};
    while (toned.next() == kJoiner && toned.hasRoomFor(3)) {
      toned.take();
      toned.take();
      if (toned.next() == kEmojiStyle) toned.take();
    }
    return KnownSequence(toned, unjoined);
  }
  if (IsRegionalIndicator(first) && IsRegionalIndicator(toned.next())) {
    const EmojiKey flag = kFlagKeys | LetterOf(first) << 8 | LetterOf(toned.skip());
    return {flag, toned.offset(), skinTone};
  }
  // A skin tone that nothing joins is left in the text and named in its turn.
  if (first != kBlackFlag) return alone;
  while (IsTag(in.next()) && in.count() <= kMostTags) in.take();
  return KnownSequence(in, alone);
}

size_t EmojiColumn(TextLocale locale) {
  locale.language = CurrentCode(locale.language);
  if (locale.language == "es" && locale.country == "US") locale.country = "MX";
  size_t found = 0;
  for (size_t i = 0; i < std::size(kEmojiColumns); ++i) {
    // A country's own column comes after that of its language.
    const auto [language, country] = kEmojiColumns[i];
    if (language == locale.language && (country.empty() || country == locale.country)) found = i;
  }
  return found;
}

}  // namespace

EmojiNames::EmojiNames(const TextLocale& locale) : column_(EmojiColumn(locale)) {}

std::optional<EmojiMatch> EmojiNames::Match(std::string_view text) const {
  if (DecodeUtf8(text).codePoint < kEmojiKeys[0]) return std::nullopt;
  const Emoji emoji = ReadEmoji(text);
  const std::string_view name = EmojiName(emoji.key, column_);
  if (name.empty()) return std::nullopt;
  return EmojiMatch{name, EmojiName(emoji.skinTone, column_), emoji.size};
}

std::string_view SquareRootName(std::string_view language) {
  const auto* column = std::ranges::find(kOperatorColumns, CurrentCode(language));
  return NameIn(kSquareRootRow,
                column == std::end(kOperatorColumns) ? 0 : column - kOperatorColumns);
}

}  // namespace zuv
