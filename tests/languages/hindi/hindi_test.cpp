/*
 * Tests Hindi both by its parts and as a whole. The parts are the change of Devanagari into Latin
 * letters, the removal of unspoken vowels, the cutting of Latin words, the reading of Hangul and
 * the finding of endings. Complete front ends then show how these work together in phonemes, tags,
 * syllables, phrases and labels. The last two tests replace the prosody trees, after loading or
 * while building, and check what remains when they are bad.
 */
#include <gmock/gmock.h>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/rows.h"
#include "languages/hindi/hangul_reading.h"
#include "languages/hindi/letter_rules.h"
#include "languages/hindi/tagging.h"
#include "languages/hindi/transliteration.h"
#include "languages/locale_front_end.h"
#include "support/folders.h"
#include "voicekit/language/prosody_trees.h"
#include "voicekit/language/sections.h"

namespace zuv::test {
namespace {

using namespace hindi;

TEST(Hindi, Transliteration) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"कमल", "kamala"},                           // each consonant keeps its vowel
      {"किताब", "kitaaba"},                        // a vowel sign takes its place
      {"क्या", "kyaa"},                             // so does the virama, which writes nothing
      {"हिंदी", "hin:d:ii"}, {"क़", "k~a"},          // a nukta written apart
      {"क़ी", "k~ii"},       {"क\u200Dम", "kama"},  // a joiner is left out
      {"।", "|"},           {"१२", "12"},
  };
  // The result is still a spelling and not a pronunciation: "kamala" keeps its final vowel here,
  // and a later step removes it.
  for (const auto& [devanagari, it3] : cases) EXPECT_EQ(ToIT3(devanagari), it3) << devanagari;
}

TEST(Hindi, Reading) {
  FrontEnd hindi = Locale("hi_IN");
  // In the second row the middle vowel falls because the first and the last stay, giving "k a m l
  // aa". The same anusvara is n in "हिंदी", where a dental follows, and ng~ in "अंक", where k
  // follows.
  ExpectRows(hindi, Stage::Phones,
             {
                 {"a final schwa goes", "कमल", "k a m a l"},
                 {"so does one between two kept ones", "कमला", "k a m l aa"},
                 {"unless the word is an exception", "समझ", "s a m jh"},
                 {"a vowel sign", "किताब", "k i t aa b"},
                 {"a cluster", "क्या", "k y aa"},
                 {"the anusvara takes the nasal of the letter after it", "हिंदी", "h i n d: ii"},
                 {"and before k the velar one", "अंक", "a ng~ k"},
                 {"and at the end none", "यं", "y a"},
                 {"the first lexicon, whole", "है", "h ai"},
                 {"the second, for a chunk", "भारत", "bh aa r a t"},
                 {"a word without vowel letters is spelled", "tv 12", "t: ii v ii | e k d: o"},
                 {"a Latin chunk by the letter rules", "fax", "ph a k s"},
                 {"the automaton spells the start of a chunk", "xbox", "e k s b o k s"},
             });
}

