/*
 * Runs Korean sentences through the ko_KR front end and compares one printed stage at a time with
 * the expected rows, to pin down how Latin, Greek, Hanja and kana text becomes Hangul. Several
 * tests replace source files of the locale, so that a tiny rule set standing beside the
 * expectation decides the outcome. A failing sentence prints "error" and a number in place of the
 * stage, so errors are compared like readings. Two tests go around the printed stages: one calls
 * the jaso composer directly, and one builds the language class through its factory to read its
 * lexer mode.
 */
#include "languages/korean/latin_words.h"
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "zuv/languages.h"

namespace zuv::test {
namespace {

// PC's yields two words from one token: PC is spelled as in the row without the s, and the s is
// read by its letter name 에스, with a space before it. Rows inside a Korean sentence check that the
// neighbours come through unchanged.
TEST(KoreanLatinWords, AreWrittenInHangul) {
  FrontEnd korean = Locale("ko_KR");
  ExpectRows(korean, Stage::Words,
             {
                 {"a whole word from the word list", "pop", "팝"},
                 {"the word list before spelling", "TV", "티비"},
                 {"capitals without a vowel letter are spelled", "PC", "피씨"},
                 {"a piece from the piece list", "sky", "스카이"},
                 {"inside Korean text", "나는 PC 봐", "나는 피씨 봐"},
                 {"a possessive s is a word of its own", "PC's", "피씨 에스"},
                 {"a Latin word in a Korean sentence", "pop 음악", "팝 음악"},
             });
  // The phones are those of the Hangul 팝, not of the English word: the initial ㅍ prints as p, the
  // final ㅂ as B.
  ExpectRows(korean, Stage::Phones, {{"and said as Hangul", "pop", "p a B"}});
}

TEST(KoreanLatinWords, WebAddresses) {
  FrontEnd korean = Locale("ko_KR");
  // Each entry is a word, an equals sign and the text it came from. A name keeps its own piece as
  // origin (나벨=naver), while a spoken dot has the whole address, since 점 stands for no piece of
  // its own.
  ExpectRows(korean, Stage::Origins,
             {{"the names are Latin words, and each dot is 점", "가 www.naver.com",
               "가=가 워워워=www 점=www.naver.com 나벨=naver 점=www.naver.com 콤=com"}});
  ExpectRows(
      korean, Stage::Phones,
      {{"and all are said", "www.naver.com", "wo wo wo | jv eo M | n a bv e L | jv eo M | k o M"}});
}

// Parts joined by a hyphen reach the class as one text, an underscore between them, tagged as
// foreign (Wi-Fi), as digits (5-2) or not at all.
TEST(KoreanLatinWords, RecombinedParts) {
  FrontEnd plain = Locale("ko_KR");
  ExpectRows(plain, Stage::Words,
             {
                 {"the parts stay words of their own", "Wi-Fi 5-2 A-3", "와이 파이 오 이 에이 삼"},
                 {"so do those of a reading", "iPhone", "아이 폰"},
             });
  // The property alone separates the two runs: the same Wi-Fi, iPhone and 5-2 give spaced words
  // above and joined ones below. A-3 mixes a letter with a digit, so it gets neither tag and reads
  // the same in both runs.
  const voicekit::Properties recombining{{"_XML_Recombine_English_Or_Number", "true"}};
  FrontEnd recombines = Locale("ko_KR", recombining);
  ExpectRows(recombines, Stage::Words,
             {
                 {"foreign parts become one word", "Wi-Fi", "와이파이"},
                 {"as do the parts of a reading", "iPhone", "아이폰"},
                 {"and digits", "5-2 3-2", "오이 삼이"},
                 {"an untagged text keeps its underscore", "A-3", "에이 삼"},
             });
  // After the join the origin is the whole of 5-2 with its hyphen, not one origin for each digit.
  ExpectRows(recombines, Stage::Origins, {{"one word of the whole", "5-2", "오이=5-2"}});
  // In 삼이 the final ㅁ is said as the initial of the next syllable, so it prints as m; a ㅁ that
  // stays final prints as M, as 점 does in the web address.
  ExpectRows(recombines, Stage::Phones,
             {{"within one word a final moves to a silent initial", "3-2", "s a m i"}});
  // Both voice names must give the same rows. The exception looks at the pair in order: 5 before 2
  // stays apart, yet 3 before 2 joins, and so does 5 before 7.
  for (const std::string_view name : {"tiny", "tiny_16khz"}) {
    // A fresh copy on each turn, so that the name set for one voice does not carry over to the
    // next.
    voicekit::Properties small = recombining;
    small.emplace("_DB_name", name);
    FrontEnd korean = Locale("ko_KR", small);
    ExpectRows(korean, Stage::Words,
               {
                   {"a small voice keeps 5 apart from 2, 1, 4, 5 and 6", "5-2 5-1 5-4 5-5 5-6",
                    "오 이 오 일 오 사 오 오 오 육"},
                   {"but not from 7, nor another digit from 2", "5-7 3-2", "오칠 삼이"},
                   {"foreign parts join all the same", "Wi-Fi", "와이파이"},
               });
  }
}

// Letters give English sounds, and a tree writes them in jamo.
constexpr const char* kEnglishSounds = "a aa\np p\ns s\nt t\n";
// A leaf begins with the number of sounds it uses up, followed by the jamo to write. Slot 0 is the
// current sound and slot 1 the one after it, so p has a rule only when aa follows, and that leaf
// covers both.
constexpr const char* kSoundsInJamo =
    "0=p 1=aa -> \"2 ㅍㅏ\"\n0=aa -> \"1 ㅏ\"\n0=s -> \"1 ㅅ\"\n0=t -> \"1 ㅌ\"\n";

TEST(KoreanLatinWords, SpelledAtTheEnd) {
  // A capital S that ends a word is spelled, and what comes before it read first.
  FrontEnd korean = Locale("ko_KR", {},
                           {{"pronounceability.txt",
                             "forward any -> => reject\n"
                             "backward [S] -> => accept\nbackward any -> => reject\n"}});
  // The forward rule rejects every byte, which leaves the decision to the backward scan. It
  // accepts the S at the end of skyS, and the rest, sky, is found as a piece; in sky it meets y
  // first and rejects.
  ExpectRows(korean, Stage::Words,
             {
                 {"a piece, then the letter", "skyS", "스카이에스"},
                 {"one letter alone", "S", "에스"},
                 {"nothing to spell", "sky", "스카이"},
             });
}

// In each half one direction knows capitals only, while the other has a move for every byte, so
// just the direction under test can run out of moves. The error replaces the whole sentence: 보자 is
// not printed either. The number tells the direction, 15042 forwards and 15043 backwards.
TEST(KoreanLatinWords, AByteWithoutAMoveEndsTheSentence) {
  FrontEnd forwards =
      Locale("ko_KR", {},
             {{"pronounceability.txt", "forward [A-Z] -> => accept\nbackward any -> => reject\n"}});
  ExpectRows(forwards, Stage::Words,
             {
                 {"the g of gan has no move forwards", "gan 보자", "error 15042"},
                 {"a word of the word list is not scanned", "TV 보자", "티비 보자"},
             });
  FrontEnd backwards =
      Locale("ko_KR", {},
             {{"pronounceability.txt", "forward any -> => reject\nbackward [A-Z] -> => accept\n"}});
  ExpectRows(backwards, Stage::Words,
             {{"the n of gan has none backwards", "gan 보자", "error 15043"}});
}

TEST(KoreanLatinWords, EnglishSoundsInJamo) {
  FrontEnd korean =
      Locale("ko_KR", {}, {{"letters.txt", kEnglishSounds}, {"tree.4.txt", kSoundsInJamo}});
  // pas has the sounds p aa s: the first leaf takes p and aa and writes ㅍㅏ, then s closes the
  // syllable with ㅅ, giving 팟. In sap the p comes last, so no rule fits it; it is skipped without
  // an error and 사 remains.
  ExpectRows(korean, Stage::Words,
             {
                 {"a leaf for two sounds", "pas", "팟"},
                 {"a closing ㅌ is written ㅅ in a loanword", "tat", "탓"},
                 {"a sound that the tree does not know is passed over", "sap", "사"},
             });
  // A tree that knows the word, asked with its small letters, comes before the letters' sounds.
  FrontEnd known = Locale("ko_KR", {},
                          {{"letters.txt", kEnglishSounds},
                           {"tree.3.txt", "3=sap -> \"p aa\"\n"},
                           {"tree.4.txt", kSoundsInJamo}});
  // The word tree gives Sap the sounds p aa, which differ on purpose from those of its letters: 파
  // can only come from that tree, since the letters gave 사 above.
  ExpectRows(known, Stage::Words,
             {{"the word tree first", "Sap", "파"}, {"the letters otherwise", "pas", "팟"}});
  // The count in a leaf is checked before use: 17 sounds for a word that has two ends in error
  // 14021.
  FrontEnd tooLong = Locale(
      "ko_KR", {},
      {{"letters.txt", kEnglishSounds}, {"tree.4.txt", "0=p -> \"17 ㅍ\"\n0=aa -> \"1 ㅏ\"\n"}});
  EXPECT_EQ(tooLong.Print(Stage::Words, "pa"), "error 14021");
  // A count that is not a number has an error of its own, 14020.
  FrontEnd letter =
      Locale("ko_KR", {}, {{"letters.txt", kEnglishSounds}, {"tree.4.txt", "0=p -> \"x ㅍ\"\n"}});
  EXPECT_EQ(letter.Print(Stage::Words, "pa"), "error 14020");
}

TEST(KoreanLatinWords, ComposeLetterCodes) {
  // A consonant closes a syllable until a vowel follows, then it opens the next one: 1a4 is 간, but
  // 1a4a is 가나. A consonant that gets no vowel is given ㅡ, as in 가트 and 스, and a vowel without a
  // consonant takes the silent ㅇ, as in 아. The code _ writes that same ㅡ, so 1a4_ is 가느.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1a4", "간"}, {"1a4a", "가나"}, {"1aS", "가트"}, {"L", "스"}, {"a", "아"}, {"1a4_", "가느"},
  };
  for (const auto& [codes, hangul] : cases) {
    EXPECT_EQ(korean::JasoCodesToSyllables(codes), hangul) << codes;
  }
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

TEST(KoreanForeignWords, ComeFromTheWholeText) {
  FrontEnd korean = Locale("ko_KR");
  // The origin is the text as typed, gathered over all tokens of the word: 韓國 arrives as two
  // tokens but gives one entry with both characters. Hangul is its own origin, as in 음악=음악.
  ExpectRows(korean, Stage::Origins,
             {
                 {"a Latin word", "pop 음악", "팝=pop 음악=음악"},
                 {"two Hanja tokens read as one word", "韓國", "한국=韓國"},
                 {"kana", "かな", "가나=かな"},
             });
}

}  // namespace
}  // namespace zuv::test

