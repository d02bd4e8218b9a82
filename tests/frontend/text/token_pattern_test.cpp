/*
 * Compiles token patterns from source, runs them over a lexed text and compares the words or
 * rewritten tokens with literal strings. Normalized does all of this in its constructor: it lexes
 * the sentence, parses the pattern image and lets CTokenPattern process the utterance, with
 * Language as the client. The tests afterwards only read the utterance and the result. Rewriting
 * is also compared with a plain string model on random rules, and the binary image is checked byte
 * by byte and then with damage.
 */
#include "frontend/text/token_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "frontend/data/automaton.h"
#include "frontend/data/lexicons.h"
#include "frontend/data/token_pattern_image.h"
#include "frontend/text/byte_lexer.h"
#include "frontend/text/sentence_of.h"
#include "frontend/text/word_builder.h"
#include "utilities/ascii.h"
#include "voicekit/text/compilers.h"

namespace zuv::test {
namespace {

struct Language : ITokenPatternClient {
  uint32_t GetTokenPatternOption() const override { return option; }
  _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) override {
    // Returning kResultNotHandled leaves the word to the pattern code, which adds it itself. The
    // text "refused" stands for a client's error, which ends the processing: "a refused b" gives
    // "a error 191".
    return parameters.text == "refused" ? kResultNotSupported : kResultNotHandled;
  }

  uint32_t option = 0;
};

// One list, in any case: "dr" is "doctor".
// clang-format off
const Bytes kLexicon = {1, 0, 0, 0,
                        1, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,
                        24, 0, 0, 0,  27, 0, 0, 0,  6, 0, 0, 0,
                        'd', 'r', 0, 'd', 'o', 'c', 't', 'o', 'r', 0};
// clang-format on

struct Normalized : SentenceOf {
  Normalized(const voicekit::CompiledPatterns& compiled, std::string text, uint32_t option = 0)
      : SentenceOf(std::move(text)) {
    // The automaton, lexicon and client are local, so only the utterance and the result remain
    // once the constructor is done.
    CDFA automaton;
    automaton.Load(compiled.automaton);
    CLexicon lexicon;
    lexicon.Load(kLexicon);
    Language language;
    language.option = option;
    // The patterns work on tokens, so the lexer has to run first.
    CLexer::Process(utterance, kLexerBasicLatin);
    const auto image = TokenPatternImage::Parse(compiled.patterns);
    // An image that Parse turns down is reported like any other error.
    result = image ? CTokenPattern(*image, &automaton, &lexicon).Process(language, utterance)
                   : kResultImageUnreadable;
  }
  // The one lexicon list gets the name titles and index 0, so lookup(1, w) asks for a list that
  // does not exist.
  Normalized(const std::string& source, std::string text, uint32_t option = 0)
      : Normalized(voicekit::CompileTokenPatterns({source}, {"titles"}), std::move(text), option) {}

  // Each word with its break, if it has one; then any error.
  std::string Words() const {
    std::vector<std::string> words;
    for (const CWord& word : utterance.words()) {
      words.push_back(word.text());
      // An undecided break is not printed, so "a:1 b" means break 1 after a and none set after b.
      if (word.breakAfter == Break::Undecided) continue;
      words.back() += ":" + std::to_string(static_cast<int>(word.breakAfter));
    }
    if (result != kResultOk) words.push_back("error " + std::to_string(result));
    return Join(words, " ");
  }

  // The text of the generated tokens, run together.
  std::string Text() const {
    std::string text;
    for (const CToken& token : utterance.generatedTokens()) text += token.text;
    // An error replaces the text, so tokens generated before it are not shown.
    return result == kResultOk ? text : "error " + std::to_string(result);
  }

