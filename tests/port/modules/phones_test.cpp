// From phone strings to labelled phones in phrases.
#include <gmock/gmock.h>

#include "port/modules/attributes.h"
#include "port/modules/modules.h"
#include "port/modules/served_voice.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

using namespace port;
using testing::ElementsAre;

// The modules are const and shared by the tests, which pass pointers to them as the chain to run.
const TSSMLParser kParser;
const TProsody kProsody;
const TChunking kChunking;

// A missing attribute shows as "-", which keeps it apart from an empty one.
std::vector<std::string> OfEachPhone(INode& root, std::string_view attribute) {
  std::vector<std::string> values;
  for (const INode* ph : FindElements(root, {"ph"})) {
    values.emplace_back(ph->getAttribute(attribute).value_or("-"));
  }
  return values;
}

// Words stand in brackets and syllables in parentheses; a star is a short pause.
std::string Outline(INode& sentence) {
  // Opening signs go before the phone's name and closing ones after it, so "[(m" starts a word and
  // a syllable, and "_]" is a pause that ends a word. The sentence type comes last, and stands
  // alone if there are no phones.
  std::string text;
  for (const INode* ph : FindElements(sentence, {"ph"})) {
    const auto sign = [&](const char* flag, const char* shown) {
      text += BoolAttribute(ph, flag) ? shown : "";
    };
    sign("ws", "[");
    sign("ss", "(");
    text += TextAttribute(ph, "name");
    sign("sp", "*");
    sign("se", ")");
    sign("we", "]");
    text += ' ';
  }
  return text.append(TextAttribute(&sentence, "type"));
}

TEST(PhoneParser, ReadsPhonesAndSigns) {
  // Punctuation sets the type and may add a pause, as the comma does in "a , m". Between bars,
  // "sp" is no phone of its own but a flag on the one before, hence "a*"; in "spa" only the phones
  // "s" and "a" remain. The same goes for signs of other scripts: ";" asks a question in Greek.
  const std::pair<std::string, const char*> cases[] = {
      {Phones("m|a|s"), "_] [(m a s] [_ affirmative"},
      {Phones("m") + Phones("a"), "_] [(m)] [(a] [_ affirmative"},
      {Phones("ma.mi1?"), "_] [(m a) (m i1] [_ question"},
      {Phones("a , m"), "_] [(a)] [_] [(m] [_ affirmative"},
      {Phones("_a,,"), "_ (a)] [_ comma"},
      {Phones("a|sp|m!"), "_] [(a* m] [_ exclamation"},
      {Phones("spa"), "_] [(s a] [_ affirmative"},
      {"<phoneme lang='el' alias=';'/>", "_ question"},
      {Phones("a") + "<phoneme lang='ar' alias='-'/>", "_] [(a)] [_ comma"},
      {"<div>no phones here</div>" + Phones("a"), "_] [(a] [_ affirmative"}};
  const ServedVoice voice;
  for (const auto& [content, outline] : cases) {
    // Each case is parsed afresh, and at(0) throws if no sentence comes out.
    EXPECT_EQ(Outline(*voice.Rewrite({&kParser}, content).at(0)), outline) << content;
  }
}

TEST(PhoneParser, CompletesIdsAndTheDomain) {
  const auto sentences =
      ServedVoice().Rewrite({&kParser},
                            "<s type='Question' domain_question='lively' domain_affirmative='calm'>"
                            "<div>x</div><ph name='m'/><ph name='m' id='1'/><ph name='q'/></s>");
  // The missing id of "m" is filled in from the voice, an id already given stays even though it
  // differs, and a phone the voice lacks gets none. The domain comes from the attribute for the
  // sentence's type, whatever its case.
  EXPECT_THAT(OfEachPhone(*sentences.at(0), "id"), ElementsAre("3", "1", "-"));
  EXPECT_EQ(sentences[0]->getAttribute("domain"), "lively");
}

