#include "voicekit/text/pattern_outputs.h"

#include <algorithm>

#include "frontend/utterance/units.h"
#include "utilities/folding.h"

namespace zuv::voicekit {
namespace {

using Steps = std::vector<PatternStep>;
using enum PatternOpcode;

void Append(Steps& steps, const Steps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
}

// The steps collect one text, which the last of them emits.
Steps Emitting(Steps steps) {
  if (!steps.empty()) steps.back().instruction.flags = 0;
  return steps;
}

class OutputReader {
 public:
  OutputReader(Statement& in, PatternPhase phase, const TokenRow& row, OutputNames& names)
      : in_(in), phase_(phase), row_(row), names_(names) {}

  Pattern Read() {
    const auto marked = row_.captures.find(TokenRow::kReplaced);
    const Capture replaced =
        marked == row_.captures.end() ? Capture{0, row_.items.size(), {}} : marked->second;
    if (row_.items.empty()) in_.Fail("the pattern can match no token at all");
    if (replaced.begin > 0 && !makesTokens()) in_.Fail("a word pattern cannot look back");

    // Patterns are only tried from their first token, so what they look back at is made anew.
    Steps steps = CopyTokens({0, replaced.begin, {}});
    source_ = std::min(replaced.begin, row_.items.size() - 1);
    while (!in_.AtEnd()) {
      const bool wanted = ReadGuard();
      const Steps more = makesTokens() ? ReadToken() : Emitting(ReadWords());
      if (wanted) Append(steps, more);
    }
    return {phase_, 0, row_.items, replaced.end, std::move(steps)};
  }

 private:
  bool makesTokens() const { return phase_ == PatternPhase::Tokens; }

  PatternStep Step(PatternOpcode forTokens, PatternOpcode forWords, uint32_t operand = 0) const {
    const auto noBreak = static_cast<uint8_t>(makesTokens() ? Break::None : Break::Undecided);
    return {{operand, 0, static_cast<uint8_t>(source_), makesTokens() ? forTokens : forWords,
             PatternInstruction::kKeepCollecting, noBreak, 0, 0},
            std::nullopt};
  }

  PatternStep Literal(const std::string& text, PatternOpcode forWords = WordLiteral) const {
    return {Step(TokenLiteral, forWords).instruction, text};
  }

  Steps ForEachToken(const Capture& capture, PatternOpcode forTokens, PatternOpcode forWords,
                     uint32_t operand = 0) {
    Steps steps;
    for (size_t token = capture.begin; token < capture.end; ++token) {
      source_ = token;
      steps.push_back(Step(forTokens, forWords, operand));
    }
    return steps;
  }

  // Empty if this row lacks it.
  Capture CaptureNamed(const std::string& name) const {
    if (!names_.captures.contains(name)) in_.Fail("nothing is captured as " + name);
    const auto found = row_.captures.find(name);
    return found == row_.captures.end() ? Capture{} : found->second;
  }

  // `name?` asks that something was captured, `name!` that nothing was.
  bool ReadGuard() {
    if (in_.At("\"")) return true;
    const size_t start = in_.position();
    const std::string name = in_.Name();
    const bool wantsIt = in_.TakeAttached("?");
    if (!wantsIt && !in_.TakeAttached("!")) {
      in_.Seek(start);
      return true;
    }
    const Capture capture = CaptureNamed(name);
    return (capture.begin < capture.end) == wantsIt;
  }

  Steps CopyTokens(const Capture& capture) {
    Steps steps = ForEachToken(capture, TokenText, WordText);
    for (PatternStep& step : steps) {
      step.instruction.outputType = row_.items[step.instruction.source].type;
      step.instruction.flags = 0;
    }
    return steps;
  }

  Steps ReadToken() {
    const size_t start = in_.position();
    if (const std::string name = in_.Name(); !in_.TakeAttached("(")) {
      return CopyTokens(CaptureNamed(name));
    }
    in_.Seek(start);
    const uint16_t type = names_.vocabulary.ReadType(in_);
    in_.Expect("(");
    Steps steps = ReadPiecesAndBracket();
    if (steps.empty()) steps.push_back(Step(TokenNothing, WordLiteral));
    steps.back().instruction.outputType = type;
    return Emitting(std::move(steps));
  }

  Steps ReadWords() {
    if (TakeCall("pause")) {
      PatternStep step = Step(TokenNothing, WordBreak);
      step.instruction.breakCode = ReadBreak();
      in_.Expect(")");
      return {step};
    }
    if (TakeCall("phonemes")) {
      const auto names = in_.TakeQuoted();
      if (!names) in_.Fail("expected quoted phonemes");
      in_.Expect(")");
      return {Literal(names->text, WordPhonemeLiteral)};
    }
    if (TakeCall("spell")) return Spelled(ReadPiecesAndBracket());
    if (TakeCall("hangul")) return ForEachToken(ReadArgument(), TokenText, WordHangulText);
    if (TakeCall("join")) return ReadPiecesAndBracket();
    if (TakeCall("tag")) return ReadMarked(&PatternInstruction::wordTag, in_.Number(UINT8_MAX));
    if (TakeCall("ending")) return ReadMarked(&PatternInstruction::breakCode, ReadBreak());
    return ReadPiece();
  }

