#include "frontend/text/pattern_matcher.h"

#include <algorithm>
#include <array>

#include "frontend/data/resource.h"
#include "frontend/markup/token_types.h"
#include "utilities/folding.h"
#include "utilities/numbers.h"

namespace zuv {
namespace {

constexpr size_t kLongestSuffix = 255;

template <typename Entry, typename Order>
bool AnyEntry(const Table<Entry>& entries, Order order) {
  return SearchIndex(entries, order).has_value();
}

template <typename Compare>
int LocateIn(TokenPatternImage::Bounds bounds, std::string_view text, Compare compare) {
  const int order = compare(text, bounds.lower);
  if (order <= 0 || bounds.upper.data() == bounds.lower.data()) return order;
  return std::max(compare(text, bounds.upper), 0);
}

bool HasLength(const Table<_TOKEN_CONDITION_LENGTH>& ranges, size_t length) {
  return AnyEntry(ranges, [length](_TOKEN_CONDITION_LENGTH range) {
    return SideOfRange(length, range.minimum, range.maximum);
  });
}

bool HasValue(const TokenPatternImage& image, const Table<_TOKEN_CONDITION_DECIMAL_TEXT>& entries,
              std::string_view text) {
  const _TOKEN_CONDITION_DECIMAL_TEXT first = entries[0];
  if (first.isAtLeast) return CompareDigitStrings(text, image.bounds(first).lower) >= 0;
  return AnyEntry(entries, [&](const _TOKEN_CONDITION_DECIMAL_TEXT& entry) {
    auto bounds = image.bounds(entry);
    if (first.upperLength == 0) bounds.upper = bounds.lower;
    return LocateIn(bounds, text, CompareDigitStrings);
  });
}

template <typename Compare>
bool HasText(const TokenPatternImage& image, const Table<_TOKEN_CONDITION_TEXT>& entries,
             std::string_view text, Compare compare) {
  if (entries.empty()) return false;
  const TextMatch match = entries[0].match;
  if (match != TextMatch::Prefix && match != TextMatch::Suffix) {
    return AnyEntry(entries, [&](const _TOKEN_CONDITION_TEXT& entry) {
      return LocateIn(image.bounds(entry), text, compare);
    });
  }
  std::array<char, kLongestSuffix> reversed;
  if (match == TextMatch::Suffix) {
    const size_t size = std::min(text.size(), reversed.size());
    std::copy_n(text.rbegin(), size, reversed.begin());
    text = {reversed.data(), size};
  }
  return AnyEntry(entries, [&](const _TOKEN_CONDITION_TEXT& entry) {
    return compare(text.substr(0, entry.length), image.bounds(entry).lower);
  });
}

// A blank belongs with what follows it.
SayAsContext ContextOf(const TokenLink& link, size_t level) {
  const TokenLink& judged = link.token->type == T_WHITESPACE && link.next ? *link.next : link;
  const auto& contexts = CSSMLToken::ScopeOf(judged.token->ssml).contexts;
  return level < contexts.size() ? contexts[level] : SayAsContext::General;
}

// The cheap tests on all tokens come before the first test of a text.
bool Holds(const TokenPatternImage& image, const _TOKEN_PATTERN& pattern, const TokenLink& at,
           size_t level) {
  const TokenLink* link = &at;
  for (const uint16_t type : image.types(pattern)) {
    if (!link || link->token->type != type) return false;
    if (ContextOf(*link, level) != static_cast<SayAsContext>(pattern.context)) return false;
    link = link->next;
  }
  link = &at;
  for (const _TOKEN_CONDITION condition : image.conditions(pattern)) {
    if (!CheckTokenCondition(image, condition, link->token->text)) return false;
    link = link->next;
  }
  return true;
}

PatternIndex::Place PlaceOf(PatternPhase phase, const TokenLink* link) {
  std::array<uint16_t, PatternIndex::kKeyTypes> types;
  size_t count = 0;
  for (; link && count < types.size(); link = link->next) types[count++] = link->token->type;
  return {phase == PatternPhase::Words, {types.data(), count}};
}

}  // namespace

bool CheckTokenCondition(const TokenPatternImage& image, const _TOKEN_CONDITION& condition,
                         std::string_view text) {
  if (condition.lengthCount && !HasLength(image.lengths(condition), text.size())) return false;
  if (condition.decimalCount && !HasValue(image, image.decimals(condition), text)) return false;
  if (condition.textCount == 0 && condition.foldedTextCount == 0) return true;
  return HasText(image, image.texts(condition), text,
                 [](std::string_view a, std::string_view b) { return a.compare(b); }) ||
         HasText(image, image.foldedTexts(condition), text,
                 [](std::string_view a, std::string_view b) { return CompareFolded(a, b); });
}

std::optional<_TOKEN_PATTERN> SearchTokenPattern(const TokenPatternImage& image, PatternPhase phase,
                                                 const TokenLink& at) {
  const auto entry = image.SearchTokenPatternEntry(phase, at.token->type);
  if (!entry) return std::nullopt;
  const PatternIndex::Place place = PlaceOf(phase, &at);
  const uint32_t end = entry->firstPattern + entry->patternCount;

  for (size_t level = 0;; ++level) {
    const SayAsContext context = ContextOf(at, level);
    PatternIndex::Candidates candidates(image.index(), place, static_cast<uint8_t>(context),
                                        entry->firstPattern, end);
    for (uint32_t index; (index = candidates.Next()) != PatternIndex::kNone;) {
      const _TOKEN_PATTERN pattern = image.pattern(index);
      if (static_cast<SayAsContext>(pattern.context) != context) continue;
      if (Holds(image, pattern, at, level)) return pattern;
    }
    if (context == SayAsContext::General) return std::nullopt;
  }
}

}  // namespace zuv
