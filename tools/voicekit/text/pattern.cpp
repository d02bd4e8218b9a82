/*
 * Flattens patterns into one image of counts and tables that refer to each other by index.
 * WriteTokenPatterns sorts the patterns so that those of one phase and first token type lie
 * together, and ImageWriter relies on that to give each such group one entry. Each pattern's
 * types, conditions and instructions go into tables that store equal runs once, and texts go into
 * a shared pool of characters. Sizes that do not fit their fields throw.
 */
#include "voicekit/text/pattern.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "utilities/folding.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

template <typename Field>
Field Narrow(size_t value, const char* what) {
  // The cast must give the value back: 256 as a uint8_t becomes 0, so it throws.
  if (value != static_cast<Field>(value)) throw std::runtime_error(std::string("too many ") + what);
  return static_cast<Field>(value);
}

// Sorted, with those that overlap made one.
std::vector<Interval> Merged(std::vector<Interval> intervals) {
  std::ranges::sort(intervals);
  std::vector<Interval> merged;
  for (const Interval& next : intervals) {
    // Intervals that share a bound are joined, so 1-3 and 3-5 become 1-5, while 1-3 and 4-5 stay
    // apart.
    if (merged.empty() || next.low > merged.back().high) merged.push_back(next);
    merged.back().high = std::max(merged.back().high, next.high);
  }
  return merged;
}

// In search order, and without entries that another covers: those would mislead the search.
std::vector<TextList::Entry> Searchable(TextList list, bool anyCase) {
  const auto compare = [anyCase](std::string_view a, std::string_view b) {
    return anyCase ? CompareFolded(a, b) : a.compare(b);
  };
  if (list.match == TextMatch::Suffix) {
    // Reversed, a suffix is compared like a prefix. The texts stay reversed in the image.
    for (auto& entry : list.entries) std::ranges::reverse(entry.text);
  }
  std::ranges::sort(list.entries, [&](auto& a, auto& b) { return compare(a.text, b.text) < 0; });

  const auto endOf = [](const auto& entry) {
    return entry.upper.empty() ? entry.text : entry.upper;
  };
  std::vector<TextList::Entry> kept;
  for (const auto& entry : list.entries) {
    // For prefixes and suffixes only as much of the entry is compared as the kept text is long:
    // after "un", the prefix "under" is dropped, since "un" already matches whatever it would.
    const size_t size = kept.empty() || list.match == TextMatch::Whole ? entry.text.size()
                                                                       : kept.back().text.size();
    if (kept.empty() || compare(entry.text.substr(0, size), endOf(kept.back())) > 0) {
      kept.push_back(entry);
    } else if (list.match == TextMatch::Whole && compare(endOf(entry), endOf(kept.back())) > 0) {
      // Overlapping ranges of whole texts grow together: "a" to "f" and "d" to "k" become "a" to
      // "k".
      kept.back().upper = endOf(entry);
    }
  }
  return kept;
}

// A table in which equal runs of records are stored once.
template <typename Record>
class SharedRuns {
 public:
  uint32_t Add(const std::vector<Record>& run) {
    // An empty run has no place of its own; the count of 0 stored beside the index tells.
    if (run.empty()) return 0;
    // The run's bytes are the key, and the value is the number of its first record. Only whole
    // runs are matched, not parts of longer ones.
    const auto [known, isNew] =
        starts_.try_emplace(ByteWriter().table(run).take(), records_.size());
    if (isNew) records_.insert(records_.end(), run.begin(), run.end());
    return known->second;
  }
  const std::vector<Record>& records() const { return records_; }

 private:
  std::vector<Record> records_;
  std::map<Bytes, uint32_t> starts_;
};

class ImageWriter {
 public:
  void Add(const Pattern& pattern) {
    auto& entries = pattern.phase == PatternPhase::Tokens ? tokenEntries_ : wordEntries_;
    const uint16_t key = pattern.items.front().type;
    // Only the last entry is looked at, so patterns must arrive sorted or a type would get several
    // entries. Each pattern needs at least one item.
    if (entries.empty() || entries.back().key != key) {
      entries.push_back({static_cast<uint32_t>(patterns_.size()), 0, key});
    }
    entries.back().patternCount =
        Narrow<uint16_t>(entries.back().patternCount + 1u, "patterns that begin with one type");

    std::vector<uint16_t> types;
    std::vector<_TOKEN_CONDITION> conditions;
    for (const auto& [type, tests] : pattern.items) {
      types.push_back(type);
      // An item without tests gets a condition whose counts are all 0.
      conditions.push_back(tests ? ConditionOf(*tests) : _TOKEN_CONDITION{});
    }
    std::vector<PatternInstruction> instructions;
    for (auto [instruction, literal] : pattern.steps) {
      // The operand becomes the offset in the pool of a length byte and the text behind it: "abc"
      // is stored as 3, a, b, c.
      if (literal) instruction.operand = AddString(static_cast<char>(SizeOf(*literal)) + *literal);
      instructions.push_back(instruction);
    }
    patterns_.push_back({types_.Add(types), conditions_.Add(conditions),
                         instructions_.Add(instructions),
                         Narrow<uint8_t>(types.size(), "tokens in a pattern"),
                         Narrow<uint8_t>(instructions.size(), "outputs in a pattern"),
                         static_cast<uint8_t>(pattern.consumeCount), pattern.context});
  }

