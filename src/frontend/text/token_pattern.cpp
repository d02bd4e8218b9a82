/*
 * Runs both phases of normalising over one utterance. Process first lets TokenGenerator settle the
 * tokens, then copies them into the utterance, and last sends WordGenerator along the same links
 * to make words. For each pattern, WordGenerator collects text in the shared producer and gathers
 * the break, kind and pause in pending_; when a text is complete, AddNewWords passes both to the
 * language class, or to the default builder if the language declines. The order matters, since the
 * words keep pointers to the copied tokens.
 */
#include "frontend/text/token_pattern.h"

#include "frontend/markup/token_types.h"
#include "frontend/text/token_generator.h"
#include "frontend/text/word_builder.h"
#include "frontend/utterance/utterance.h"

namespace zuv {
namespace {

constexpr uint32_t kLongestUnheardBreak = 70;  // in milliseconds

// Tokens without an effect all get the same default one, so they compare as equal prosody and
// their texts can share a word.
SsmlEffect EffectOf(const CToken& token) {
  return CSSMLToken::HAS_EFFECT(token.ssml).value_or(SsmlEffect{});
}

// The second phase: one walk along the tokens, in which each pattern makes words of those it takes.
class WordGenerator {
 public:
  WordGenerator(TextProducer& producer, ITokenPatternClient& language, CUtterance& utterance)
      : producer_(producer), language_(language), utterance_(utterance) {}

  _eTypeResult Run(const TokenLink* link) {
    while (link) {
      size_t step = 1;
      if (const auto pattern = SearchTokenPattern(producer_.image(), PatternPhase::Words, *link)) {
        producer_.Begin(*pattern, *link);
        if (const auto result = GenerateWords(*pattern); result != kResultOk) return result;
        // A pattern that consumes nothing still moves the walk on by one token; otherwise it would
        // hold at the same place forever. Tokens that were matched but not consumed are visited
        // again.
        step = std::max<size_t>(step, pattern->consumeCount);
      }
      while (step--) link = link->next;
    }
    return kResultOk;
  }

 private:
  const CToken& SourceOf(const PatternInstruction& instruction) const {
    return *producer_.tokens()[instruction.source];
  }

  _eTypeResult GenerateWords(const _TOKEN_PATTERN& pattern) {
    const auto instructions = producer_.image().instructions(pattern);
    const size_t wordsBefore = utterance_.words().size();
    pending_ = {};
    for (size_t i = 0; i < instructions.size(); ++i) {
      const PatternInstruction instruction = instructions[i];
      if (const auto result = Execute(instruction); result != kResultOk) return result;

      // One word cannot have two kinds of prosody.
      const bool ends =
          !instruction.keepsCollecting() ||
          instruction.opcode == PatternOpcode::WordPhonemeLiteral ||
          (i + 1 < instructions.size() &&
           EffectOf(SourceOf(instruction)) != EffectOf(SourceOf(instructions[i + 1])));
      // Without text no words are made, and pending_ keeps what it holds for a later instruction
      // of the same pattern.
      if (!ends || producer_.text().empty()) continue;
      if (const auto result = AddNewWords(pattern, instruction); result != kResultOk) return result;
    }

    const bool oneToOne = pattern.matchCount == 1 && pattern.consumeCount == 1 &&
                          instructions.size() == 1 && utterance_.words().size() == wordsBefore + 1;
    // A token's notation describes the whole token, so it fits a word only if one instruction
    // turned that one token into exactly one word.
    if (oneToOne && producer_.tokens()[0]->notation.word) {
      utterance_.words().last()->notation.Adopt(producer_.tokens()[0]->notation);
    }
    return kResultOk;
  }

  _eTypeResult Execute(const PatternInstruction& instruction) {
    using enum PatternOpcode;
    switch (instruction.opcode) {
      case WordSpelledLiteral:
      case WordSpelledText:
        pending_.kind = G2PKind::Spelled;
        break;
      case WordPhonemeLiteral:
        pending_.kind = G2PKind::Given;
        break;
      case WordHangulText:
        pending_.kind = G2PKind::Hangul;
        break;
      case WordBreak:
        SetBreak(static_cast<Break>(instruction.breakCode));
        break;
      case WordLiteral:
      case WordText:
      case WordSlice:
      case WordRewrite:
      case WordLookup:
        break;
      default:
        return kResultUnknownWordOpcode;
    }
    // Depends on the order of the enum. A break token met by one of these opcodes gives its pause
    // instead of its text.
    const bool copiesText = instruction.opcode >= WordText && instruction.opcode <= WordHangulText;
    if (!copiesText || SourceOf(instruction).type != T_SSML_BREAK)
      return producer_.Run(instruction);
    TakeSsmlBreak(SourceOf(instruction));
    return kResultOk;
  }

