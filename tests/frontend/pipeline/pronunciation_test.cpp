#include "frontend/pipeline/hangul_reader.h"
#include "frontend/pipeline/pronouncer.h"
#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

// Takes the sentence for its words as they stand between blanks. "=" before one gives its
// phonemes and "*" has it spelled.
struct Verbatim : CLanguageDependent {
  using CLanguageDependent::CLanguageDependent;

  _eTypeResult Normalize() override {
    for (std::string_view text : SplitWords(utterance().sentence().text)) {
      const G2PKind kind = text[0] == '='   ? G2PKind::Given
                           : text[0] == '*' ? G2PKind::Spelled
                                            : G2PKind::Ordinary;
      utterance().AddWord(text.substr(kind != G2PKind::Ordinary)).kind = kind;
    }
    return kResultOk;
  }

  _eTypeResult G2P_ProcessApostrophe(std::string_view ending, std::string& names) override {
    if (ending == "'bad") return kResultNoPhonemeInput;
    if (ending != "'S") return kResultNotHandled;
    names = "z";
    return kResultOk;
  }
};

TEST(Pronunciation, SourcesInTheirOrder) {
  FrontEnd toy(Only<Verbatim>, kLanguageEnUs, ToyData());
  ExpectRows(toy, Stage::Phones,
             {
                 {"the second list and the third lexicon", "mama one", "m a1 m a | w a1 n"},
                 {"the model's last secondary stress becomes primary", "dada", "d a2 d a1"},
                 {"a given word is its own phonemes, if they exist", "=ng =nonsense", "ng | -"},
                 {"spelling skips what has no name", "*B#C", "b i1 s i1"},
                 {"the class reads endings", "no 'S", "n o1 | z"},
                 {"or leaves them", "'ma", "m a1"},
                 {"its error costs one word", "'bad no", "- | n o1"},
             });
}

TEST(Pronunciation, WhatCannotBeSaidIsSpelled) {
  FrontEnd toy(Only<Verbatim>, kLanguageEnUs, ToyData());
  ExpectRows(toy, Stage::Phones,
             {
                 {"a whole word", "BC", "b i1 s i1"},
                 {"its start, letter by letter", "BCBone", "b i1 s i1 b o2 n e1"},
                 {"its end, and the lexicon knows the rest", "oneBC", "w a1 n b i1 s i1"},
                 {"a character of two bytes stays whole", "oneÉ", "w a1 n e1"},
                 {"a letter with an ending", "B'S", "b i1 z"},
                 {"without a transition nothing is spelled", "#ma no", "m a1 | n o1"},
             });

  FrontEnd plain(Only<Verbatim>, kLanguageEnUs, ToyData({.spelling = false}));
  ExpectRows(plain, Stage::Phones, {{"all is predicted without the tables", "*ba", "b a1"}});
}

TEST(Pronunciation, TheFirstListIsAskedWithTheInputAndTheOthersWithTheTag) {
  FrontEnd toy(Only<CLanguageDependent>, kLanguageEnUs, ToyData());
  ExpectRows(toy, Stage::Phones,
             {
                 {"2 is listed as written, 1 only as a word", "2 1", "d u1 o | w a1 n"},
                 {"the dictionary tags lead as a verb", "lead", "l i1 d"},
             });
  ExpectRows(toy, Stage::Tags, {{"others get the default", "lead mama", "lead/V mama/N"}});
}

TEST(Pronunciation, UpdateStaysInsideTheWord) {
  FrontEnd toy(Only<CLanguageDependent>, kLanguageEnUs, ToyData());
  ILanguage& language = toy.language();
  language.InputText("no no");
  language.SentenceBreak();
  ASSERT_EQ(language.Process(), kResultOk);

  const Pronouncer pronouncer(language.GetUtterance(), language.GetLanguageData(), kLanguageEnUs);
  CWord& word = *language.GetUtterance().words().first();
  EXPECT_EQ(pronouncer.UpdatePhonemesToWord(word, "m a"), kResultPhonemeCountMismatch);
  EXPECT_EQ(pronouncer.UpdatePhonemesToWord(word, "m a k"), kResultOk);
  EXPECT_EQ(PrintStage(language, Stage::Phones), "m a | n o1");
}

std::string Phoneme(std::string_view alphabet, std::string_view phonemes) {
  return Speak("<phoneme alphabet=\"" + std::string(alphabet) + "\" ph=\"" + std::string(phonemes) +
               "\">mama</phoneme>");
}

TEST(Pronunciation, SsmlPhonemes) {
  FrontEnd toy(Only<CLanguageDependent>, kLanguageEnUs, ToyData());
  ExpectRows(
      toy, Stage::Phones,
      {
          {"a mark stresses the next vowel only", Phoneme("ipa", "ˈŋa ˌta?ta"), "ng a1 t a2 t a"},
          {"the longest symbol wins", Phoneme("x-sampa", "tS\"at"), "s a1 t"},
          {"any other alphabet is the language's own", Phoneme("plu", "k o1"), "k o1"},
      });
  ExpectRows(toy, Stage::Syllables, {{"with boundaries", Phoneme("plu", "a1 t . a"), "'a1 t . a"}});

  FrontEnd plain(Only<CLanguageDependent>, kLanguageEnUs, ToyData({.alphabets = false}));
  ExpectRows(plain, Stage::Phones, {{"ignored without the set", Phoneme("ipa", "ta"), "m a1 m a"}});
}

TEST(Hangul, IsReadWithTheNearestSoundsOfTheLanguage) {
  FrontEnd toy(Only<CLanguageDependent>, kLanguageEnUs, ToyData());
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"가", "g a  "},    {"한국어", "h a n g u g  o  "},
      {"닭", "d a l g "}, {"야", " j a  "},
      {"차", "s a  "},    {"예", " j   "},
      {"마", " a  "},     {"가a나", "g a  n a  "},
      {"ㄱ", ""},
  };
  for (const auto& [text, expected] : cases) {
    CUtterance utterance;
    CWord& word = utterance.AddWord(text);
    word.kind = G2PKind::Hangul;
    ReadHangulWords(utterance, toy.language().GetLanguageData());
    EXPECT_EQ(word.pronunciation, expected) << text;
    EXPECT_EQ(word.kind, G2PKind::Given);
  }
  ExpectRows(toy, Stage::Phones, {{"inside a sentence", "no 강", "n o1 | g a ng"}});
}

TEST(Hangul, ATableMayReadAFinalOtherwiseBeforeAVowel) {
  constexpr HangulTable::Liaison kLiaisons[] = {{U'ㅅ', "s"}};
  HangulTable table{.initials = {}, .vowels = {}, .finals = {}, .liaisons = kLiaisons};
  table.finals.fill("t");
  table.finals[0] = "";
  EXPECT_EQ(ReadHangul("옷이옷도옷", table), "  s      t      t ");
}

}  // namespace
}  // namespace zuv::test