  Bytes Image() const {
    ByteWriter out;
    for (const size_t count :
         {tokenEntries_.size(), wordEntries_.size(), patterns_.size(), types_.records().size(),
          conditions_.records().size(), lengths_.records().size(), texts_.records().size(),
          foldedTexts_.records().size(), decimals_.records().size(),
          instructions_.records().size()}) {
      // Ten counts of 8 bytes and the 8 zeros below make a header of 88 bytes. The tables follow
      // in a different order from the counts, and the pool at the end has no count.
      out.u32(count).u32(0);
    }
    out.zeros(8).table(tokenEntries_).table(wordEntries_).table(patterns_);
    out.table(instructions_.records()).table(conditions_.records()).table(decimals_.records());
    out.table(foldedTexts_.records()).table(texts_.records()).table(lengths_.records());
    return out.table(types_.records()).table(pool_.records()).take();
  }

 private:
  static uint8_t SizeOf(std::string_view text) {
    return Narrow<uint8_t>(text.size(), "bytes in a text");
  }

  uint32_t AddString(std::string_view text) { return pool_.Add({text.begin(), text.end()}); }

  // Each bound ends in a zero byte: "10" and "20" take 6 bytes, and a missing upper bound takes
  // none.
  uint32_t AddBounds(const std::string& lower, const std::string& upper) {
    return AddString(lower + '\0' + (SizeOf(upper) ? upper + '\0' : ""));
  }

  // Written once per TokenTests object, told apart by address, so the patterns must stay alive
  // while the writer is in use.
  _TOKEN_CONDITION ConditionOf(const TokenTests& tests) {
    const auto [known, isNew] = written_.try_emplace(&tests);
    _TOKEN_CONDITION& condition = known->second;
    if (!isNew) return condition;
    const auto store = [](auto& table, const auto& run, uint32_t& first, uint16_t& count) {
      first = table.Add(run);
      count = Narrow<uint16_t>(run.size(), "texts in a test");
    };
    store(lengths_, LengthsOf(tests.lengths), condition.firstLength, condition.lengthCount);
    store(texts_, TextsOf(tests.exact, false), condition.firstText, condition.textCount);
    store(foldedTexts_, TextsOf(tests.anyCase, true), condition.firstFoldedText,
          condition.foldedTextCount);
    store(decimals_, DecimalsOf(tests.values), condition.firstDecimal, condition.decimalCount);
    return condition;
  }

  static std::vector<_TOKEN_CONDITION_LENGTH> LengthsOf(const std::vector<Interval>& lengths) {
    std::vector<_TOKEN_CONDITION_LENGTH> run;
    for (const auto [low, high] : Merged(lengths)) {
      // An open or large upper bound becomes 255, while a lower bound above 255 throws.
      run.push_back({Narrow<uint8_t>(low, "bytes in a length"),
                     static_cast<uint8_t>(std::min<uint64_t>(high, UINT8_MAX))});
    }
    return run;
  }

  std::vector<_TOKEN_CONDITION_TEXT> TextsOf(const TextList& list, bool anyCase) {
    std::vector<_TOKEN_CONDITION_TEXT> run;
    for (const auto& [text, upper] : Searchable(list, anyCase)) {
      run.push_back({AddBounds(text, upper), SizeOf(text), !upper.empty(), list.match, 0});
    }
    return run;
  }

  // A list holds only values, only ranges or one lower bound, so a mixed one becomes ranges.
  std::vector<_TOKEN_CONDITION_DECIMAL_TEXT> DecimalsOf(const std::vector<Interval>& values) {
    const std::vector<Interval> merged = Merged(values);
    // An open interval counts as a lower bound only if it is alone after merging.
    const bool atLeast = merged.size() == 1 && merged[0].high == Interval::kOpen;
    const bool ranges =
        !atLeast && std::ranges::any_of(merged, [](auto v) { return v.low < v.high; });
    std::vector<_TOKEN_CONDITION_DECIMAL_TEXT> run;
    for (const auto [low, high] : merged) {
      const std::string lower = std::to_string(low);
      // As ranges, 5 and 10-20 become "5" to "5" and "10" to "20". An open end beside other
      // intervals becomes 255 nines, the longest number that a size byte allows.
      const std::string upper = !ranges                   ? ""
                                : high == Interval::kOpen ? std::string(UINT8_MAX, '9')
                                                          : std::to_string(high);
      run.push_back({AddBounds(lower, upper), SizeOf(lower), SizeOf(upper), atLeast, 0});
    }
    return run;
  }

  std::vector<_TOKEN_PATTERN_ENTRY> tokenEntries_, wordEntries_;
  std::vector<_TOKEN_PATTERN> patterns_;
  SharedRuns<PatternInstruction> instructions_;
  SharedRuns<_TOKEN_CONDITION> conditions_;
  SharedRuns<_TOKEN_CONDITION_DECIMAL_TEXT> decimals_;
  SharedRuns<_TOKEN_CONDITION_TEXT> foldedTexts_, texts_;
  SharedRuns<_TOKEN_CONDITION_LENGTH> lengths_;
  SharedRuns<uint16_t> types_;
  SharedRuns<char> pool_;
  std::map<const TokenTests*, _TOKEN_CONDITION> written_;
};

}  // namespace

Bytes WriteTokenPatterns(std::vector<Pattern> patterns) {
  // Higher contexts come first, so context 0, which sections without a named context get, is last
  // in its group. The sort is stable, so patterns that tie keep their source order.
  std::ranges::stable_sort(patterns, {}, [](const Pattern& pattern) {
    return std::tuple(pattern.phase, pattern.items.front().type, -pattern.context);
  });
  ImageWriter writer;
  for (const Pattern& pattern : patterns) writer.Add(pattern);
  return writer.Image();
}

}  // namespace zuv::voicekit