  // What the markup asked for holds over punctuation.
  void SetBreak(Break kind) {
    CWord* last = utterance_.words().last();
    // Break::None is not protected here, so a markup pause too short to be heard can still be
    // replaced by a pattern's break.
    if (last && last->breakAfter != Break::Ssml && last->breakAfter != Break::SsmlSilence) {
      last->breakAfter = kind;
    }
  }

  // Before the first word, a comma stands in to carry the pause.
  void TakeSsmlBreak(const CToken& token) {
    const uint32_t time = token.ssml ? token.ssml->breakTime : 0;
    if (CWord* last = utterance_.words().last()) {
      last->breakTime = time;
      // A time of 70 gives Break::None and 71 gives Break::SsmlSilence; a token without markup
      // counts as 0.
      last->breakAfter = time > kLongestUnheardBreak ? Break::SsmlSilence : Break::None;
    } else {
      pending_.breakTime = time;
      pending_.breakAfter = Break::Ssml;
      // The text must not be empty, or GenerateWords would skip it and the pause would be lost.
      producer_.AppendLiteral(",");
    }
  }

  _eTypeResult AddNewWords(const _TOKEN_PATTERN& pattern, const PatternInstruction& instruction) {
    // Empties pending_ at the same time, so that a kind or pause set for these words does not leak
    // into the next ones.
    _sTypeParameterForAddNewWords parameters = std::exchange(pending_, {});
    parameters.text = producer_.text();
    parameters.sources = producer_.sources();
    parameters.tokens = producer_.tokens();
    parameters.consumeCount = pattern.consumeCount;
    // Break::Ssml comes from TakeSsmlBreak and tells the builder to make a pause word, so the
    // instruction's own code must not replace it.
    if (parameters.breakAfter != Break::Ssml) {
      parameters.breakAfter = static_cast<Break>(instruction.breakCode);
    }
    parameters.tag = instruction.wordTag;
    parameters.lidType = SourceOf(instruction).lidType;

    const CWord* before = utterance_.words().last();
    _eTypeResult result = language_.Normalize_AddNewWords(parameters);
    if (result == kResultNotHandled) {
      result = CTokenPattern::Normalize_AddNewWords(utterance_, parameters);
    }
    // Walks back from the newest word to the one that was last before, so it covers the words of
    // either builder, however many there are. If there was none before, it runs to the first word.
    for (CWord* word = utterance_.words().last(); word && word != before; word = word->prev()) {
      word->sourceToken = &parameters.firstToken();
    }
    // Has to wait until the builder is done, because the parameters were taken from the producer's
    // text and sources.
    producer_.Clear();
    return result;
  }

  TextProducer& producer_;
  ITokenPatternClient& language_;
  CUtterance& utterance_;
  _sTypeParameterForAddNewWords pending_;  // what the instructions have set for the coming words
};

}  // namespace

_eTypeResult CTokenPattern::Process(ITokenPatternClient& language, CUtterance& utterance) const {
  TextProducer producer(patterns_, automaton_, lexicon_);
  TokenGenerator tokens(producer, utterance.tokens());
  const bool everywhere = language.GetTokenPatternOption() & ITokenPatternClient::kApplyEverywhere;
  const _eTypeResult result = everywhere ? tokens.RewriteEverywhere() : tokens.RewriteLeftmost();
  if (result != kResultOk) return result;

  // Words point to their tokens, so from here on those must be the utterance's.
  for (TokenLink* link = tokens.first(); link; link = link->next) {
    // Tokens made by the patterns belong to the generator, which ends with this method. Untouched
    // ones are added as well, so the generated list holds the full settled sentence.
    link->token = &utterance.AddGeneratedToken(*link->token);
  }
  return WordGenerator(producer, language, utterance).Run(tokens.first());
}

}  // namespace zuv