TEST(Hindi, LetterRules) {
  FrontEnd hindi = Locale("hi_IN");
  const CLanguageData& data = hindi.language().GetLanguageData();
  constexpr PhonemeClasses kClasses{.vowel = 0x8000, .consonant = 0x4000, .schwa = 0x2000};
  // Runs the deletion on letters given as text and prints each with its mark. Both can change in
  // place: a letter that loses its vowel goes from "la" to "l" and is marked H, while one that is
  // left as it was is marked F.
  const auto marks = [&](std::vector<std::string> texts) {
    std::vector<Letter> letters;
    for (std::string& text : texts) letters.push_back({std::move(text)});
    DeleteSchwas(data, kClasses, letters);
    std::string printed;
    for (const Letter& letter : letters) printed += letter.text + ":" + letter.mark + " ";
    return printed;
  };
  // The last vowel goes first, so "ma" now stands before a bare consonant and must keep its own.
  EXPECT_EQ(marks({"ka", "ma", "la"}), "ka:F ma:F l:H ");
  // With one letter more, "la" is the one that stands before the bare k and stays. "ma" is then
  // between two letters that keep their vowels, and loses its own.
  EXPECT_EQ(marks({"ka", "ma", "la", "ka"}), "ka:F m:H la:F k:H ");
  EXPECT_EQ(marks({"i", "ya"}), "i:F ya:F ");             // y keeps its vowel after i
  EXPECT_EQ(marks({"ka", "r", "ya"}), "ka:F r:H ya:F ");  // and after a bare consonant
  EXPECT_THAT(CutGraphemes("aai"), testing::ElementsAre("aa", "i"));
  // A doubled vowel is kept together, so this is not cut as "ai" and "i".
  EXPECT_THAT(CutGraphemes("aii"), testing::ElementsAre("a", "ii"));
  // The capital is read like a small letter, f becomes ph, and x gives two pieces, k and s.
  EXPECT_THAT(CutGraphemes("Fax"), testing::ElementsAre("ph", "a", "k", "s"));
  EXPECT_THAT(CutGraphemes("chip"), testing::ElementsAre("ch", "i", "p"));
  // The c is read as s before i, and in "chip" above it forms one piece with h.
  EXPECT_THAT(CutGraphemes("city"), testing::ElementsAre("s", "i", "t", "y"));
}

TEST(Hindi, Hangul) {
  EXPECT_EQ(ReadHangul("한국"), "h a n g u g ");
  // Each syllable has places for an opening consonant, a vowel and a closing consonant. An empty
  // opening leaves two blanks, and an empty closing leaves one more after the vowel's own, so
  // callers must expect runs of blanks.
  EXPECT_EQ(ReadHangul("아"), "  a  ");
  // The closing consonant of the first syllable is read as s because a vowel follows; before
  // another consonant or at the end, as in the next two cases, the same letter is t.
  EXPECT_EQ(ReadHangul("갓아"), "g a s   a  ");
  EXPECT_EQ(ReadHangul("갓가"), "g a t g a  ");
  EXPECT_EQ(ReadHangul("갓"), "g a t ");
  // Text without Hangul gives an empty reading.
  EXPECT_EQ(ReadHangul("x"), "");
  FrontEnd hindi = Locale("hi_IN");
  ExpectRows(hindi, Stage::Phones, {{"a Hangul word", "한국 कमल", "h a n g u g | k a m a l"}});
}

TEST(Hindi, Endings) {
  EXPECT_EQ(EndingOf("kiyon:"), "iyon:");
  // The shorter "iyon:" would fit here as well, so the longest ending wins.
  EXPECT_EQ(EndingOf("laraaiyon:"), "aaiyon:");
  // No ending is reported as an empty optional, not as an empty string.
  EXPECT_EQ(EndingOf("e"), std::nullopt);
  EXPECT_EQ(EndingOf("kamala"), std::nullopt);
}

TEST(Hindi, TagsSyllablesAndPhrases) {
  FrontEnd hindi = Locale("hi_IN");
  ExpectRows(hindi, Stage::Tags,
             {
                 {"postpositions, verbs and nouns", "हम घर के अंदर हैं।",
                  "hama/NN ghara/NN ke/PREP an:d:ara/NN hain:/VFM"},
                 {"the ending of a verb", "वह जाता", "vaha/NN jaataa/VFM"},
             });
  ExpectRows(hindi, Stage::Syllables,
             {
                 {"C V . C V C, no stress with two short vowels", "कमल", "k a . m a l"},
                 {"a long first vowel is stressed", "भारत", "'bh aa . r a t"},
                 {"V V", "आई", "'aa . ii"},
             });
  // The 1 after "ke" is the strength of the break that closes the phrase. The second row ends in
  // the same postposition, but nothing follows it.
  ExpectRows(hindi, Stage::Phrases,
             {
                 {"a break after a postposition before a noun", "हम घर के अंदर हैं।",
                  "[hama ghara ke:1] [an:d:ara hain:]"},
                 {"never after the last word", "हम घर के", "[hama ghara ke]"},
             });
}

