/*
 * Feeds the statements of a source, in order, to the readers that turn them into patterns or
 * automaton rules. Declarations are tried first, and the section read last decides how
 * PatternCompiler takes the remaining statements. Its results are written only in Finish, once
 * everything is read. CompileAutomaton has no sections, but names its fixed states before it reads
 * any rule.
 */
#include "voicekit/text/compilers.h"

#include "utilities/ascii.h"
#include "voicekit/text/pattern_outputs.h"

namespace zuv::voicekit {
namespace {

class PatternCompiler {
 public:
  explicit PatternCompiler(const std::vector<std::string>& wordLists) : wordLists_(wordLists) {}

  void Read(Statement& in) {
    if (vocabulary_.TakeDeclaration(in)) return;
    if (in.TakeKeyword("define")) return matches_.ReadDefinition(in);
    if (in.TakeKeyword("section")) return ReadSection(in);
    // Empty only before the first section: ReadSection puts in at least context 0, even for an
    // automaton.
    if (contexts_.empty()) in.Fail("expected a declaration or a section");
    return phase_ ? ReadPattern(in) : automaton_.ReadRule(in);
  }

  CompiledPatterns Finish() && {
    return {WriteTokenPatterns(std::move(patterns_)),
            automaton_.empty() ? Bytes() : automaton_.Build()};
  }

 private:
  void ReadSection(Statement& in) {
    if (in.TakeKeyword("tokens")) {
      phase_ = PatternPhase::Tokens;
    } else if (in.TakeKeyword("words")) {
      phase_ = PatternPhase::Words;
    } else {
      in.Expect("automaton");
      phase_.reset();
    }
    contexts_.clear();
    while (!in.AtEnd()) {
      const std::string name = in.Word();
      const uint8_t context = contexts_.emplace_back(TokenPatternImage::GetContextID(name));
      // The ID counts only if it leads back to the same name, case aside.
      if (!EqualsIgnoringAsciiCase(name, TokenPatternImage::GetContext(context))) {
        in.Fail("there is no context " + name);
      }
    }
    if (contexts_.empty()) contexts_.push_back(0);
  }

  void ReadPattern(Statement& in) {
    const TokenRows rows = matches_.ReadChoice(in);
    in.Expect("->");
    OutputNames names{vocabulary_, automaton_, wordLists_, {}};
    // Gathered from all rows first, so that each row's outputs are read against the same names.
    for (const TokenRow& row : rows) {
      for (const auto& [name, capture] : row.captures) names.captures.insert(name);
    }
    const size_t outputs = in.position();
    for (const TokenRow& row : rows) {
      // The same output text is read again for each row, as its captures can differ. With 2
      // contexts, 3 rows give 6 patterns.
      in.Seek(outputs);
      const Pattern pattern = ReadOutputs(in, *phase_, row, names);
      for (const uint8_t context : contexts_) patterns_.emplace_back(pattern).context = context;
    }
  }

  const std::vector<std::string>& wordLists_;
  // AutomatonSource keeps a reference to this, so it sees declarations that are read later.
  Vocabulary vocabulary_;
  MatchReader matches_{vocabulary_};
  AutomatonSource automaton_{vocabulary_, false};
  std::optional<PatternPhase> phase_;  // nothing in the automaton's section
  std::vector<uint8_t> contexts_;
  std::vector<Pattern> patterns_;
};

}  // namespace

CompiledPatterns CompileTokenPatterns(const SourceText& source,
                                      const std::vector<std::string>& wordLists) {
  PatternCompiler compiler(wordLists);
  for (Statement& statement : Statement::ReadAll(source)) compiler.Read(statement);
  return std::move(compiler).Finish();
}

Bytes CompileAutomaton(const SourceText& source, AutomatonKind kind) {
  Vocabulary vocabulary;
  AutomatonSource automaton(vocabulary, kind == AutomatonKind::Lexer);
  const Statement wholeFile("", source.path);
  if (kind == AutomatonKind::Pronounceability) {
    // The order fixes the numbers, which BuildAutomaton keeps: reject is 0, accept 1, forward 2
    // and backward 3. In the other kinds start is 0.
    automaton.AddEndState("reject");
    automaton.AddEndState("accept");
    automaton.State("forward", wholeFile);
    automaton.State("backward", wholeFile);
  } else {
    automaton.State("start", wholeFile);
  }
  for (Statement& statement : Statement::ReadAll(source)) {
    if (!vocabulary.TakeDeclaration(statement)) automaton.ReadRule(statement);
  }
  return automaton.Build();
}

}  // namespace zuv::voicekit