  // Only plain text and literals have a spelling form, but an empty literal does for the others.
  Steps Spelled(Steps steps) const {
    if (steps.empty()) return steps;
    PatternOpcode& last = steps.back().instruction.opcode;
    if (last == WordText || last == WordLiteral) {
      last = last == WordText ? WordSpelledText : WordSpelledLiteral;
    } else {
      steps.push_back(Literal("", WordSpelledLiteral));
    }
    return steps;
  }

  Steps ReadMarked(uint8_t PatternInstruction::*field, uint8_t value) {
    in_.Expect(",");
    Steps steps = ReadWords();
    in_.Expect(")");
    for (PatternStep& step : steps) step.instruction.*field = value;
    return steps;
  }

  uint8_t ReadBreak() {
    if (in_.TakeKeyword("none")) return static_cast<uint8_t>(Break::None);
    if (in_.TakeKeyword("short")) return static_cast<uint8_t>(Break::Short);
    if (in_.TakeKeyword("long")) return static_cast<uint8_t>(Break::Long);
    return in_.Number(UINT8_MAX);
  }

  bool TakeCall(std::string_view name) { return in_.Take(std::string(name) + "("); }

  Capture ReadArgument() {
    const Capture capture = CaptureNamed(in_.Name());
    in_.Expect(")");
    return capture;
  }

  Steps ReadPiecesAndBracket() {
    Steps steps;
    while (!in_.Take(")")) {
      const bool wanted = ReadGuard();
      const Steps more = ReadPiece();
      if (wanted) Append(steps, more);
    }
    return steps;
  }

  Steps ReadPiece() {
    if (const auto literal = in_.TakeQuoted()) return {Literal(literal->text)};
    if (TakeCall("lookup")) {
      const uint32_t list = ReadWordList();
      return ForEachToken(ReadArgument(), TokenLookup, WordLookup, list);
    }
    if (TakeCall("resume")) {
      return ForEachToken(ReadArgument(), TokenRewrite, WordRewrite,
                          PatternInstruction::kContinueRewrite);
    }
    const std::string name = in_.Name();
    if (in_.TakeAttached("(")) return Rewritten(name, ReadArgument());
    if (!in_.TakeAttached("[")) return ForEachToken(CaptureNamed(name), TokenText, WordText);
    const uint32_t from = ReadSliceBound();
    in_.Expect(":");
    const uint32_t to = ReadSliceBound();
    in_.Expect("]");
    return ForEachToken(CaptureNamed(name), TokenSlice, WordSlice, from | to << 16);
  }

  // What a map makes of a key that the row itself spells out is known already.
  Steps Rewritten(const std::string& name, const Capture& capture) {
    if (capture.begin == capture.end) return {};
    const WordTable* map = names_.vocabulary.FindTable(name);
    if (!map || !capture.key) {
      return ForEachToken(capture, TokenRewrite, WordRewrite, names_.automaton.State(name, in_));
    }
    const auto entry = std::ranges::find_if(*map, [&](const WordEntry& entry) {
      return entry.key.anyCase ? EqualsFolded(entry.key.text, *capture.key)
                               : entry.key.text == *capture.key;
    });
    if (entry == map->end()) in_.Fail(name + " has no key " + *capture.key);
    source_ = capture.begin;
    return {Literal(entry->value)};
  }

  uint16_t ReadSliceBound() {
    const int sign = in_.Take("-") ? -1 : 1;
    return in_.AtDigit() ? sign * static_cast<int>(in_.Number(INT16_MAX)) : 0;
  }

  uint32_t ReadWordList() {
    const auto& lists = names_.wordLists;
    const bool numbered = in_.AtDigit();
    const size_t list =
        numbered ? in_.Number(UINT32_MAX) : std::ranges::find(lists, in_.Word(",")) - lists.begin();
    if (!numbered && list == lists.size()) in_.Fail("there is no such word list");
    in_.Expect(",");
    return list;
  }

  Statement& in_;
  PatternPhase phase_;
  const TokenRow& row_;
  OutputNames& names_;
  size_t source_ = 0;  // the token last used, whose language and prosody a literal takes
};

}  // namespace

Pattern ReadOutputs(Statement& in, PatternPhase phase, const TokenRow& row, OutputNames& names) {
  return OutputReader(in, phase, row, names).Read();
}

}  // namespace zuv::voicekit