  _eTypeResult result;
};

struct Case {
  std::string patterns, text, expected;
};

TEST(TokenPatterns, TestTokens) {
  // Alternatives are separated by blanks, and a semicolon joins conditions that must all hold:
  // with {length 2; 0..9}, 05 passes but 50 does not. Numbers compare by value, so 007 equals 7,
  // and an open range takes 23 digits. Single quotes ignore case. In the NONE row the pattern asks
  // for one more token than the sentence has after its word, so nothing matches.
  const Case kCases[] = {
      {"LATIN{length 1 3..4}", "a bb ccc ddddd", "a ccc"},
      {"NUMBER{7 30}", "007 8 30", "007 30"},
      {"NUMBER{1..3 2..9 20..}", "0 5 10 99999999999999999999999", "5 99999999999999999999999"},
      {"NUMBER{10..}", "9 10 100", "10 100"},
      {"NUMBER{length 2; 0..9}", "5 05 50", "05"},
      {"LATIN{Ab 'cd'}", "ab Ab CD cde", "Ab CD"},
      {R"(LATIN{"b".."d" "c".."f" x})", "a b ez fa x", "b ez x"},
      {"LATIN{prefix a abc abd 'un'}", "az UNdo u ba", "az UNdo"},
      {"LATIN{suffix 'ing' 'ed'}", "SING ed bedding ng edge", "SING ed bedding"},
      {"LATIN{suffix ab}", std::string(300, 'x') + "ab b", std::string(300, 'x') + "ab"},
      {"LATIN _ _ NONE _", "a", ""},
      {R"("km/h" | "€")", "km km/h € ₩", "km/h euro"},
  };
  for (const auto& [test, text, words] : kCases) {
    // The whole test is bound to w and written out, so the words are exactly the tokens it
    // matched.
    EXPECT_EQ(Normalized("section words\nw:(" + test + ") -> w", text).Words(), words) << test;
  }
}

// In a literal, a comma sets break 1, a semicolon 2 and an underscore 0, while a blank only
// separates words. A slice may count from the end, and w[3:1] on abcd is read with its ends
// swapped, giving bc; w[9:] lies outside and gives no word.
TEST(TokenPatterns, MakeWords) {
  // With n bound, n?"no" writes its text, and n!"alone" does so only without it: a-1 gives no1a, b
  // gives b and alone. The automaton row reads 111 as oeo and stops in even, from where resume
  // reads 11 as eo; 2 has no rule and is an error. The last row joins a and 1 across an s element,
  // but b and 2 stay apart because prosody starts between them.
  const Case kCases[] = {
      {R"(LATIN -> "a,b;c_d e")", "x", "a:1 b:2 c:0 d e"},
      {R"(LATIN -> ending(long, " a, b,"))", "x", "a:1 b:2"},
      {"w:LATIN -> w[1:-1] w[-2:] w[3:1] w[9:]", "abcd", "bc cd bc"},
      {R"(a:LATIN ("-" n:NUMBER)? -> join(n?"no" n a) n!"alone")", "a-1 b", "no1a b alone"},
      {"w:LATIN -> lookup(titles, w)", "DR who", "doctor"},
      {"w:LATIN -> w lookup(1, w)", "a", "a error 15040"},
      {"w:LATIN -> w", "a refused b", "a error 191"},
      {"[] w:LATIN -> w", "a b", "a b"},
      {"a:NUMBER _ b:NUMBER -> odd(a) resume(b)\nsection automaton\n"
       R"(odd "1" -> "o" => even)"
       "\n"
       R"(even "1" -> "e" => odd)",
       "111 11 2 2", "oeo eo error 15015"},
      {"include common/basic_patterns.txt", "a, b; c:", "a:1 b:2 c"},
      {"include common/basic_patterns.txt",
       R"(<speak><break time="1s"/>a<break time="71ms"/>,b<break time="70ms"/>c</speak>)",
       ",:3 a:4 b:0 c"},
      {"include common/basic_patterns.txt", R"(<speak><phoneme ph="p">a, b</phoneme></speak>)",
       "a, b"},
      {R"(a:LATIN b:NUMBER -> join(a b))",
       R"(<speak>a<s>1</s> b<prosody rate="slow">2</prosody></speak>)", "a1 b 2"},
  };
  for (const auto& [patterns, text, words] : kCases) {
    EXPECT_EQ(Normalized("section words\n" + patterns, text).Words(), words) << patterns;
  }
}

TEST(TokenPatterns, GiveWordsTheirOriginsKindsAndMarkup) {
  // The token section first turns $12 into 12 and dollars, and the word section then pairs these
  // two. No pattern takes x, so it gives no word.
  const Normalized sentence(R"(
section tokens
"$" n:NUMBER -> LATIN(n) LATIN("dollars")
section words
a:LATIN b:LATIN -> tag(26, spell(a)) b phonemes("k")
)",
                            R"(<speak>x <voice name="Ann">$12</voice></speak>)");
  ASSERT_EQ(sentence.Words(), "12 dollars k");
  const CWord& amount = *sentence.utterance.words().first();
  EXPECT_EQ(amount.originText(), "12");
  EXPECT_EQ(amount.kind, G2PKind::Spelled);
  EXPECT_EQ(amount.posTag, 26);
  EXPECT_EQ(amount.speaker, "Ann");
  // A literal has no source of its own, so it gets the origin of the whole match, while 12 above
  // keeps just its digits.
  EXPECT_EQ(amount.next()->originText(), "$12");
  EXPECT_EQ(amount.next()->kind, G2PKind::Ordinary);
  EXPECT_EQ(amount.next()->sourceToken->text, "12");
  EXPECT_EQ(amount.next()->next()->kind, G2PKind::Given);
  // Rewriting leaves the lexer's tokens as they were; its output is in generatedTokens.
  EXPECT_EQ(PrintTokens(sentence.utterance.tokens()),
            "LATIN(x) WHITESPACE( ) CURRENCY_DOLLAR($) NUMBER(12)");
}

