/*
 * Compiles rules that rewrite runs of 16-bit codes into tables linked by indexes and offsets.
 * AddRule files each line as a candidate under its set and its pattern, where candidates keep the
 * order of their lines. CompileJamoRules then flattens the nested maps into units for sets,
 * patterns and candidates, in that order, with a pool of codes and texts behind them. Offsets
 * count from the first unit, not from the number in front of it.
 */
#include "voicekit/language/jamo_rules.h"

#include <map>
#include <string>

#include "frontend/data/g2p_rules.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

constexpr char16_t kWordBlank = u' ';
constexpr char16_t kWordPause = 4;

struct Candidate {
  std::string tags{};
  std::u16string output;
  uint16_t action;
};

// Sets by name, and in each its patterns in the order of their code units' bytes.
struct KeyOrder {
  bool operator()(const std::u16string& a, const std::u16string& b) const {
    // The bytes are compared as they lie in memory, not as 16-bit values: on a little-endian
    // machine 0x0100 comes before 0x0001.
    const std::string_view x(reinterpret_cast<const char*>(a.data()), a.size() * 2);
    const std::string_view y(reinterpret_cast<const char*>(b.data()), b.size() * 2);
    return x < y;
  }
};
using Patterns = std::map<std::u16string, std::vector<Candidate>, KeyOrder>;
using RuleSets = std::map<std::string, Patterns>;

std::u16string ReadCodes(std::string_view text, std::string_view line) {
  // Only a hyphen that stands alone means no codes; within a longer text it is a code like others.
  if (text == "-") return {};
  std::u16string codes;
  for (const char c : text) {
    // Each byte becomes one code, so a letter of several UTF-8 bytes would fall apart.
    if (static_cast<unsigned char>(c) >= 0x80) Fail("letter codes are ASCII", line);
    codes += c == '~' ? kWordBlank : c == '^' ? kWordPause : static_cast<char16_t>(c);
  }
  return codes;
}

std::string ReadTags(std::span<const std::string_view> names, size_t count, const Symbols& symbols,
                     std::string_view line) {
  // Positions without a tag of their own, or marked "*", keep this value.
  std::string tags(count, static_cast<char>(CG2PRules::kAnyTag));
  if (names.empty()) return tags;
  if (names.size() != count) Fail("a rule needs one tag for each code", line);
  for (size_t i = 0; i < count; ++i) {
    if (names[i] != "*") tags[i] = static_cast<char>(symbols.Tag(names[i]));
  }
  return tags;
}

void AddRule(std::string_view line, const Symbols& symbols, RuleSets& sets) {
  const size_t arrow = line.find("->");
  if (arrow == std::string_view::npos) Fail("a rule needs an arrow", line);
  const std::vector<std::string_view> left = SplitWords(line.substr(0, arrow));
  std::vector<std::string_view> right = SplitWords(line.substr(arrow + 2));
  if (left.size() != 2 || right.empty()) Fail("a rule is a set, codes, an arrow and codes", line);
  const std::u16string key = ReadCodes(left[1], line);
  // The length shares a number with the candidate count and has its low 8 bits.
  if (key.empty() || key.size() > 255) Fail("a rule looks at 1 to 255 codes", line);
  Candidate candidate{.tags = {}, .output = ReadCodes(right[0], line), .action = CG2PRules::kApply};
  if (candidate.output.size() > 255) Fail("a rule writes at most 255 codes", line);
  size_t next = 1;
  // The action is optional and is known by its missing @. In "s ab -> c 2 @X Y" the action is 2,
  // and the tags X and Y belong to a and b.
  if (next < right.size() && !right[next].starts_with('@')) {
    const auto action = LeadingDigits(right[next]);
    // The whole word must be digits, and the value has to fit in 16 bits.
    if (action.size != right[next].size() || action.value > 0xFFFF) Fail("a bad action", line);
    candidate.action = static_cast<uint16_t>(action.value);
    ++next;
  }
  std::vector<std::string_view> tags(right.begin() + static_cast<ptrdiff_t>(next), right.end());
  if (!tags.empty()) {
    if (!tags.front().starts_with('@')) Fail("tags follow an @", line);
    // The @ may touch the first tag or stand apart. With nothing after it, any tags fit.
    tags.front().remove_prefix(1);
    if (tags.front().empty()) tags.erase(tags.begin());
  }
  candidate.tags = ReadTags(tags, key.size(), symbols, line);
  sets[std::string(left[0])][key].push_back(std::move(candidate));
}