TEST(Hindi, Labels) {
  FrontEnd hindi = Locale("hi_IN");
  const std::string queue = hindi.Print(Stage::Queue, "भारत में किताब है");
  // The ending's name on its syllable's lines, "x" on a word's other syllables, 0 on pauses.
  EXPECT_THAT(queue, testing::HasSubstr(
                         "\nt^m-en:+k=i@2_1/A:0_1_3/B:1-1-2@1-1&3-4#2-3$2-2!2-1;0-0|en:/C:1+1+2"
                         "/D:NN_2/E:NN+1@2+3&2+2#1+1/F:NN_2/G:0_0/H:6=4^1=1|men/I:0=0/J:6+4-1\n"));
  EXPECT_THAT(queue, testing::HasSubstr("/H:6=4^1=1|x/I:"));
  EXPECT_THAT(queue, testing::StartsWith("x^x-pau+bh=aa@x_x/A:0_0_0/"));
  EXPECT_THAT(queue, testing::HasSubstr("/H:x=x^1=1|0/"));
}

// A partial load that replaces the trees has them read again; bad ones leave none.
TEST(Hindi, APartialLoadReadsTheTreesAgain) {
  FrontEnd hindi = Locale("hi_IN");
  const TempFolder folder;
  const auto tag = static_cast<uint32_t>(_eTypeLanguageData::AdditionalBinary);
  // Wraps the given tree bytes in a language file with a single record and loads it over the
  // running language. The path array points into the string with the file name, which therefore
  // has to live until the call returns.
  const auto load = [&](std::string_view trees) {
    const std::string part = folder.write(
        "part", voicekit::WriteLanguageFile({{tag, Bytes(trees.begin(), trees.end())}}));
    const char* const paths[] = {part.c_str()};
    return hindi.language().LoadPartialBinary(paths);
  };
  // These trees ask for a break at every word, so a missing break in the result comes from the
  // rules around them.
  const Bytes breakEverywhere = voicekit::CompileProsodyTrees("tree b\n-> B\ntree a\n-> N\n");
  EXPECT_EQ(load(AsText(breakEverywhere)), kResultOk);
  // No break follows the first word or the last, although the trees ask for one there too.
  ExpectRows(hindi, Stage::Phrases,
             {{"new trees, never at the edges", "हम घर के", "[hama ghara:1] [ke]"}});
  // The failed load is reported and the earlier trees are not kept. The next check uses the
  // sentence that had a break after "ke" in the phrase test, and now it is a single phrase.
  EXPECT_EQ(load("\x03"), kResultBadProsodyTrees);
  ExpectRows(hindi, Stage::Phrases, {{"none", "हम घर के अंदर हैं", "[hama ghara ke an:d:ara hain:]"}});
}

TEST(Hindi, ProsodyTreesAreRequired) {
  // Unlike a bad partial load, which leaves the language usable, missing or bad trees stop the
  // front end from being built.
  EXPECT_THROW(Locale("hi_IN", {}, {{"prosody_trees.txt", ""}}), std::runtime_error);
  EXPECT_THROW(Locale("hi_IN", {}, {{"prosody_trees.txt", ""}, {"additional.txt", "\x03"}}),
               std::runtime_error);
  // The lengths add up, but a node points past the end.
  const std::string badNode(
      "\x0B\x00\x01\x00\x00\x00\x02\x00x\x00\x01\x00\x00\x00\x09\x00\x00\x00"
      "\x0B\x00\x01\x00\x00\x00\x02\x00x\x00\x01\x00\xFF\x00\x00\x00\x00\x00",
      36);
  // The bytes contain zeros, so the string above is given its length of 36; built from the pointer
  // alone it would end at the first zero, and the test would no longer reach the bad node.
  EXPECT_THROW(Locale("hi_IN", {}, {{"prosody_trees.txt", ""}, {"additional.txt", badNode}}),
               std::runtime_error);
}

}  // namespace
}  // namespace zuv::test
