/*
 * Builds small character trees, writes them to a language file and checks what CLexer_1 makes of
 * them. TreeFor yields a tree with one answer for one key, and Tokenized loads a set of such trees
 * and lexes a text, all in its constructor. Two tests then read the tokens whose text was
 * replaced, and their origins. The last test adds words by hand and calls SearchNotations to give
 * them phonemes.
 */
#include "frontend/text/notation_trees.h"

#include <gtest/gtest.h>

#include "frontend/data/language_data.h"
#include "frontend/text/lexer.h"
#include "frontend/text/sentence_of.h"
#include "support/folders.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/language/sources.h"

namespace zuv::test {
namespace {

// Section ids. The low byte numbers the trees within a group, so kWords10 ends in 0a, which is
// ten.
constexpr uint32_t kOpening = 0xd0000301, kSecondOpening = 0xd0000401, kLevel1 = 0xd0000501,
                   kLevel9 = 0xd0000509, kVeto = 0xd000050a, kRewrite = 0xd0000601,
                   kWords1 = 0xd0000701, kWords10 = 0xd000070a;

// A tree that looks at eight characters and answers only if they begin with `key`.
Bytes TreeFor(std::u32string_view key, std::string_view answer) {
  constexpr uint32_t kWindow = 8;
  voicekit::ByteWriter out;
  out.u32(0).u32(kWindow).u32(key.size() + 1).u32(key.size()).u32(0).u32(0);
  for (uint32_t i = 0; i < kWindow; ++i) out.write(QuestionType::Text);
  // The tree is a chain: node i asks for the character at position i and has a single branch, to
  // node i + 1. Node key.size() is therefore the leaf, and a text that differs anywhere in the key
  // finds no branch.
  for (uint32_t i = 0; i < key.size(); ++i) out.u32(i).u32(1).u16(i).u16(0);
  // The stored size counts the null that cString writes after the answer.
  out.u32(0).u32(answer.size() + 1).u16(CharacterTreeNode::kLeaf).u16(0);
  for (uint32_t i = 0; i < key.size(); ++i) out.u32(key[i]).u32(i + 1);
  return out.cString(answer).take();
}

struct Tokenized : SentenceOf {
  Tokenized(voicekit::Sections trees, std::string text) : SentenceOf(std::move(text)) {
    trees.merge(voicekit::Symbols("0x8001 a", "16 N").sections());
    // The temporary folder lives until the whole expression ends, so the file still exists while
    // Load reads it.
    EXPECT_EQ(data.Load(TempFolder().write("lng", voicekit::WriteLanguageFile(trees))), kResultOk);
    lexer.Initialize(data);
    lexer.Process();
  }

  // Each token as its text, any tag and any level.
  std::string Tokens() const {
    std::string out;
    for (const CToken& token : utterance.tokens()) {
      out += token.text;
      if (token.notation.partOfSpeech) out += "/" + *token.notation.partOfSpeech;
      if (token.notationLevel > 0) out += "@" + std::to_string(token.notationLevel);
    }
    return out;
  }