// One layout with three uses. A set has the offset of its name, its first pattern and its pattern
// count. A pattern has the offset of its codes, its first candidate and two packed counts. A
// candidate has the offsets of its tags and output, then its action with two packed lengths.
struct Unit {
  uint32_t a, b, c;
};

}  // namespace

Bytes CompileJamoRules(std::string_view rules, const Symbols& symbols) {
  RuleSets sets;
  for (const std::string_view line : SourceLines(rules)) AddRule(line, symbols, sets);

  // The totals are needed first, because the pool's offsets depend on how many units lie before
  // it.
  size_t patternCount = 0, candidateCount = 0;
  for (const auto& [name, patterns] : sets) {
    patternCount += patterns.size();
    for (const auto& [key, candidates] : patterns) candidateCount += candidates.size();
  }
  // After the 12-byte units lies one pool: codes first, so that their offsets stay even.
  const size_t poolStart = (sets.size() + patternCount + candidateCount) * sizeof(Unit);
  std::vector<Unit> directory, patternUnits, candidateUnits;
  ByteWriter codes, texts;
  const auto addCodes = [&](const std::u16string& values) {
    // Counted in codes, not bytes: one set, one pattern and one candidate take 36 bytes, so the
    // first code is at 18. The division is exact, as both sizes are even.
    const auto offset = static_cast<uint32_t>((poolStart + codes.size()) / 2);
    codes.table(values);
    return offset;
  };
  std::vector<std::pair<size_t, std::string>> laterTexts;  // unit offsets of texts, patched below
  const size_t firstPattern = sets.size();
  const size_t firstCandidate = firstPattern + patternCount;
  for (const auto& [name, patterns] : sets) {
    directory.push_back({0, static_cast<uint32_t>(firstPattern + patternUnits.size()),
                         static_cast<uint32_t>(patterns.size())});
    // The zero ends the name, whose length is not stored. Tags need none, since their candidate
    // holds their count.
    laterTexts.emplace_back(directory.size() - 1, name + '\0');
    for (const auto& [key, candidates] : patterns) {
      if (candidates.size() > 255) Fail("at most 255 rules for the same codes", "");
      // Two codes with three candidates pack to 2 + 3 * 256 = 770.
      patternUnits.push_back({addCodes(key),
                              static_cast<uint32_t>(firstCandidate + candidateUnits.size()),
                              static_cast<uint32_t>(key.size() | candidates.size() << 8)});
      for (const Candidate& candidate : candidates) {
        // Action 1 with two tags and one output code packs to 0x01020001.
        candidateUnits.push_back(
            {0, addCodes(candidate.output),
             static_cast<uint32_t>(candidate.action | candidate.tags.size() << 16 |
                                   candidate.output.size() << 24)});
        laterTexts.emplace_back(firstCandidate + candidateUnits.size() - 1, candidate.tags);
      }
    }
  }
  // This order must match firstPattern and firstCandidate, which the indexes in the units were
  // built from.
  std::vector<Unit> units = directory;
  units.insert(units.end(), patternUnits.begin(), patternUnits.end());
  units.insert(units.end(), candidateUnits.begin(), candidateUnits.end());
  for (const auto& [unit, text] : laterTexts) {
    // Texts lie behind all the codes, so their byte offsets can be set only now that codes is
    // complete.
    units[unit].a = static_cast<uint32_t>(poolStart + codes.size() + texts.size());
    texts.text(text);
  }
  ByteWriter out;
  out.u32(static_cast<uint32_t>(sets.size())).table(units).bytes(codes.data()).bytes(texts.data());
  return out.take();
}

}  // namespace zuv::voicekit
