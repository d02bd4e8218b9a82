/*
 * Takes Korean text through word reading, sentence ends, pronunciation, phrases, labels and the
 * port voice's XML. Numbers, Latin words, Hanja and kana are first written in Hangul; rules or
 * trees then turn the letters into phonemes, which the labels and XML carry. Most tests use the
 * locale's own data, while those about edges replace one rule table or tree by file name. A stage
 * that fails prints "error" and a code, which those tests compare.
 */
#include "frontend/pipeline/rows.h"
#include "languages/korean/latin_words.h"
#include "languages/locale_front_end.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

// A rule table with only the sets that every sentence needs, and `more` lines.
std::string Rules(std::string_view more = {}) {
  // Twelve sets with one line each. Their rules are about a consonant 9 that the texts tested with
  // this table do not contain, so the sets exist without changing anything; a set that is absent
  // would end the sentence with an error.
  std::string rules =
      "E 999 -> 999\nJongSung 9 -> 9\nCV 9a -> 9a\nCSC 9~9 -> 9~9\n"
      "v_CV a_9a -> 9a\ncv_CV 9a_9a -> 9a\ncv_CVc 9a_9a_ -> 9a\nCC 99 -> 99\n"
      "CCV 99a -> 99a\nvCCV a99a -> 99a\ncvCCV 9a99a -> 99a\ncvCCVc 9a99a_ -> 99a\n";
  return rules + std::string(more);
}

TEST(Korean, PronunciationRules) {
  FrontEnd korean = Locale("ko_KR");
  // Capital phonemes are finals, and gv is the voiced ㄱ. In 한국어 the last syllable has a silent
  // initial, so the ㄱ of 국 moves there and, now between vowels, is voiced.
  ExpectRows(korean, Stage::Phones,
             {
                 {"a final moves to a silent initial", "한국어", "h a N gv u gv eo"},
                 {"a stop before a nasal becomes one", "국물", "g u NG m u L"},
                 {"a plain consonant after a stop is tensed", "학교", "h a G kk yo"},
                 {"ㅎ joins the next consonant", "좋다", "j o t a"},
                 {"a word beginning that the table spells out", "맛있다", "m a s i D tt a"},
                 {"a final meets the next word's initial", "밥 먹어", "b a M | m eo gv eo"},
                 {"a final before a pause is said plainly", "옷", "o D"},
                 {"the glide of ㅕ after ㅈ is dropped", "져", "j eo"},
                 {"a pair that no rule covers stays", "각 아", "g a G | a"},
                 {"a pause between words keeps the final", "밥, 먹어", "b a B , | m eo gv eo"},
             });
}

TEST(Korean, RulesAtTheEdgesOfTheTable) {
  // Without a rule for the pair ㄱㅇ, 각아 keeps both consonants.
  FrontEnd plain = Locale("ko_KR", {}, {{"jamo_rules.txt", Rules()}});
  ExpectRows(plain, Stage::Phones,
             {
                 {"no rule for the pair", "각아", "g a G a"},
                 {"an open syllable and the next", "가가", "g a gv a"},
                 {"two words, the first ending open", "가 가", "g a | gv a"},
                 {"a final and nothing after it", "각", "g a G"},
             });
  // A rule that holds unless a longer context says otherwise.
  FrontEnd weak = Locale("ko_KR", {}, {{"jamo_rules.txt", Rules("CC 1N -> _1 10001\n")}});
  // The 10001 marks the rule as weak. For 각아 the pair 1N matches, the longer sets are asked and
  // have nothing, so _1 stands: the final is emptied and ㄱ becomes the next initial.
  ExpectRows(weak, Stage::Phones, {{"the longer sets have no rule", "각아", "g a gv a"}});
  // A rule of "CC" for the vowel ㅢ asks the longer sets first.
  FrontEnd ui = Locale("ko_KR", {}, {{"jamo_rules.txt", Rules("CC 1N -> _1\nCCV 1Nt -> 1Nt\n")}});
  // In 각의 the longer rule 1Nt keeps both consonants and wins over the pair rule. 각이 has another
  // vowel, so the pair rule moves its ㄱ.
  ExpectRows(ui, Stage::Phones,
             {{"before ㅢ", "각의", "g a G ui"}, {"before another vowel", "각이", "g a gv i"}});
  // A candidate's tags must fit those of the morphemes.
  FrontEnd tagged = Locale("ko_KR", {}, {{"jamo_rules.txt", Rules("CC 1N -> _1 @ NNG JKS\n")}});
  // The two tags belong to the two sides of the pair. In 국이 the final ends a noun and the initial
  // begins a particle, so the rule applies; in 국어 both lie in one noun and the letters stay.
  ExpectRows(tagged, Stage::Phones,
             {{"a noun and a particle", "국이", "g u gv i"}, {"one noun", "국어", "g u G eo"}});
}

