/*
 * Rewrites a doubly linked list of tokens in place until the patterns settle, the passes run out
 * or an error ends it. Both rewriting methods find a pattern with Search and hand it to Apply,
 * which has the shared producer make the new tokens, swaps them for the consumed ones and reports
 * where to look next. Links and made tokens live in deques that only grow at the end, so pointers
 * to them stay valid, even to links already taken out of the list. The allowance is shared by all
 * passes and is never refilled.
 */
#include "frontend/text/token_generator.h"

#include <utility>

namespace zuv {
namespace {

// Patterns that double the text in each pass would fill any memory, so what a sentence may spend
// grows with its size. Sound patterns stay far below.
constexpr size_t kBasicAllowance = 8 << 20;
constexpr size_t kAllowedGrowth = 64;

// Counts the token itself too, so that even tokens without text use up the allowance.
size_t CostOf(std::string_view text) { return sizeof(CToken) + text.size(); }

bool IsTokenOpcode(PatternOpcode opcode) {
  return opcode >= PatternOpcode::TokenNothing && opcode <= PatternOpcode::TokenSlice;
}

}  // namespace

TokenGenerator::TokenGenerator(TextProducer& producer, const UnitList<CToken>& tokens)
    : producer_(producer), passLimit_(tokens.size()), allowance_(kBasicAllowance) {
  // head_ stands before the first token, so each real link has a predecessor and Apply needs no
  // special case at the start.
  TokenLink* last = &head_;
  for (const CToken& token : tokens) {
    last = &InsertAfter(*last, token);
    allowance_ += kAllowedGrowth * CostOf(token.text);
  }
}

_eTypeResult TokenGenerator::RewriteLeftmost() {
  size_t pass = 0;
  for (TokenLink* link = first(); link && pass < passLimit_;) {
    const auto pattern = Search(*link);
    if (!pattern) {
      link = link->next;
      continue;
    }
    const Edit edit = Apply(*pattern, *link);
    // A leftmost pattern that reproduces its own tokens would hold again in the next pass, so the
    // whole phase ends here.
    if (edit.result != kResultOk || !edit.changed) return edit.result;
    link = edit.firstAffected;
    ++pass;
  }
  return kResultOk;
}

_eTypeResult TokenGenerator::RewriteEverywhere() {
  std::vector<TokenLink*> due;
  for (TokenLink* link = first(); link; link = link->next) due.push_back(link);

  bool changed = true;
  for (size_t pass = 0; changed && pass < passLimit_; ++pass) {
    changed = false;
    // The exchange leaves due empty to collect the places for the next pass while this pass walks
    // its own list.
    for (TokenLink* link : std::exchange(due, {})) {
      const auto pattern = link->removed ? std::nullopt : Search(*link);
      if (!pattern) continue;
      const Edit edit = Apply(*pattern, *link);
      if (edit.result != kResultOk) return edit.result;
      changed |= edit.changed;

      // A pattern that consumes nothing leaves its first token to be tried again.
      const TokenLink* end = link->removed ? edit.after : link->next;
      for (TokenLink* next = edit.firstAffected; next != end; next = next->next) {
        // The stamp keeps a place from being queued twice. In pass 0 the first visit swaps 0 for 1
        // and queues the link; a second visit finds 1, which is above 0, and skips it.
        if (std::exchange(next->dueInPass, pass + 1) <= pass) due.push_back(next);
      }
    }
  }
  return kResultOk;
}

std::optional<_TOKEN_PATTERN> TokenGenerator::Search(const TokenLink& at) const {
  return SearchTokenPattern(producer_.image(), PatternPhase::Tokens, at);
}

TokenGenerator::Edit TokenGenerator::Apply(const _TOKEN_PATTERN& pattern, TokenLink& at) {
  const size_t firstMade = made_.size();
  producer_.Begin(pattern, at);
  // The tokens are made before any link is touched, so an error leaves the list as it was.
  if (const auto result = GenerateTokens(pattern); result != kResultOk) {
    return {result, false, nullptr, nullptr};
  }

  TokenLink* before = at.prev;
  TokenLink* after = &at;
  // When the counts differ, changed is already true and the loop below never reads made_, so its
  // index cannot run past the end.
  bool changed = made_.size() - firstMade != pattern.consumeCount;
  for (size_t i = 0; i < pattern.consumeCount; ++i, after = after->next) {
    after->removed = true;
    changed = changed || after->token->type != made_[firstMade + i].type ||
              after->token->text != made_[firstMade + i].text;
  }
  before->next = after;
  if (after) after->prev = before;
  TokenLink* last = before;
  for (size_t i = firstMade; i < made_.size(); ++i) last = &InsertAfter(*last, made_[i]);

  // A pattern that starts further left may reach into the new tokens. With a longest pattern of 3,
  // the search resumes three links before them, or at the start of the list.
  for (size_t i = 0; i < producer_.image().longestPattern() && before->prev; ++i) {
    before = before->prev;
  }
  return {kResultOk, changed, before->next, after};
}

_eTypeResult TokenGenerator::GenerateTokens(const _TOKEN_PATTERN& pattern) {
  for (const PatternInstruction instruction : producer_.image().instructions(pattern)) {
    if (!IsTokenOpcode(instruction.opcode)) return kResultUnknownTokenOpcode;
    if (const auto result = producer_.Run(instruction); result != kResultOk) return result;
    // Text that is still being collected is charged again at each instruction, so long chains cost
    // more than their final token.
    const size_t cost = CostOf(producer_.text());
    if (cost > allowance_) return kResultOutOfMemory;
    allowance_ -= cost;
    if (!instruction.keepsCollecting()) EmitToken(instruction.outputType, pattern.consumeCount);
  }
  return kResultOk;
}

void TokenGenerator::EmitToken(uint16_t type, size_t consumeCount) {
  const auto matched = producer_.tokens();
  CToken& token = made_.emplace_back();
  token.type = type;
  token.text = producer_.text();

  const CToken* contributor = nullptr;
  for (const uint8_t source : producer_.sources()) {
    if (source == matched.size() || matched[source] == contributor) continue;
    contributor = matched[source];
    token.origin = JoinOrigins(token.origin, contributor->origin);
  }
  // Purely literal text has no contributor, so it takes its origin from the consumed tokens and,
  // below, its markup from the first matched one. Otherwise the markup is that of the last
  // contributor.
  if (!contributor) {
    for (const CToken* consumed : matched.first(consumeCount)) {
      token.origin = JoinOrigins(token.origin, consumed->origin);
    }
  }
  token.ssml = (contributor ? contributor : matched.front())->ssml;
  producer_.Clear();
}

TokenLink& TokenGenerator::InsertAfter(TokenLink& place, const CToken& token) {
  TokenLink& link = links_.emplace_back(TokenLink{&token, &place, place.next});
  if (place.next) place.next->prev = &link;
  place.next = &link;
  return link;
}

}  // namespace zuv