TEST(TokenPatterns, TrySayAsContextsFromTheInsideOut) {
  const std::string patterns = R"(
section words
NUMBER -> "general"
section words SSML.DIGITS
NUMBER{1} -> "digits"
_ NUMBER{4} -> "after blank"
NUMBER LATIN -> "with letters"
section words SSML.DATE.MDY
NUMBER{1..2} -> "date"
)";
  // The inner 1, 2 and 3 are tried as digits, then as a date, then in the general section: 1
  // matches at once, 2 as a date, and 3 only at the end. The a after 3 lies outside the digits
  // element, so "with letters" does not apply, yet the blank before 4 may start a match.
  EXPECT_EQ(Normalized(patterns, R"(<speak>1<say-as interpret-as="date" format="mdy">1,)"
                                 R"(<say-as interpret-as="digits">1,2,3</say-as></say-as>a )"
                                 R"(<say-as interpret-as="digits">4</say-as></speak>)")
                .Words(),
            "general date digits date general after blank");
}

// Patterns of every length meet in one search, which must still try them in the order written.
TEST(TokenPatterns, TryPatternsInTheirOrderWhateverTheirLength) {
  const std::string patterns = R"(
section words
LATIN _ LATIN _ LATIN _ LATIN _ LATIN{z} -> "nine"
LATIN _ LATIN -> "two"
LATIN -> "one"
LATIN _ LATIN _ LATIN -> "three"
LATIN _ NUMBER -> "number"
)";
  // In the second row the nine-token pattern fails at y, so "two" takes a b and c d, and y is left
  // for "one"; "three" comes too late in the list. In the third row "one" stands before "number"
  // and takes a alone.
  const Case kCases[] = {
      {patterns, "a b c d z", "nine"},
      {patterns, "a b c d y", "two two one"},
      {patterns, "a 1", "one"},
  };
  for (const auto& [source, text, words] : kCases) {
    EXPECT_EQ(Normalized(source, text).Words(), words) << text;
  }
}

TEST(TokenPatterns, RewriteUntilNothingChanges) {
  // Option 0 applies the leftmost match in each pass, option 1 all matches. For 1,2,3,4 the first
  // gives <12>, then <<12>3>, then the full nesting; the second makes <12> and <34> in one pass. A
  // rule that matches but changes nothing ends the leftmost search, so in "1 a 2" the 2 is not
  // reached. A lone token gets at most seven passes, hence seven x's, and doubling 42 tokens ends
  // in an error.
  const struct {
    std::string patterns, text, leftmost, everywhere;
  } kCases[] = {
      {R"(a:NUMBER "," b:NUMBER -> NUMBER("<" a b ">"))", "1,2,3,4", "<<<12>3>4>", "<<12><34>>"},
      {"LATIN [\"-\"] LATIN -> PLUS(\"+\")\nn:NUMBER -> LATIN(n)", "a-1", "a+1", "a+1"},
      {"w:LATIN -> w\nNUMBER -> LATIN(\"n\")", "1 a 2", "n a 2", "n a n"},
      {R"(w:LATIN -> LATIN(w "x"))", "a", "axxxxxxx", "axxxxxxx"},
      {R"([] LATIN -> NUMBER("1"))", "a", "1111111a", "1111111a"},
      {R"(w:LATIN -> LATIN(w w))", "a,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", "error 1000001",
       "error 1000001"},
      {"w:LATIN -> LATIN(lookup(7, w))", "a", "error 15040", "error 15040"},
  };
  for (const auto& [patterns, text, leftmost, everywhere] : kCases) {
    EXPECT_EQ(Normalized("section tokens\n" + patterns, text).Text(), leftmost) << patterns;
    EXPECT_EQ(Normalized("section tokens\n" + patterns, text, 1).Text(), everywhere) << patterns;
  }
}

// Signs are one token each, so patterns over them can be followed on a plain string.
struct SignRule {
  std::string match, output;
  // The first consumed signs of match are replaced; the rest must follow but stay in the text.
  size_t consumed;
};

std::string RewriteInWholePasses(std::string text, const std::vector<SignRule>& rules,
                                 bool everywhere) {
  // The limit matches the seven passes for a single token in the test above.
  for (size_t passes = text.size() + 6; passes > 0; --passes) {
    std::string out;
    bool applied = false;
    for (size_t i = 0; i < text.size();) {
      // The first rule in the list that fits wins, whatever its length.
      const auto rule = std::ranges::find_if(
          rules, [&](const SignRule& r) { return text.compare(i, r.match.size(), r.match) == 0; });
      const bool applies = rule != rules.end() && (everywhere || !applied);
      out += applies ? rule->output : text.substr(i, 1);
      i += applies ? rule->consumed : 1;
      applied |= applies;
    }
    // Stops after a pass that changed nothing, even if a rule applied: exchange stores the new
    // text and returns the old one for comparison.
    if (std::exchange(text, out) == out) break;
  }
  return text;
}