TEST(Prosody, LabelsEveryPhone) {
  const auto sentences = ServedVoice().Rewrite(
      {&kParser, &kProsody}, "<s type='question'><div POS='NN'>" + Phones("ma.mi1") +
                                 "</div><div POS='VB'>" + Phones("a") + "</div></s>" +
                                 "<s><ph name='q' ws='1' ss='1' id='999'/></s>");
  // A label starts with the two phones before, the phone itself and the two after, then its place
  // in the syllable from both ends: "@1_2" is the first of two. An "x" stands where there is no
  // value. The 1 of "i1" leaves the name and appears as the stress, so "B:0" turns into "B:1" for
  // the second syllable, and the first one already announces it in "C:1".
  EXPECT_THAT(OfEachPhone(*sentences.at(0), "full"),
              ElementsAre("x^x-pau+m=a@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:1",
                          "x^pau-m+a=m@1_2/A:0_0/B:0-0-2@1-2|a/C:1+0/D:x/E:NN+2@1+2/F:VB/H:1/T:0",
                          "pau^m-a+m=i@2_1/A:0_0/B:0-0-2@1-2|a/C:1+0/D:x/E:NN+2@1+2/F:VB/H:1/T:0",
                          "m^a-m+i=a@1_2/A:0_0/B:1-0-2@2-1|i/C:0+0/D:x/E:NN+2@1+2/F:VB/H:1/T:0",
                          "a^m-i+a=pau@2_1/A:0_0/B:1-0-2@2-1|i/C:0+0/D:x/E:NN+2@1+2/F:VB/H:1/T:0",
                          "m^i-a+pau=x@1_1/A:1_0/B:0-0-1@1-1|a/C:0+0/D:NN/E:VB+1@2+1/F:x/H:1/T:1",
                          "i^a-pau+x=x@x_x/A:x_x/B:x-x-x@x-x|x/C:x+x/D:x/E:x+x@x+x/F:x/H:x/T:1"));
  // A phone unknown to the voice, with an id beyond its phones, still gets a label, in which the
  // syllable has no vowel.
  EXPECT_THAT(OfEachPhone(*sentences.at(1), "full"), ElementsAre(testing::HasSubstr("|x/C:")));
}

TEST(Chunking, SharesEachPauseBetweenTwoPhrases) {
  const ServedVoice voice;
  // The comma splits the sentence in two, and its pause appears both at the end of the first
  // phrase and at the start of the second.
  const auto phrases = voice.Rewrite({&kParser, &kChunking},
                                     "<s type='question'><div sil_duration='70'>" + Phones("ma,") +
                                         "</div><div>" + Phones("si1") + "</div></s>");
  ASSERT_EQ(phrases.size(), 2u);
  EXPECT_THAT(OfEachPhone(*phrases[0], "name"), ElementsAre("_", "m", "a", "_"));
  EXPECT_THAT(OfEachPhone(*phrases[1], "name"), ElementsAre("_", "s", "i1", "_"));
  const auto read = [](const INode& node, std::string_view names) {
    std::vector<std::string_view> values;
    for (const auto name : SplitWords(names)) values.push_back(TextAttribute(&node, name));
    return values;
  };
  constexpr char kEnding[] = "type sent_start_silence sent_end_silence SentenceBoundary";
  // The 70 from sil_duration counts once, at the end of the first phrase; the second starts with
  // 0. The first phrase takes its type from the comma and the last keeps that of the sentence.
  EXPECT_THAT(read(*phrases[0], kEnding), ElementsAre("comma", "0", "70", "0"));
  EXPECT_THAT(read(*phrases[1], kEnding), ElementsAre("question", "0", "400", ""));
  // The neighbours of the copied pause reach across the split: "m" and "a" from the first phrase,
  // "s" and "i1" from the second.
  EXPECT_THAT(read(*FindElement(*phrases[1], "ph"), "ll l r rr"), ElementsAre("3", "1", "4", "2"));

  // Without elements around the words, the copy of the pause must still get into the phrase.
  const auto bare = voice.Rewrite({&kParser, &kChunking}, Phones("a,m"));
  ASSERT_FALSE(bare.empty());
  EXPECT_THAT(OfEachPhone(*bare.back(), "name"), ElementsAre("_", "m", "_"));
}

}  // namespace
}  // namespace zuv::test
