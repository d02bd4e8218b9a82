/*
 * Feeds small marked-up texts to the parser and checks how they are cut into tokens, how long a
 * break lasts, and which markup is in force at a run of text. Outline prints the whole token chain
 * for the first of these, while Document wraps a body in speak tags and its Scope asks about the
 * run "x". Bodies may leave their own tags open, since the closing speak tag still completes the
 * document.
 */
#include "frontend/markup/ssml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zuv {
namespace {

struct Document {
  explicit Document(const std::string& body) : text("<speak>" + body + "</speak>") {
    // Process gets the member and not the parameter, so the parsed text lives as long as the
    // parser does.
    ssml.Process(text);
  }

  // The markup around the run "x".
  SsmlScope Scope() const {
    const auto tokens = ssml.tokens();
    const auto run = std::ranges::find(tokens, "x", &CSSMLToken::text);
    // A missing run is reported without stopping the test, and ScopeOf then gets null instead of
    // an address taken from end().
    EXPECT_NE(run, tokens.end()) << text;
    return CSSMLToken::ScopeOf(run == tokens.end() ? nullptr : &*run);
  }

  std::string text;
  CSSML ssml;
};

// Tags as their kind and element code, text in brackets.
std::string Outline(std::string_view text) {
  CSSML ssml;
  ssml.Process(text);
  if (!ssml.isSsml()) return ssml.isEngineXml() ? "xml" : "plain";
  std::string out;
  for (const CSSMLToken* token = ssml.tokens().data(); token; token = token->next) {
    // Offsets count from the start of the whole input, including a byte order mark and blanks that
    // yield no token.
    EXPECT_EQ(token->text, text.substr(token->offset, token->text.size()));
    // Kinds 1 to 3 pick O, C or E for an opening, closing or empty tag; the blank at index 0 keeps
    // the letters aligned with the codes.
    out += token->isText() ? "[" + std::string(token->text) + "]"
                           : " OCE"[static_cast<int>(token->kind)] +
                                 std::to_string(static_cast<int>(token->element));
  }
  return out;
}

TEST(Ssml, TellsDocumentsTagsAndTextApart) {
  // The opening speak tag yields no token, but the closing one does, as C13. An unknown element
  // such as x-1 gets code 0, and a "/>" inside quotes does not end its tag. Blanks around a run
  // are cut off, and a run of blanks alone gives no token.
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"", "plain"},
      {"Hello <b>", "plain"},
      {"<speak>Hello</speak>", "[Hello]C13"},
      {"\xEF\xBB\xBF \n< speak ></speak > rest <s>", "C13"},
      {R"(<speak version="1.0">a</speak>)", "plain"},
      {"<speak>a", "plain"},
      {R"(<speak><sub alias="a>b</speak>)", "plain"},
      {R"(<speak>< p a b = "/>" >a<x-1/></p></speak>)", "O6[a]E0C6C13"},
      {"<speak>1 < 2 <3 <s\t>a <<s></s ></speak>", "[1 < 2 <3 <s\t>a <]O9[</s >]C13"},
      {"<speak>a<break/> \n b<break/> </speak>", "[a]E2[b]E2C13"},
      {R"(<s a="1"><div b_2="<"><phoneme ph="a">a</phoneme></div><div></div></s> )", "xml"},
      {"<s><phoneme>a</phoneme></s>", "plain"},
      {"<s></s>a", "plain"},
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(Outline(text), expected) << text;
}

TEST(Ssml, TimesBreaks) {
  // Times stop at 10000. 4294967297 is 2^32 + 1 and would pass for one second if the number
  // wrapped at 32 bits. With ten attributes ahead of it, time is the eleventh and counts; with
  // eleven ahead it is the twelfth and is ignored.
  const std::pair<std::string, int> kCases[] = {
      {"", 0},
      {R"(time="500ms")", 500},
      {R"(time="2s")", 2000},
      {R"(time="20s")", 10000},
      {R"(time="4294967297s")", 10000},
      {R"(strength="X-Strong")", 650},
      {R"(strength="x-stRong")", 0},
      {R"(time="1s" strength="weak")", 80},
      {R"(a a a a a a a a a a time="1s")", 1000},
      {R"(a a a a a a a a a a a time="1s")", 0},
  };
  for (const auto& [attributes, time] : kCases) {
    EXPECT_EQ(Document("<break " + attributes + "/>").ssml.tokens()[0].breakTime, time)
        << attributes;
  }
}