// Rules for every context of "가가각 각가 각" that hold only unless a longer context says
// otherwise, so that each pass asks all its sets.
constexpr std::string_view kWeakRules[] = {
    "E 9a_ -> 9a_",
    "JongSung 1 -> 1 10001",
    "CV 1a -> 1a 10001",
    "CSC 1~1 -> 1~1 10001",
    "v_CV a_1a -> 1a 10001",
    "cv_CV 1a_1a -> 1a 10001",
    "cv_CVc 1a_1a1 -> 1a 10001",
    "CC 11 -> 11 10001",
    "CCV 11a -> 11a 10001",
    "vCCV a11a -> 11a 10001",
    "cvCCV 1a11a -> 11a 10001",
    "cvCCVc 1a11a_ -> 11a 10001",
};

TEST(Korean, MissingRuleSetsEndTheSentence) {
  // Matched by index with kWeakRules: a new set needs its rule and its code at the same place in
  // both arrays.
  const std::string_view codes[] = {"14032", "14038", "14033", "14034", "14040", "14041",
                                    "14042", "14043", "14044", "14045", "14046", "14047"};
  for (size_t left = 0; left < std::size(kWeakRules); ++left) {
    std::string rules;
    for (size_t i = 0; i < std::size(kWeakRules); ++i) {
      // Each set has a single line, so leaving out one line removes the whole set.
      if (i != left) rules += std::string(kWeakRules[i]) + "\n";
    }
    FrontEnd korean = Locale("ko_KR", {}, {{"jamo_rules.txt", rules}});
    // The text has open syllables and finals before ㄱ, both inside a word and across words, and a
    // final at the very end, so each of the twelve sets is needed once the shorter ones are weak.
    EXPECT_EQ(korean.Print(Stage::Phones, "가가각 각가 각"), "error " + std::string(codes[left]))
        << kWeakRules[left];
  }
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

TEST(Korean, SyllablesAndPhrases) {
  FrontEnd korean = Locale("ko_KR");
  // 123 is read 백이십삼: the ㄱ of 백 moves to the silent initial of 이 and is voiced, and the final of
  // 십 tenses the ㅅ of 삼.
  ExpectRows(korean, Stage::Syllables,
             {
                 {"a lenis initial after a sonorant is voiced; a silent one is no phoneme",
                  "한국어", "h a N . gv u . gv eo"},
                 {"also across words", "가 가", "g a | gv a"},
                 {"but not where a phrase begins", "가, 가", "g a | g a"},
                 {"Latin, digits, Hanja and kana are read as Hangul", "abc 가 123 漢字 かな",
                  "a B . k eu | gv a | bv ae . gv i . s i B . ss a M | hv a N . jv a | gv a . n a"},
             });
  // A comma gives 1 and a semicolon 2, and both end a phrase. 255 means undecided and does not, so
  // two words stay together in the middle phrase.
  ExpectRows(korean, Stage::Phrases,
             {
                 {"short and long pauses part the phrases; the rest stay undecided",
                  "가, 가 가; 가", "[가:1] [가:255 가:2] [가:255]"},
             });
  // With this property the first consonant of a word stays plain even after a vowel: g, where the
  // row above without it has gv.
  FrontEnd unvoiced = Locale("ko_KR", {{"CKorean::NoVoicedConsonantInEojeolBeginning", "true"}});
  ExpectRows(unvoiced, Stage::Syllables, {{"a voice that wants none", "가 가", "g a | g a"}});
}

TEST(Korean, SentenceEnds) {
  FrontEnd korean = Locale("ko_KR");
  // "Dr." is in the lists and does not end the sentence; "Kim." is not and does.
  ExpectRows(korean, Stage::Sentences,
             {{"an abbreviation in the word lists goes on", "Dr. Kim 가요. Kim. 네",
               "Dr. Kim 가요. || Kim. || 네"}});
}

TEST(Korean, Labels) {
  FrontEnd korean = Locale("ko_KR");
  // Silence is #s at a pause and #e at the ends of the text. In these rows the first of the last
  // two flags is 1 on the final phoneme of the text, and the second is 1 just for the question.
  ExpectRows(korean, Stage::Queue,
             {
                 {"a question of one vowel", "아?",
                  "x^x-#e+a=#s/S:x@x_x/U:x_x|x-x\n"
                  "x^#e-a+#s=x/S:1@1_1/U:1_1|1-1\n"
                  "#e^a-#e+x=x/S:x@x_x/U:x_x|x-x\n"},
                 {"two phrases; a word of two syllables counts from 2", "가나, 가",
                  "x^x-#e+g=a/S:x@x_x/U:x_x|x-x\n"
                  "x^#e-g+a=n/S:1@2_2/U:2_3|0-0\n"
                  "#e^g-a+n=a/S:1@2_2/U:2_3|0-0\n"
                  "g^a-n+a=#s/S:2@1_2/U:2_3|0-0\n"
                  "a^n-a+#s=g/S:2@1_2/U:2_3|0-0\n"
                  "n^a-#s+g=a/S:x@x_x/U:x_x|x-x\n"
                  "a^#s-g+a=#e/S:1@1_1/U:1_1|0-0\n"
                  "#s^g-a+#e=x/S:1@1_1/U:1_1|1-0\n"
                  "g^a-#e+x=x/S:x@x_x/U:x_x|x-x\n"},
             });
  ExpectRows(
      korean, Stage::Phonetic,
      {{"morphemes, pauses and the question mark", "학교에, 가요?", "h a G kk yo e , g a yo ?"}});
}

TEST(Korean, Markup) {
  // The port properties turn the queue's output from labels into XML, with one div for each word.
  FrontEnd port = Locale("ko_KR", kPortVoice);
  ExpectRows(
      port, Stage::Queue,
      {
          {"a pause ends the alias with a comma; morphemes are parted by dots", "학교에, 가요?",
           "<s >\n <div text=\"학교에\">\n"
           "  <phoneme alias=\"h|a|G|kk|yo|.e|,\" alphabet=\"custom\">학교에</phoneme>\n"
           " </div>\n <div text=\"가요\">\n"
           "  <phoneme alias=\"g|a|yo|?\" alphabet=\"custom\">가요</phoneme>\n"
           " </div>\n</s>\n"},
          {"silence after a middle word", "<speak>가 <break time=\"250ms\"/> 가</speak>",
           "<s >\n <div text=\"가\" sil_duration=\"250\">\n"
           "  <phoneme alias=\"g|a|,\" alphabet=\"custom\">가</phoneme>\n"
           " </div>\n <div text=\"가\">\n"
           "  <phoneme alias=\"gv|a|.\" alphabet=\"custom\">가</phoneme>\n"
           " </div>\n</s>\n"},
      });
  // A copy, so that the shared kPortVoice stays as it is. With the extra property the divs follow
  // morphemes instead of words: 학교에 gives two, and the closing full stop stands in the second
  // alone.
  voicekit::Properties training = kPortVoice;
  training.emplace("_XML_PhraseBreakTraining", "true");
  FrontEnd trainer = Locale("ko_KR", training);
  ExpectRows(trainer, Stage::Queue,
             {{"a div for each morpheme, with its tag", "학교에",
               "<s >\n <div text=\"학교\" POS=\"NNG\" compound=\"true\">\n"
               "  <phoneme alias=\"h|a|G|.kk|yo|\" alphabet=\"custom\">학교</phoneme>\n"
               " </div>\n <div text=\"에\" POS=\"JKS\" compound=\"false\">\n"
               "  <phoneme alias=\"e|.\" alphabet=\"custom\">에</phoneme>\n"
               " </div>\n</s>\n"}});
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

TEST(Korean, HanjaAndKana) {
  FrontEnd korean = Locale("ko_KR");
  // カンナ shows the joining: カ gives 가, ン gives a loose ㄴ that closes it to 간, and ナ gives 나.
  ExpectRows(korean, Stage::Words,
             {
                 {"Hanja become their readings", "韓國", "한국"},
                 {"Hanja without a reading keep their text", "水", "水"},
                 {"kana are read, then written in Hangul", "かな", "가나"},
                 {"a loose jamo becomes the final before it", "カンナ", "간나"},
                 {"kana that no tree knows stay", "ぬ", "ぬ"},
             });
  // Shows that the reading replaces the Hanja before the pronunciation rules run, as the ㄱ is
  // voiced after ㄴ just as in Hangul text.
  ExpectRows(korean, Stage::Phones, {{"and are said as Hangul", "韓國", "h a N gv u G"}});
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

TEST(Korean, PronunciationTrees) {
  // Question 15 is the letter code at the position; ㅚ (108) is said ㅔ, whose phoneme is "e".
  const std::string never = "15=1 -> \"a##0\"\n";
  // The one leaf in `never` is for a code that these rows do not meet, so tree.6 alone makes a
  // change. ㅏ has no leaf in either tree and keeps its letter.
  FrontEnd trees =
      Locale("ko_KR", {}, {{"tree.6.txt", "15=108 -> \"e##0\"\n"}, {"tree.7.txt", never}});
  ExpectRows(trees, Stage::Phones,
             {{"an answer replaces the letter", "괴", "g e"},
              {"a position without an answer keeps it", "가", "g a"}});
  // A leaf that matches but names no letter is an error, unlike a position that no leaf matches.
  FrontEnd empty = Locale("ko_KR", {}, {{"tree.6.txt", "15=108 -> \"\"\n"}, {"tree.7.txt", never}});
  ExpectRows(empty, Stage::Phones, {{"an empty answer", "괴", "error 14031"}});
}

TEST(Korean, MorphemeChunks) {
  voicekit::Properties training = kPortVoice;
  training.emplace("_XML_PhraseBreakTraining", "true");
  // Puts the given chunk rules in place of tree.8 and returns the text and tag of each div, or the
  // error print as it is.
  const auto morphemes = [&](std::string_view chunks) {
    FrontEnd korean = Locale("ko_KR", training, {{"tree.8.txt", std::string(chunks)}});
    const std::string xml = korean.Print(Stage::Queue, "학교에");
    std::string found;
    for (size_t at = 0; (at = xml.find("<div text=\"", at)) != std::string::npos;) {
      // Skips the 11 characters of <div text=", which also moves the next search past this match.
      at += 11;
      // The piece runs from the text to the quote that closes the POS value (5 is the length of
      // POS="), so the expected strings contain the quotes in between.
      found += xml.substr(at, xml.find('"', xml.find("POS=\"", at) + 5) - at) + " ";
    }
    return xml.starts_with("error") ? xml : found;
  };
  // A leaf names how many syllables the morpheme takes, then its tag: 2 from 학 covers 학교, and 1
  // covers 에.
  EXPECT_EQ(morphemes("12=학 -> \"2 NNG\"\n12=에 -> \"1 JKS\"\n"),
            "학교\" POS=\"NNG 에\" POS=\"JKS ");
  // A count without a tag gives UNK. 에 has no leaf here and still comes out as JKS.
  EXPECT_EQ(morphemes("12=학 -> \"2\"\n"), "학교\" POS=\"UNK 에\" POS=\"JKS ");
  // The count and the tag must be parted by a blank.
  EXPECT_EQ(morphemes("12=학 -> \"2/NNG\"\n"), "error 14010");
  // Four syllables are more than the three of 학교에, so the chunk cannot fit.
  EXPECT_EQ(morphemes("12=학 -> \"4 NNG\"\n"), "error 14010");
}

TEST(Korean, SentenceEndsAtABlank) {
  // The tree is asked about the syllable before a blank: O after 다 ends the sentence, X after 요
  // does not, and 그리고, whose 고 has no leaf, goes on as well.
  FrontEnd korean = Locale("ko_KR", {}, {{"tree.9.txt", "9=다 -> \"O\"\n9=요 -> \"X\"\n"}});
  ExpectRows(korean, Stage::Sentences,
             {{"a tree says where", "갔다 그리고 가요 왔다", "갔다 || 그리고 가요 왔다"}});
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

TEST(Korean, LatinWords) {
  FrontEnd korean = Locale("ko_KR");
  ExpectRows(korean, Stage::Words,
             {
                 {"a word that the lists hold", "TV 봐요", "티비 봐요"},
                 {"a word by its letters' sounds", "bus", "붓"},
                 {"a consonant without a vowel gets ㅡ", "st", "스트"},
             });
  EXPECT_EQ(korean::JasoCodesToSyllables("1a4"), "간");
  // A vowel without a consonant before it gets the silent ㅇ, and a consonant left without a vowel
  // gets ㅡ, so S becomes a syllable of its own instead of closing 아.
  EXPECT_EQ(korean::JasoCodesToSyllables("aS"), "아트");
  // A consonant before a vowel opens the next syllable: 가가, not 각아.
  EXPECT_EQ(korean::JasoCodesToSyllables("1a1a"), "가가");
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

TEST(Korean, Numbers) {
  FrontEnd korean = Locale("ko_KR");
  // A zero inside a number is skipped with its place: 2023 is 이천, nothing for the hundreds, 이십, 삼.
  // 12345 has five digits and is therefore read one by one, as 007 is for its leading zero.
  ExpectRows(
      korean, Stage::Words,
      {
          {"Sino-Korean, with no 일 before 십, 백 or 천", "2023 10 115", "이천이십삼 십 백십오"},
          {"after a leading zero or beyond four digits, digit by digit", "007 12345",
           "영영칠 일이삼사오"},
      });
}

}  // namespace
}  // namespace zuv::test
