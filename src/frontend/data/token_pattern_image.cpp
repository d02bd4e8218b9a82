/*
 * Lays typed tables over the bytes of a stored pattern section and checks them once, so that later
 * reads need no checks. Parse reads the counts, takes the tables in their stored order and gives
 * up the whole image if an IsSound test fails; only then does BuildIndex follow the stored
 * indices. Patterns reach their types, conditions and instructions by first index and count, while
 * conditions and literal instructions lead to strings in one pool at the end.
 */
#include "frontend/data/token_pattern_image.h"

#include <algorithm>

#include "utilities/ascii.h"

namespace zuv {
namespace {

// The tables are read as arrays of these structs, so a change of size would shift every record
// after the first.
static_assert(sizeof(_TOKEN_PATTERN_ENTRY) == 8 && sizeof(_TOKEN_PATTERN) == 16 &&
              sizeof(_TOKEN_CONDITION) == 24 && sizeof(_TOKEN_CONDITION_TEXT) == 8 &&
              sizeof(_TOKEN_CONDITION_DECIMAL_TEXT) == 8 && sizeof(PatternInstruction) == 12);

// Ten counts of eight bytes make 80, and the tables start eight bytes after those.
constexpr size_t kHeaderSize = 88;
// The most that a one-byte length can state. The upper bound of a text range has no stored length
// and is held to the same limit.
constexpr size_t kLongestString = 255;

// clang-format off
constexpr const char* kContextNames[] = {
    "O", "SSML.CARDINAL", "SSML.ORDINAL", "SSML.DIGITS", "SSML.SPELL-OUT", "SSML.FRACTION",
    "SSML.TIME", "SSML.DATE.D", "SSML.DATE.DM", "SSML.DATE.DMY", "SSML.DATE.M", "SSML.DATE.MD",
    "SSML.DATE.MDY", "SSML.DATE.MY", "SSML.DATE.Y", "SSML.DATE.YM", "SSML.DATE.YMD"};
// clang-format on

// The first index of an empty run is never used, so it may be anything.
template <typename T>
bool Fits(const Table<T>& table, uint64_t first, uint64_t count) {
  // The sum is made in 64 bits: first 0xffffffff with count 2 gives 0x100000001 and is refused,
  // where 32 bits would give 1.
  return count == 0 || first + count <= table.size();
}

bool HasLiteral(PatternOpcode opcode) {
  return opcode <= PatternOpcode::WordPhonemeLiteral || opcode == PatternOpcode::TokenLiteral;
}

}  // namespace

std::optional<TokenPatternImage> TokenPatternImage::Parse(ByteSpan payload) {
  ByteReader in(payload);
  const auto count = [&in] {
    const uint32_t value = in.u32();
    in.skip(4);
    return value;
  };
  // Declarators are evaluated from left to right, so this is the order of the counts in the
  // header. It is not the order of the tables below.
  const uint32_t tokenEntries = count(), wordEntries = count(), patterns = count(), types = count(),
                 conditions = count(), lengths = count(), texts = count(), foldedTexts = count(),
                 decimals = count(), instructions = count();
  in.seek(kHeaderSize);

  TokenPatternImage image;
  // Each table starts where the one before it ended, so these lines must keep the stored order.
  // What is left over is the pool.
  image.tokenEntries_ = in.table<_TOKEN_PATTERN_ENTRY>(tokenEntries);
  image.wordEntries_ = in.table<_TOKEN_PATTERN_ENTRY>(wordEntries);
  image.patterns_ = in.table<_TOKEN_PATTERN>(patterns);
  image.instructions_ = in.table<PatternInstruction>(instructions);
  image.conditions_ = in.table<_TOKEN_CONDITION>(conditions);
  image.decimals_ = in.table<_TOKEN_CONDITION_DECIMAL_TEXT>(decimals);
  image.foldedTexts_ = in.table<_TOKEN_CONDITION_TEXT>(foldedTexts);
  image.texts_ = in.table<_TOKEN_CONDITION_TEXT>(texts);
  image.lengths_ = in.table<_TOKEN_CONDITION_LENGTH>(lengths);
  image.types_ = in.table<uint16_t>(types);
  image.pool_ = AsText(in.rest());
  if (!in.ok() || !image.IsSound()) return std::nullopt;
  image.BuildIndex();
  return image;
}

bool TokenPatternImage::IsSound() const {
  const auto allSound = [this](const auto& table) {
    return std::ranges::all_of(table, [this](const auto& record) { return this->IsSound(record); });
  };
  const auto entryFits = [this](const _TOKEN_PATTERN_ENTRY& entry) {
    return Fits(patterns_, entry.firstPattern, entry.patternCount);
  };
  // The lengths and types are not walked, since their records hold no index or offset.
  return std::ranges::all_of(tokenEntries_, entryFits) &&
         std::ranges::all_of(wordEntries_, entryFits) && allSound(patterns_) &&
         allSound(instructions_) && allSound(conditions_) && allSound(decimals_) &&
         allSound(foldedTexts_) && allSound(texts_);
}

bool TokenPatternImage::IsSound(const _TOKEN_PATTERN& pattern) const {
  return Fits(types_, pattern.firstType, pattern.matchCount) &&
         Fits(conditions_, pattern.firstCondition, pattern.matchCount) &&
         Fits(instructions_, pattern.firstInstruction, pattern.instructionCount) &&
         pattern.consumeCount <= pattern.matchCount &&
         std::ranges::all_of(instructions(pattern), [&](const PatternInstruction& instruction) {
           // With matchCount 2 a source may be 0 or 1. With matchCount 0, a single instruction
           // makes the pattern unsound.
           return instruction.source < pattern.matchCount;
         });
}

bool TokenPatternImage::IsSound(const _TOKEN_CONDITION& condition) const {
  return Fits(lengths_, condition.firstLength, condition.lengthCount) &&
         Fits(texts_, condition.firstText, condition.textCount) &&
         Fits(foldedTexts_, condition.firstFoldedText, condition.foldedTextCount) &&
         Fits(decimals_, condition.firstDecimal, condition.decimalCount);
}

bool TokenPatternImage::IsSound(const _TOKEN_CONDITION_TEXT& entry) const {
  if (!HoldsString(entry.offset, entry.length)) return false;
  // With offset 10 and length 3 the NUL is at 13 and the upper bound starts at 14. HoldsString has
  // shown that 13 is inside the pool, so substr cannot throw even if 14 is its end.
  const size_t upper = size_t{entry.offset} + entry.length + 1;
  // bounds() reads the upper bound up to its NUL, so without one here it could run past the pool.
  return !entry.isRange || Contains(pool_.substr(upper, kLongestString + 1), '\0');
}

bool TokenPatternImage::IsSound(const _TOKEN_CONDITION_DECIMAL_TEXT& entry) const {
  return HoldsString(entry.offset, entry.length) &&
         (entry.upperLength == 0 ||
          HoldsString(uint64_t{entry.offset} + entry.length + 1, entry.upperLength));
}

bool TokenPatternImage::IsSound(const PatternInstruction& instruction) const {
  const size_t offset = instruction.operand;
  // A literal is a length byte and then its text. With offset 4 and length 3 the text fills 5 to
  // 7, so the pool needs at least 8 bytes. The cast keeps lengths above 127 from turning negative
  // where char is signed.
  return !HasLiteral(instruction.opcode) ||
         (offset < pool_.size() && offset + static_cast<uint8_t>(pool_[offset]) < pool_.size());
}

bool TokenPatternImage::HoldsString(uint64_t offset, size_t length) const {
  return offset + length < pool_.size() && pool_[offset + length] == '\0';
}

void TokenPatternImage::BuildIndex() {
  index_.Reserve(patterns_.size());
  for (size_t index = 0; index < patterns_.size(); ++index) {
    const uint8_t matchCount = patterns_[index].matchCount;
    longestPattern_ = std::max<size_t>(longestPattern_, matchCount);
    // IndexEntries passes over patterns that test no type, so they are added here.
    if (matchCount == 0) index_.AddEmpty(static_cast<uint32_t>(index));
  }
  IndexEntries(PatternPhase::Tokens);
  IndexEntries(PatternPhase::Words);
}

// A pattern can hold only under the first type that it tests, and a search finds one entry for
// each type.
void TokenPatternImage::IndexEntries(PatternPhase phase) {
  const auto& entries = phase == PatternPhase::Tokens ? tokenEntries_ : wordEntries_;
  for (size_t entryIndex = 0; entryIndex < entries.size(); ++entryIndex) {
    const _TOKEN_PATTERN_ENTRY entry = entries[entryIndex];
    // Where entries share a key, the search finds the first, so the others are left out of the
    // index too.
    if (SearchEntry(entries, entry.key) != entryIndex) continue;
    // Runs from the last pattern to the first. With firstPattern 5 and patternCount 3 it visits 7,
    // 6 and 5. Comparing before the decrement lets it end correctly when firstPattern is 0.
    for (size_t index = size_t{entry.firstPattern} + entry.patternCount;
         index-- > entry.firstPattern;) {
      const _TOKEN_PATTERN pattern = patterns_[index];
      const Table<uint16_t> tested = types(pattern);
      if (tested.empty() || tested[0] != entry.key) continue;
      index_.Add(phase == PatternPhase::Words, pattern.context, tested,
                 static_cast<uint32_t>(index));
    }
  }
}

const char* TokenPatternImage::GetContext(uint8_t id) {
  return id < std::size(kContextNames) ? kContextNames[id] : nullptr;
}

uint8_t TokenPatternImage::GetContextID(std::string_view name) {
  for (uint8_t id = 0; id < std::size(kContextNames); ++id) {
    if (EqualsIgnoringAsciiCase(name, kContextNames[id])) return id;
  }
  // This is also the id of "O", so a caller cannot tell that name from an unknown one.
  return 0;
}

std::optional<size_t> TokenPatternImage::SearchEntry(const Table<_TOKEN_PATTERN_ENTRY>& entries,
                                                     uint16_t type) {
  // Needs the entries sorted by key. Among keys 2, 5 and 9, type 5 gives index 1; type 6 stops at
  // 9, which differs, and gives nothing.
  const size_t index = entries.partitionPoint([type](auto entry) { return entry.key < type; });
  if (index == entries.size() || entries[index].key != type) return std::nullopt;
  return index;
}

std::optional<_TOKEN_PATTERN_ENTRY> TokenPatternImage::SearchTokenPatternEntry(
    PatternPhase phase, uint16_t type) const {
  const auto& entries = phase == PatternPhase::Tokens ? tokenEntries_ : wordEntries_;
  const auto index = SearchEntry(entries, type);
  return index ? std::optional(entries[*index]) : std::nullopt;
}

std::string_view TokenPatternImage::literal(const PatternInstruction& instruction) const {
  // Only for opcodes that HasLiteral accepts: for the others the operand was not checked as an
  // offset.
  const size_t offset = instruction.operand;
  return pool_.substr(offset + 1, static_cast<uint8_t>(pool_[offset]));
}

}  // namespace zuv