TEST(Ssml, AddsUpEffects) {
  const std::string bleep = R"(<say-as interpret-as="expletive">)";
  // An inner prosody replaces just the fields it names: fast gives 125 while the outer pitch of 10
  // stays. An emphasis also wipes an outer pitch and the bleep. An end tag that does not match the
  // innermost element leaves that element in force, so soft still gives 75 after the emphasis is
  // closed.
  const std::pair<std::string, std::optional<SsmlEffect>> kCases[] = {
      {"<s>", std::nullopt},
      {R"(<prosody rate="soon">)", std::nullopt},
      {R"(<prosody rate="300%" pitch="-50%" volume="+99999999999%">)", {{200, -33, 200}}},
      {R"(<prosody rate="slow" pitch="high"><prosody rate="fast">)", {{125, 10, 100}}},
      {R"(<emphasis level="strong"><prosody rate="x-slow">)", {{50, 0, 150}}},
      {R"(<prosody pitch="low"><emphasis>)", {{100, 0, 100}}},
      {R"(<prosody volume="soft"><emphasis level="reduced"></prosody>)", {{125, 0, 75}}},
      {R"(<emphasis><prosody volume="soft"></emphasis></p>)", {{100, 0, 75}}},
      {bleep + "<s>", {{100, 0, 100, true}}},
      {bleep + "<emphasis>", {{100, 0, 100, false}}},
  };
  for (const auto& [tags, effect] : kCases)
    EXPECT_EQ(Document(tags + "x").Scope().effect, effect) << tags;
}

TEST(Ssml, AnswersFromTheInnermostElementThatSaysSomething) {
  // An element whose attribute has no value or an unknown one is passed over, so "Ann" and Tired
  // come from the outer element of their pair. Of two alias attributes in one tag the first
  // counts.
  const Document document(
      R"(<voice name="Ann"><voice name><sub alias="out"><sub alias="in" alias="no"><sub alias>)"
      R"(<lang xml:lang="de-DE"><lang xml:lang="Pt_BR"><express-as emotion="tired">)"
      R"(<express-as emotion="odd"><phoneme ph=""a"b"><phoneme alphabet="x-sampa">x)");
  const SsmlScope scope = document.Scope();
  EXPECT_EQ(scope.voice, "Ann");
  EXPECT_EQ(scope.alias, "in");
  EXPECT_EQ(scope.language, SsmlLanguage::pt_BR);
  EXPECT_EQ(scope.emotion, _eTypeEmotion::Tired);
  ASSERT_TRUE(scope.phonemes);
  EXPECT_EQ(scope.phonemes->text, R"("a"b)");
  EXPECT_EQ(scope.phonemes->alphabet, _eTypePhonemeAlphabet::XSampa);

  EXPECT_FALSE(Document(R"(<phoneme alphabet="ipa" ph>x)").Scope().phonemes);
  EXPECT_EQ(Document(R"(<lang xml:lang="en-us">x)").Scope().language, SsmlLanguage::Unknown);
}

TEST(Ssml, KeepsSayAsContextsUpToTheFirstOtherElement) {
  const auto contexts = Document(R"(<say-as interpret-as="time"><s><say-as interpret-as="digits">)"
                                 R"(<say-as format="mdy" interpret-as="date">x)")
                            .Scope()
                            .contexts;
  // Contexts are listed from the innermost outwards. The s element ends the collection, so the
  // outer time is not reported and the next slot reads General.
  EXPECT_EQ(contexts[0], SayAsContext::DateMDY);
  EXPECT_EQ(contexts[1], SayAsContext::Digits);
  EXPECT_EQ(contexts[2], SayAsContext::General);
}

TEST(Ssml, TakesDeepNestingInItsStride) {
  std::string body;
  // Leaves 40,000 elements open, as the closing p matches none of them. Nested rates do not
  // multiply, so the result is still the 75 of a single slow.
  for (int i = 0; i < 20'000; ++i) body += R"(<prosody rate="slow">a<s>b</p>)";
  EXPECT_EQ(Document(body + "x").Scope().effect, (SsmlEffect{.rate = 75}));
}

}  // namespace
}  // namespace zuv
