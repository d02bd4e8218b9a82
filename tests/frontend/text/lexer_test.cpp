/*
 * Lexes short texts and compares the tokens, printed as strings, with literal expectations. The
 * Lexer tests call the static Process with a mode, mostly through Tokens, which makes the text one
 * sentence and prints only tokens that have text. The alias test builds its own utterances
 * instead, because it lexes one part of an input at a time. The ByteLexer tests load an automaton
 * and run a CLexer built on it, and ByteTokens turns a failing result into its number, so errors
 * and tokens are checked the same way.
 */
#include "frontend/text/lexer.h"

#include <gtest/gtest.h>

#include "frontend/data/automaton.h"
#include "frontend/text/byte_lexer.h"
#include "frontend/text/sentence_of.h"
#include "voicekit/text/compilers.h"

namespace zuv::test {
namespace {

// Tokens without text are left out, so an expectation lists only what was read. A failing result
// is reported here, and whatever tokens exist are still printed for the caller's comparison.
std::string Tokens(const std::string& text, _eTypeLexerMode mode = kLexerBasicLatin) {
  SentenceOf sentence(text);
  EXPECT_EQ(CLexer::Process(sentence.utterance, mode), kResultOk);
  return PrintTokens(sentence.utterance.tokens());
}

TEST(Lexer, FramesTheTokensAndRecordsWhereTheyCameFrom) {
  // é takes two bytes and \x80 is a stray continuation byte, so z is at offset 3, the blanks at 4
  // and 5, and 12 at 6.
  SentenceOf sentence("é\x80z  12");
  CLexer::Process(sentence.utterance, kLexerBasicLatin);
  EXPECT_EQ(PrintTokens(sentence.utterance.tokens(), true),
            "NONE() WHITESPACE() WHITESPACE() LATIN(ez) WHITESPACE(  ) NUMBER(12) WHITESPACE() "
            "WHITESPACE() NONE()");
  // Three tokens without text stand before the first word, hence three steps.
  const CToken& word = *sentence.utterance.tokens().first()->next()->next()->next();
  // The origin spans all source bytes, including the stray one that the token's text "ez" no
  // longer has.
  EXPECT_EQ(word.originText(), "é\x80z");
  EXPECT_EQ(word.lidLocale(), "en_US");
  EXPECT_EQ(word.next()->next()->origin->begin, 6u);
}

TEST(Lexer, FollowsItsMode) {
  // The mode decides which letters survive. With e and U+0301, the all-letters mode composes é,
  // while basic Latin gives a plain e and spells ß as ss. German keeps ß and ü but reduces å to a.
  // Mode 0 gives each Greek or Han character its own token; the run modes join neighbours, though
  // a compatibility ideograph and a bopomofo letter still stand apart.
  const struct {
    _eTypeLexerMode mode;
    std::string text, tokens;
  } kCases[] = {
      {kLexerAllLetters, "åße\u0301", "LATIN(åßé)"},
      {kLexerBasicLatin, "åße\u0301", "LATIN(asse)"},
      {kLexerGerman, "åßü", "LATIN(aßü)"},
      {kLexerTurkish, "ışé", "LATIN(ışe)"},
      {kLexerVietnamese, "e\u0302\u0323đü", "LATIN(ệđu)"},
      {0, "αβ", "GREEK_alpha(α) GREEK_beta(β)"},
      {kLexerGreekWords, "αβ", "GREEK(αβ)"},
      {0, "中文", "HANJA(中) HANJA(文)"},
      {kLexerHanRuns, "中文\uF900ㄅ", "HANJA(中文) HANJA(\uF900) HANJA(ㄅ)"},
      {0, "\uFE8D\u067E", "ARABIC(\uFE8D\u067E)"},
      {kLexerStandardArabic, "\uFE8D\u067E", "ARABIC(\u0627 )"},
      {kLexerPersian, "\u0643\u067E", "ARABIC( \u067E)"},
      {kLexerDelimiters, "a, b c", "LATIN(a) COMMA(,) DELIMITER( ) LATIN(b) LATIN(c)"},
  };
  for (const auto& [mode, text, tokens] : kCases) EXPECT_EQ(Tokens(text, mode), tokens) << mode;
}

TEST(Lexer, ReadsScriptsAndSigns) {
  // The last two rows compose Hangul from conjoining letters. 가 and a final U+11A8 become 각, and a
  // vowel without an initial gets the silent one, giving 아. An old initial such as U+1114 is read
  // as silent too, and an old final is dropped.
  const std::pair<std::string, std::string> kCases[] = {
      {"Ａ１，", "LATIN(A) NUMBER(1) COMMA(,)"},
      {"€5ҰЖж", "TOKEN_CURRENCY(euro) NUMBER(5) TOKEN_CURRENCY(yuan) CYRILLIC(Жж)"},
      {"²⁴ₔ", "SUPERSCRIPT_2(²) SUPERSCRIPT(4) SUBSCRIPT(schw)"},
      {"⑳⑴㈀㉮",
       "TOKEN_DIGIT_CIRCLED(20) TOKEN_DIGIT_PARENTHESIZED(1) "
       "TOKEN_HANGUL_CONSONANT_PARENTHESIZED(ㄱ) TOKEN_HANGUL_SYLLABLE_CIRCLED(가)"},
      {"∊−⋿",
       "TOKEN_MATHEMATICAL_OPERATOR(ElementOf) MATHEMATICAL_MINUS(−) "
       "TOKEN_MATHEMATICAL_OPERATOR(ZNotationBagMembership)"},
      {"…\t😀", "WHITESPACE(…) WHITESPACE(\t) WHITESPACE(😀)"},
      {"カ\u3099\u309Bあ", "KATAKANA(カ\u3099) HIRAGANA(\u309Bあ)"},
      {"क\u200Dषไทย", "DEVANAGARI(क\u200Dष) THAI(ไทย)"},
      {"가\u11A8\u1112\u1161\u11AB\u1161ㄱ", "HANGUL(각한아) HANGUL_CONSONANT(ㄱ)"},
      {"\u115F\u1161\u1114\u1161\u1100\u119E가\u11FF", "HANGUL(아아그가)"},
  };
  for (const auto& [text, tokens] : kCases) EXPECT_EQ(Tokens(text), tokens);
}

TEST(Lexer, FollowsSsml) {
  // A break without a time makes no token. Only the first run of text in a phoneme element becomes
  // its token: with an s element inside, a is kept while b and c vanish. An alias is itself lexed,
  // so x1 gives a word and a number, and an empty alias gives nothing.
  const std::pair<std::string, std::string> kCases[] = {
      {R"(a<break time="500ms"/> b<break>c)", "LATIN(a) SSML_BREAK(500) LATIN(b) LATIN(c)"},
      {R"(<phoneme ph="p">a, b</phoneme>)", "SSML_PHONEME(a, b)"},
      {R"(<phoneme ph="p">a<s>b</s>c</phoneme>d)", "SSML_PHONEME(a) LATIN(d)"},
      {R"(<sub alias="x"><phoneme ph="p">a</phoneme>b</sub>)", "SSML_PHONEME(a) LATIN(x)"},
      {R"(<sub alias="x1"> <s>a</s>b</sub>c)", "LATIN(x) NUMBER(1) LATIN(c)"},
      {R"(<sub alias="at">@</sub><sub alias="">a</sub>)", "LATIN(at)"},
  };
  for (const auto& [body, tokens] : kCases)
    EXPECT_EQ(Tokens("<speak>" + body + "</speak>"), tokens);
}

TEST(Lexer, SaysAnAliasOrPhonemesOnceEvenIfTheElementSpansSentences) {
  const std::string text =
      R"(<speak><sub alias="x"> a. b.</sub><phoneme ph="p">c! d.</phoneme></speak>)";
  // Each call uses a new utterance, so whether an alias was already said must follow from the text
  // around the sentence, not from an earlier call.
  const auto tokensOf = [&](std::string_view part) {
    CUtterance utterance;
    utterance.SetUtterance(text);
    // find counts from the start of the text, SetSentence from the current offset, so the
    // difference is taken off.
    utterance.SetSentence(text.find(part) - utterance.currentOffset(), part.size());
    CLexer::Process(utterance, kLexerBasicLatin);
    return PrintTokens(utterance.tokens());
  };
  EXPECT_EQ(tokensOf("a."), "LATIN(x)");
  EXPECT_EQ(tokensOf("b."), "");
  // The sentence is only "c!", yet its token carries the element's whole text; the sentence with
  // "d." then adds nothing.
  EXPECT_EQ(tokensOf("c!"), "SSML_PHONEME(c! d.)");
  EXPECT_EQ(tokensOf("d."), "");
}

std::string ByteTokens(Bytes image, const std::string& text) {
  CDFA automaton;
  EXPECT_TRUE(automaton.Load(std::move(image)));
  SentenceOf sentence(text);
  const _eTypeResult result = CLexer(automaton).Process(sentence.utterance);
  return result == kResultOk ? PrintTokens(sentence.utterance.tokens(), true)
                             : std::to_string(result);
}

TEST(ByteLexer, OpensRetypesAndClosesTokens) {
  // In "12 3a", 1 opens a NUMBER and 2 extends it; the blank goes back to start and writes
  // nothing. Then 3 opens another NUMBER, which the letter a retypes to LATIN. The question marks
  // have no rule and gather in a NONE token, and & writes its literal "and".
  const Bytes image = CompileAutomaton({R"(
start [0-9] -> new NUMBER copy => digits
start "&" -> new LATIN "and"
start "!" -> copy
digits [0-9] -> as NUMBER copy
digits "a" -> as LATIN copy
digits " " -> => start
)"},
                                       voicekit::AutomatonKind::Lexer);
  EXPECT_EQ(
      ByteTokens(image, "12 3a ??&"),
      "NONE() WHITESPACE() WHITESPACE() NUMBER(12) LATIN(3a) NONE(?\?) LATIN(and) WHITESPACE() "
      "NONE()");
  // The first byte is copied before any token is open, which is an error.
  EXPECT_EQ(ByteTokens(image, "!&"), "15018");
}

TEST(ByteLexer, ChecksItsOutputRecords) {
  // One state that takes any byte.
  const auto image = [](uint8_t recordSize, uint8_t action) {
    // clang-format off
    return Bytes{0, 0, 0, 0,
                 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,  2, 0, 0, 0,
                 36, 0, 0, 0,  0, 0,  recordSize,  0, 255,  0, 0, 0,
                 1,  0, 245,  0, 0, 0, action};
    // clang-format on
  };
  // This readable image is the baseline: each call below changes one argument, so its error comes
  // from that byte alone.
  EXPECT_EQ(ByteTokens(image(7, 1), "x"),
            "NONE() WHITESPACE() WHITESPACE() COMMA(x) WHITESPACE() NONE()");
  EXPECT_EQ(ByteTokens(image(6, 1), "x"), "15017");
  EXPECT_EQ(ByteTokens(image(7, 2), "x"), "15020");
  EXPECT_EQ(ByteTokens(image(7, 7), "x"), "15020");
}

}  // namespace
}  // namespace zuv::test