  CLanguageData data;
  // The utterance belongs to the base class and so is constructed before the lexer that is bound
  // to it.
  CLexer_1 lexer{utterance};
};

TEST(NotationTrees, ReplaceTextAtTheStartOfAToken) {
  // An answer is the number of characters to replace, a slash and the new text: "2/low" turns abc
  // into lowc. Level trees need the word to end there, so ab1 changes but abc and abé do not, and
  // the higher level wins. A count of zero or past the text, a missing slash, an empty word or an
  // open bracket leaves the text alone. Rewrites work inside a token, and there 99 is cut to what
  // is left of it.
  const Bytes low = TreeFor(U"ab", "2/low"), high = TreeFor(U"ab", "2/high");
  const struct {
    voicekit::Sections trees;
    std::string text, tokens;
  } kCases[] = {
      {{{kOpening, TreeFor(U"é*", "2/x/N y/V")}}, "aé* é*z", "aé* x/Ny/Vz"},
      {{{kSecondOpening, low}, {kLevel9, high}}, "abc", "lowc"},
      {{{kLevel1, low}, {kLevel9, high}}, "ab abc abé ab1 ab", "high@9 abc abé high@91 high@9"},
      {{{kLevel1, low}, {kVeto, TreeFor(U"ab!", "1")}}, "ab ab!", "low@1 ab!"},
      {{{kOpening, TreeFor(U"a", "3/x")}}, "ab", "ab"},
      {{{kOpening, TreeFor(U"a", "0/x")}}, "ab", "ab"},
      {{{kOpening, TreeFor(U"a", "1x")}}, "ab", "ab"},
      {{{kOpening, TreeFor(U"a", "1//N")}}, "ab", "ab"},
      {{{kOpening, TreeFor(U"a", "1/x[")}}, "ab", "ab"},
      {{{kRewrite, TreeFor(U"ph", "2/f")}}, "éphaph p", "éfaf p"},
      {{{kRewrite, TreeFor(U"b", "99/x")}}, "abcd e", "ax e"},
      {{{kRewrite, TreeFor(U"b", "1")}}, "abc", "abc"},
  };
  for (const auto& [trees, text, tokens] : kCases)
    EXPECT_EQ(Tokenized(trees, text).Tokens(), tokens);
}

TEST(NotationTrees, GiveTheTokensTheOriginOfAllThatWasReplaced) {
  const Tokenized sentence({{kOpening, TreeFor(U"é*", "2/x y")}}, "é*z");
  // Both x and y come from one replacement, so each has all of "é*" as its origin, while z keeps
  // its own.
  const CToken& x = *sentence.utterance.tokens().first()->next()->next()->next();
  EXPECT_EQ(x.originText(), "é*");
  EXPECT_EQ(x.notationText, "x y");
  EXPECT_EQ(x.next()->originText(), "é*");
  EXPECT_EQ(x.next()->next()->originText(), "z");
}

TEST(NotationTrees, AnnotateRunsOfWholeWords) {
  // The words are ab, c and ab. A notation may span words, as "4/ab[p] c[q]" does, but must end
  // where a word ends: "1/[part]" covers half of ab, so the lower level answers. In these cases
  // the result goes with the last word: a middle word without phonemes still leaves kResultOk.
  const struct {
    voicekit::Sections trees;
    std::string phonemes;
    _eTypeResult result;
  } kCases[] = {
      {{}, "- - -", kResultNoWordNotationTree},
      {{{kWords1, TreeFor(U"ab c", "4/ab[p] c[q]")}}, "p q -", kResultNoWordNotation},
      {{{kWords1, TreeFor(U"ab", "2/[low]")}, {kWords10, TreeFor(U"ab", "2/[high]")}},
       "high - high",
       kResultOk},
      {{{kWords1, TreeFor(U"ab", "2/[low]")}, {kWords10, TreeFor(U"a", "1/[part]")}},
       "low - low",
       kResultOk},
      {{{kWords1, TreeFor(U"ab", "20/[p]")}}, "- - -", kResultNoWordNotation},
      {{{kWords1, TreeFor(U"ab", "2[p]")}}, "- - -", kResultWordNotationWithoutSlash},
  };
  for (const auto& [trees, phonemes, result] : kCases) {
    Tokenized sentence(trees, "x");
    for (const char* text : {"ab", "c", "ab"}) sentence.utterance.AddWord(text);
    EXPECT_EQ(sentence.lexer.SearchNotations(sentence.utterance.words().first()), result);
    std::string found;
    for (const CWord& word : sentence.utterance.words())
      found += " " + word.notation.phonemes.value_or("-");
    // Every word added a blank in front, so the first character is dropped.
    EXPECT_EQ(found.substr(1), phonemes);
  }
}

}  // namespace
}  // namespace zuv::test