TEST(TokenPatterns, RewriteAsWholePassesWould) {
  // The fixed seed makes each run try the same rules and texts.
  std::mt19937 random(5);
  const auto signs = [&](size_t count) {
    std::string text;
    while (count--) text += "+*%"[random() % 3];
    return text;
  };
  const std::map<char, std::string> kMakers = {
      {'+', R"( PLUS("+"))"}, {'*', R"( ASTERISK("*"))"}, {'%', R"( PERCENT("%"))"}};
  for (int round = 0; round < 300; ++round) {
    std::vector<SignRule> rules;
    std::string source = "section tokens";
    for (int i = 0; i < 3; ++i) {
      // One or two signs are consumed, with up to two more as context. The output is no longer
      // than what is consumed, so a text does not grow past its 20 signs.
      const size_t consumed = 1 + random() % 2;
      const SignRule& rule = rules.emplace_back(
          SignRule{signs(consumed + random() % 3), signs(random() % (consumed + 1)), consumed});
      // The brackets hold the consumed part, and the context signs follow outside them.
      source += "\n[\"" + rule.match.substr(0, consumed) + "\"]";
      for (const char sign : rule.match.substr(consumed)) source += std::string(" \"") + sign + '"';
      source += " ->";
      for (const char sign : rule.output) source += kMakers.at(sign);
    }
    const std::string text = signs(20);
    for (const bool everywhere : {false, true}) {
      ASSERT_EQ(Normalized(source, text, everywhere).Text(),
                RewriteInWholePasses(text, rules, everywhere))
          << source << "\non " << text;
    }
  }
}

// clang-format off
const Bytes kTinyImage = {
    0, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0,  // entries, patterns
    1, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0,  // types, tests, lengths
    1, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0,  // texts, decimals
    1, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0,                           // instructions
    0, 0, 0, 0,  1, 0,  2, 0,                                  // the entry for T_NUMBER
    0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  1, 1, 1, 0,         // its pattern
    11, 0, 0, 0,  0, 0,  0,  0,  0,  255,  0,  0,              // a literal word
    0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  1, 0,  1, 0,  1, 0,  1, 0,  // the condition
    5, 0, 0, 0,  2, 2, 0, 0,                                   // from 10 to 50
    3, 0, 0, 0,  1, 0, 1, 0,                                   // a prefix in any case
    0, 0, 0, 0,  2, 0, 2, 0,                                   // a suffix
    2, 3,  2, 0,                                               // lengths, and the type
    '1', '2', 0,  '4', 0,  '1', '0', 0, '5', '0', 0,  2, 'h', 'i'};
// clang-format on

TEST(TokenPatternImage, HasTheStoredLayout) {
  const auto compiled = voicekit::CompileTokenPatterns(
      {"section words\nNUMBER{length 2..3; 10..50; suffix 21; prefix '4'} -> \"hi\""});
  EXPECT_EQ(compiled.patterns, kTinyImage);
  // Length and range must both hold, with either the suffix or the prefix. So 21 and 42 pass, 12
  // has neither ending nor beginning, 4 is too short, and 421 has both but is over 50.
  EXPECT_EQ(Normalized({kTinyImage, {}}, "21 12 42 4 421").Words(), "hi hi");
  EXPECT_EQ(TokenPatternImage::GetContextID("ssml.date.my"), 13);
  EXPECT_EQ(TokenPatternImage::GetContext(17), nullptr);
}

TEST(TokenPatternImage, IsRefusedOrSafeWhateverIsDamaged) {
  // Each shorter piece must be refused, starting with the empty one.
  for (size_t size = 0; size < kTinyImage.size(); ++size) {
    EXPECT_FALSE(TokenPatternImage::Parse(ByteSpan(kTinyImage).first(size))) << size;
  }
  std::set<_eTypeResult> results;
  for (size_t position = 0; position < kTinyImage.size(); ++position) {
    // One byte at a time is overwritten in a fresh copy. The image may remain readable, so the run
    // has to end in a listed result for whatever it then says.
    for (const uint8_t byte : {0, 1, 2, 0x66, 0xff}) {
      Bytes image = kTinyImage;
      image[position] = byte;
      results.insert(Normalized({image, {}}, "21 42").result);
    }
  }
  // The sets must be equal, so each of these four results also has to occur at least once.
  EXPECT_EQ(results, (std::set{kResultOk, kResultImageUnreadable, kResultUnknownWordOpcode,
                               kResultNoSuchWordList}));
}

}  // namespace
}  // namespace zuv::test