namespace zuv::test {
namespace {

// Greek words through English sounds: a tree for the word or its letters, a model for the rest.
const voicekit::LanguageSources kGreek = {
    {"tree.5.txt", "0=e 4=αβ -> \"aa l f aa\"\n0=c 4=α -> \"aa\"\n"},
    {"letters.1.txt", "a aa\n"},
    {"tree.4.txt", "0=aa -> \"1 ㅏ\"\n0=l -> \"1 ㄹ\"\n0=f -> \"1 ㅍ\"\n"},
};

TEST(KoreanOriginWords, AreWrittenInHangul) {
  FrontEnd korean = Locale("ko_KR", {}, kGreek);
  // The word rule answers αβ with aa l f aa. The letter tree turns these into ㅏ ㄹ ㅍ ㅏ, where ㄹ
  // closes the first syllable because ㅍ follows: 알파.
  ExpectRows(korean, Stage::Words,
             {
                 {"a word the tree knows", "αβ", "알파"},
                 {"inside Korean text", "αβ 가", "알파 가"},
             });
}

// Built over data that can read Greek words, the class asks the lexer for them from the start.
TEST(KoreanOriginWords, TheFactoryAsksForGreekWordsWhenItCanReadThem) {
  for (const bool greek : {false, true}) {
    FrontEnd korean = Locale("ko_KR", {}, greek ? kGreek : voicekit::LanguageSources{});
    ILanguage& language = korean.language();
    // The unique_ptr owns what the factory built. It is declared after `korean`, so it is
    // destroyed before the utterance and the data it was built over.
    const std::unique_ptr<ILanguageDependent> made(static_cast<ILanguageDependent*>(
        LANGUAGE_DEPENDENT_CREATE_ko_KR(&language, &language.GetUtterance(),
                                        const_cast<CLanguageData*>(&language.GetLanguageData()))));
    ASSERT_TRUE(made);
    // The two modes differ in the top bit alone (0xC0200001 against 0x40200001), so the other bits
    // must not depend on the Greek data.
    EXPECT_EQ(static_cast<uint32_t>(made->GetLexerMode()), greek ? 0xC0200001u : 0x40200001u);
  }
}

}  // namespace
}  // namespace zuv::test
