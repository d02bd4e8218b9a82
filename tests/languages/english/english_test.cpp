/*
 * Follows English text through the stages of the front end: sentences, tags, phones and phrases.
 * Each test builds its language data from TinyEnglish and replaces only the trees or models it
 * needs, so that every score can be added up by hand. ExpectRows compares the printed stage for a
 * list of texts; an expected value such as "error 14008" is a failure the front end must report.
 * Tests that compare locales or properties build a front end for each.
 */
#include "frontend/pipeline/rows.h"
#include "languages/english/symbols.h"
#include "languages/english/tagging.h"
#include "languages/english/tiny_english.h"
#include "languages/registry.h"

namespace zuv::test {
namespace {

FrontEnd English(const TinyEnglish& data = {}, _eTypeLanguage locale = kLanguageEnUs,
                 const voicekit::Properties& properties = {}) {
  return FrontEnd(FindLanguageFactory, locale, data.Write(), properties);
}

TEST(English, EndsNoSentenceAfterAnAbbreviation) {
  // List 2 holds "dr" and "café" and ignores case, so "Dr." goes on. The exact list holds "No", so
  // "No." goes on but "no." ends the sentence. "édr" is one word and not in a list, while the
  // hyphen in "Ex-dr" leaves "dr" to be found.
  FrontEnd english = English();
  ExpectRows(
      english, Stage::Sentences,
      {
          {"a listed word goes on", "See Dr. Fish. Now", "See Dr. Fish. || Now"},
          {"each list has its own case rule", "No. one said no. Then", "No. one said no. || Then"},
          {"an accented letter belongs to the word", "A café. Or édr. End",
           "A café. Or édr. || End"},
          {"a hyphen does not", "Ex-dr. Fish", "Ex-dr. Fish"},
      });
}

TEST(English, TagsByTheSumOfItsTrees) {
  // Each line adds its score to the tag in field 31, and the highest sum wins. The second "read"
  // follows "she" and ends in "ad", so VBD gets 0.3 + 0.3 = 0.6 against 0.5 for NN. The rule of
  // tree 17 has no other condition and would outweigh the rest with 9.0, but that tree is not
  // asked. In the tie, 3 and 9 both get 2.0 and the lower tag, EX, is taken.
  FrontEnd english = English({.wordTrees = R"(
      0=PoS 1=0 31=10              -> 0.5
      0=PoS 1=1 3=she 31=26        -> 0.3
      0=PoS 1=16 15=ad 31=26       -> 0.3
      0=PoS 1=17 31=5              -> 9.0
      0=PoS 1=2 20=1 31=11         -> 0.6
      0=PoS 1=3 22=1 31=1          -> 1.0
      0=PoS 1=4 21=1 31=13         -> 0.7
      0=PoS 1=5 2="" 6=z 18=pret 31=6 -> 0.7
      0=PoS 1=6 4=tie 31=3|9       -> 2.0
      0=PoS 1=7 4=bad              -> "?")"});
  ExpectRows(
      english, Stage::Tags,
      {
          {"two weak trees beat a strong one", "she read she it", "she/NN read/VBD she/NN it/NN"},
          {"capitals", "Fish fish", "Fish/NNP fish/NN"},
          {"number words and what follows them", "TEN fish swim", "TEN/CD fish/NNS swim/NN"},
          {"prefixes and far neighbours", "pretty y z", "pretty/JJ y/NN z/NN"},
          {"the lower tag wins a tie", "tie", "tie/EX"},
          {"a leaf that is no score", "bad", "error 14008"},
      });
  // Only the second "read" has "she" before it and becomes VBD, which picks the lexicon entry
  // read/VBD. The first is a noun and falls back to the entry without a tag.
  ExpectRows(english, Stage::Phones,
             {
                 {"the tag chooses the reading", "read she read", "r iy d | sh iy | r eh d"},
             });
  // An empty string leaves the tree file out of the data, and tagging cannot run without it.
  EXPECT_EQ(English({.wordTrees = ""}).Print(Stage::Tags, "fish"), "error 14007");
}

TEST(English, HasBroadTags) {
  using namespace english;
  EXPECT_EQ(BroadTagOf(PoSTag_Adjective_Comparative), G2PPoSTag_Adjective);
  EXPECT_EQ(BroadTagOf(PoSTag_Noun_Plural), G2PPoSTag_Noun);
  EXPECT_EQ(BroadTagOf(PoSTag_Verb_BaseForm), G2PPoSTag_Verb);
  EXPECT_EQ(BroadTagOf(kUntagged), kUntagged);
  EXPECT_EQ(BroadTagOf(PoSTag_END + 1), 51);
}

TEST(English, ReadsCliticsByThePhonemeBefore) {
  // The patterns in TinyEnglish make the apostrophe and the letters after it a word of their own,
  // so the clitic is read from the last phoneme of the word before. 'll, 've and 're are a bare
  // consonant after the vowel of "she" and get a vowel after the t of "it". "'lls" is none of the
  // known endings and stays unsaid.
  FrontEnd english = English();
  ExpectRows(english, Stage::Phones,
             {
                 {"'s after a voiceless sound", "it's", "ih t | s"},
                 {"'s after a sibilant gets a vowel", "horse's", "hh ao r s | ih z"},
                 {"'s after sh stays voiceless", "fish's", "f ih sh | ih s"},
                 {"'s elsewhere", "car's", "k aa r | z"},
                 {"'ll, in any case", "she'LL it'll", "sh iy | l | ih t | ah l"},
                 {"'ve", "she've it've", "sh iy | v | ih t | ah v"},
                 {"'re", "she're it're", "sh iy | r | ih t | er"},
                 {"no other ending", "she'lls", "sh iy | -"},
             });
  EXPECT_EQ(English({}, kLanguageEnIn).Print(Stage::Phones, "horse's car's"),
            "hh ao r s | ih zh | k aa r | zh");
}

TEST(English, ChangesTheArticleBeforeAVowel) {
  const voicekit::Properties portVoice = {{"_synthesis_type", "UC_M"}};
  const auto vowels = [](FrontEnd&& english) {
    std::string all;
    for (const char* text : {"the apple", "The apple", "THE apple", "the car", "the zzz", "the"}) {
      // Skips "dh" and keeps three characters, the blank and the vowel: "dh iy | ae p ax l" gives
      // " iy". Each expected string is therefore six such pieces, in the order of the texts. "zzz"
      // has no phonemes, so the article before it stays ax, just as it does at the end.
      all += english.Print(Stage::Phones, text).substr(2, 3);
    }
    return all;
  };
  EXPECT_EQ(vowels(English()), " iy iy ax ax ax ax");
  EXPECT_EQ(vowels(English({}, kLanguageEnGb)), " iy iy iy ax ax ax");
  EXPECT_EQ(vowels(English({}, kLanguageEnAu)), " iy ax ax ax ax ax");
  EXPECT_EQ(vowels(English({}, kLanguageEnIn)), " iy ax ax ax ax ax");
  EXPECT_EQ(vowels(English({}, kLanguageEnIn, portVoice)), " iy iy iy ax ax ax");
}

TEST(English, HasStrongFormsAtEdges) {
  // The strong forms come from lists 1 and 4 of TinyEnglish: "a" is ey at a start and "to" is t uw
  // at an end. A semicolon counts as such an edge, a comma does not. List 4 also has "car" as k
  // aa, but that is one phoneme shorter than the lexicon's k aa r and is not used.
  FrontEnd english = English();
  ExpectRows(english, Stage::Phones,
             {
                 {"the first and the last word", "a to a to", "ey | t ax | ax | t uw"},
                 {"both sides of a long break", "it to; a fish", "ih t | t uw ; | ey | f ih sh"},
                 {"not of a short one", "it to, a fish", "ih t | t ax , | ax | f ih sh"},
                 {"nor if the length differs", "it car; it", "ih t | k aa r ; | ih t"},
             });
}

TEST(English, PronouncesWordGroups) {
  // A leaf holds the number of words in the group and then one pronunciation per word, parted by
  // "#". "new car" takes two words, so the search goes on at "fish" and the rule for "car fish" is
  // never tried. "last it" has four pieces for two words: l and v are used, the other two dropped.
  FrontEnd english = English({.multiWordTree = R"(
      0=new 1=car  -> "2  n iy# k ah"
      0=car 1=fish -> "2 z#z"
      0=last       -> "1 l#v#v#v"
      0=week       -> "17 w"
      0=horse      -> "1x w")"});
  ExpectRows(
      english, Stage::Phones,
      {
          {"the window moves past the group", "it new car fish", "ih t | n iy | k ah | f ih sh"},
          {"pieces beyond the sentence are ignored", "last it", "l | v"},
          {"too long a group", "week", "error 14028"},
          {"a count that is no number", "horse", "error 14028"},
      });
}

TEST(English, ReadsOtherScripts) {
  FrontEnd english = English({.foreignScripts = true});
  ExpectRows(english, Stage::Phones,
             {
                 {"each has its own lexicon", "it πας да it", "ih t | p aa s | d aa | ih t"},
                 {"a clitic follows its own word", "it's πας's", "ih t | s | p aa s | ih z"},
                 {"Hangul", "it 한아", "ih t | hh aa n aa"},
             });
  // The letter rules give both α the stress 2. With no primary stress in the word, the last vowel
  // is raised to 1; "нуна" already has one from its uw1 and is left alone.
  ExpectRows(english, Stage::Phonetic,
             {
                 {"a predicted word gets a primary stress", "παπα", "p aa2 p aa1 ."},
                 {"but no second one", "нуна", "n uw1 n aa2 ."},
             });
  EXPECT_EQ(english.Print(Stage::Words, "한"), "한");
  EXPECT_EQ(English({}, kLanguageEnGb).Print(Stage::Words, "한아"), "hh aa n  aa  ");
}

TEST(English, AmericanPortVoicesHaveTheirOwnNamesForHangul) {
  FrontEnd english = English({}, kLanguageEnUs, {{"_synthesis_type", "UC_M"}});
  ILanguage& language = english.language();
  language.InputText("닭총");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  EXPECT_EQ(language.GetUtterance().words().first()->pronunciation, "d A l g tS @U N ");
}

TEST(English, BreaksByTreesAwayFromOtherBreaks) {
  // Field 4 is the word before the possible break and field 5 the word after it. For a short
  // break, field 31 tells the score for it (1) from the score against it (0), and the first must
  // be at least three times the second: S has 3.5 to 1.0 and breaks, weak has 3.5 to 1.2, about
  // 2.9, and does not. L gives a long break, printed as 2.
  const TinyEnglish data{.wordTrees = R"(
      0=LPB 1=41 4=L 31=1         -> 0.1
      0=SPB 1=0 4=S|weak 31=1     -> 3.5
      0=SPB 1=1 4=S 31=0          -> 1.0
      0=SPB 1=1 4=weak 31=0       -> 1.2
      0=SPB 1=2 5=apple 23=2 26=4 27=3 28=3 29=1 30=2 31=1 -> 1.0
      0=LPB 1=0 4=bad             -> 7)"};
  FrontEnd english = English(data);
  ExpectRows(
      english, Stage::Phrases,
      {
          {"not in the first three words", "L S L L x x", "[L S L L:2] [x x]"},
          {"nor in the three after a break", "x x x S S S S S x x",
           "[x x x S:1] [S S S S:1] [x x]"},
          {"nor in the last two", "x x x x L x", "[x x x x L x]"},
          {"nor just before punctuation", "x x x L x x, x", "[x x x L x x:1] [x]"},
          {"a short one needs three to one", "x x x weak x x", "[x x x weak x x]"},
          {"words and syllables are counted", "x x x it apple x x", "[x x x it:1] [apple x x]"},
          {"a leaf that is no score", "bad", "error 14055"},
      });
  // By the trees this text would break after L, its fourth word, so the unbroken result is due to
  // the property alone.
  EXPECT_EQ(
      English(data, kLanguageEnUs, {{"language_dependent_do_not_predict_phrase_break", "true"}})
          .Print(Stage::Phrases, "x x x L x x"),
      "[x x x L x x]");
}

TEST(English, BreaksByAPhrasingModelIfItHasOne) {
  // The model asks for a break before any determiner, so the rows show which limits hold it back:
  // the length of the sentence and the distance to its edges and to other breaks. Its breaks are
  // printed as 8, not as 1 or 2 like those of the trees.
  FrontEnd english =
      English({.phrasingModel = "\nunused\n1\n1 if Var3=_DT then goto 2 else 0\n2 class = 1\n"});
  ExpectRows(english, Stage::Phrases,
             {
                 {"before a determiner", "x x it the the x x", "[x x it:8] [the the x x]"},
                 {"not in a short sentence", "x x it the x x", "[x x it the x x]"},
                 {"not near an edge", "x it the x x x it the", "[x it the x x x it the]"},
                 {"not near another break", "x, x it the x x x", "[x:1] [x it the x x x]"},
             });
  const std::string labels = english.Print(Stage::Queue, "x x it the the x x");
  // The predicted break must also reach the labels, as a pause between the t of "it" and the dh of
  // "the".
  EXPECT_NE(labels.find("ih^t-pau+dh=ax@x_x/"), std::string::npos) << labels;
}

}  // namespace
}  // namespace zuv::test
