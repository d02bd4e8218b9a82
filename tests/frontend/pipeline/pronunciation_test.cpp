/*
 * Feeds short texts through the toy language and compares the phonemes word by word, first with
 * the default rules and then with a class that chooses its own. Verbatim replaces normalization,
 * so that a row decides directly whether a word is looked up, spelled or given, and OwnRules adds
 * only a different choice of pronouncer rules. Between them, a small automaton is judged piece by
 * piece and walk by walk without a language. The last tests cover phonemes that come from SSML and
 * from Hangul.
 */
#include "frontend/data/automaton.h"
#include "frontend/data/language_data.h"
#include "frontend/output/phonetic_string.h"
#include "frontend/pipeline/hangul_reader.h"
#include "frontend/pipeline/pronouncer.h"
#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "utilities/ascii.h"
#include "voicekit/text/compilers.h"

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
      // The comparison counts as 0 or 1, so only a marked word loses its first byte: "*B#C" is
      // added as "B#C".
      utterance().AddWord(text.substr(kind != G2PKind::Ordinary)).kind = kind;
    }
    return kResultOk;
  }

  // Reaches each of the three outcomes: "'S" is read as z, "'bad" fails and leaves its word
  // without phonemes, and any other ending is handed back, so that "'ma" is still read by its
  // letters.
  _eTypeResult G2P_ProcessApostrophe(std::string_view ending, std::string& names) override {
    if (ending == "'bad") return kResultNoPhonemeInput;
    if (ending != "'S") return kResultNotHandled;
    names = "z";
    return kResultOk;
  }
};

// The same, read with the rules that a language may choose instead of the default ones.
struct OwnRules : Verbatim {
  using Verbatim::Verbatim;

  _eTypeResult G2P() override {
    Pronouncer pronouncer(utterance(), data(), kLanguageEnUs, this);
    // PronounceWords does the reading, so the rules have to be set before it.
    pronouncer.Follow({.scan = kStrictScan,
                       .asksThirdLexiconForWholeWord = false,
                       .promotesSecondaryStress = false,
                       .readsSpelledEndings = false});
    return PronounceWords(pronouncer, utterance());
  }
};

// The toy lists clash where it matters: mama is m a1 m a in the word lexicon and m u m in the
// later one, so the row shows which was asked first. Only the later one has "one". No list has
// dada, so its letters give d a2 d a2, and the last a2 is then raised to a1.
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

// In "BCBone", BC and then CB are two capitals in a row, so B and C go by their names. "Bone" can
// be said but is in no list, so its letters give b o2 n e2, and the last stress becomes e1.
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

  // Without the tables even a word marked for spelling goes to the letters: b a2, raised to b a1.
  FrontEnd plain(Only<Verbatim>, kLanguageEnUs, ToyData({.spelling = false}));
  ExpectRows(plain, Stage::Phones, {{"all is predicted without the tables", "*ba", "b a1"}});
}

// Two capitals open a piece that cannot be said, and two capitals or a character of two bytes end
// one. '#' has no move forwards and '%' none backwards.
constexpr char kJudgingAutomaton[] = R"(
forward [A-Z] [A-Z] -> => accept
forward [^#] -> => reject
backward [A-Z] [A-Z] -> => accept
backward [\x80-\xbf] [\xc0-\xff] -> => accept
backward [^%] -> => reject
)";

// After "shorten" the number is what stays of the piece, not what is given back. "aé" has three
// bytes: giving back the whole last character leaves 1, giving back one byte leaves 2.
std::string Printed(const Judgement& judgement) {
  switch (judgement.action) {
    case Judgement::Say:
      return "say " + std::to_string(judgement.size);
    case Judgement::Spell:
      return "spell " + std::to_string(judgement.size);
    case Judgement::Shorten:
      return "shorten " + std::to_string(judgement.size);
    case Judgement::Stuck:
      break;
  }
  return "error " + std::to_string(judgement.result);
}

TEST(Pronounceability, EachLanguageCutsAPieceByItsRules) {
  CG2PPronounceability automaton;
  ASSERT_TRUE(automaton.Load(
      voicekit::CompileAutomaton({kJudgingAutomaton}, voicekit::AutomatonKind::Pronounceability)));
  // Spells just the first character even if all of the piece is accepted, so "BC" gives 1 where
  // the lenient rules give 2. At the end it gives back the whole accepted part: "aBC" keeps 1
  // byte.
  constexpr ScanRules kFirstOfAnyAccept{.stuckFails = true,
                                        .prefix = ScanRules::Prefix::FirstCharacter,
                                        .giveBack = ScanRules::GiveBack::Suffix,
                                        .spellsLoneBytes = true};
  // Takes the accepted front part at once, so "BCd" gives 2 instead of 1, and gives back a single
  // byte at the end.
  constexpr ScanRules kAllAccepted{.stuckFails = true,
                                   .prefix = ScanRules::Prefix::Accepted,
                                   .giveBack = ScanRules::GiveBack::Byte,
                                   .spellsLoneBytes = true};
  struct Case {
    std::string_view claim, piece;
    std::string lenient, strict, firstOfAny, allAccepted;
  };
  const Case cases[] = {
      {"a front part spells its first character", "BCd", "spell 1", "spell 1", "spell 1",
       "spell 2"},
      {"all of the piece is spelled whole", "BC", "spell 2", "spell 2", "spell 1", "spell 2"},
      {"an end part shortens the piece", "aBC", "shorten 2", "shorten 2", "shorten 1", "shorten 2"},
      {"by a whole character, a byte or the part", "aé", "shorten 1", "shorten 2", "shorten 1",
       "shorten 2"},
      {"an end part that is all of the piece", "é", "spell 2", "spell 2", "spell 2", "spell 2"},
      {"a lone byte that no end takes", "a", "say 1", "say 1", "spell 1", "spell 1"},
      {"nothing to spell", "ab", "say 2", "say 2", "say 2", "say 2"},
      {"no move forwards", "#a", "say 2", "error 15042", "error 15042", "error 15042"},
      {"no move backwards", "a%", "say 2", "error 15043", "error 15043", "error 15043"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printed(JudgePronounceability(automaton, c.piece)), c.lenient) << c.claim;
    EXPECT_EQ(Printed(JudgePronounceability(automaton, c.piece, kStrictScan)), c.strict) << c.claim;
    EXPECT_EQ(Printed(JudgePronounceability(automaton, c.piece, kFirstOfAnyAccept)), c.firstOfAny)
        << c.claim;
    EXPECT_EQ(Printed(JudgePronounceability(automaton, c.piece, kAllAccepted)), c.allAccepted)
        << c.claim;
  }
}

// The pieces of a walk as "spell B", "say two" and the like, and its result if it stopped early.
std::string Walked(const CG2PPronounceability& automaton, std::string_view text,
                   const ScanRules& rules) {
  PronounceabilityWalk walk(automaton, text, rules);
  std::string printed;
  // Next returns nothing both at the end of the text and when the walk is stuck. Only the result
  // tells the two apart, so it is printed last.
  while (const auto piece = walk.Next()) {
    printed.append(piece->spelled ? "spell " : "say ").append(piece->text).append(" | ");
  }
  return printed + std::to_string(walk.result());
}

// In "oneBC" the end part first gives back C, which is then judged alone: the lenient rules say
// it, the Latin word rules spell it. With saysNothing, a piece that could be said loses one
// character to spelling and the rest is judged anew, so o, n and e go singly until "BC" is left
// and is spelled whole.
TEST(Pronounceability, AWalkCutsAllOfATextUnlessStuck) {
  CG2PPronounceability automaton;
  ASSERT_TRUE(automaton.Load(
      voicekit::CompileAutomaton({kJudgingAutomaton}, voicekit::AutomatonKind::Pronounceability)));
  constexpr ScanRules kNothingSaid{.stuckFails = true, .saysNothing = true};
  struct Case {
    std::string_view claim, text;
    std::string lenient, latinWord, nothingSaid;
  };
  const Case cases[] = {
      {"nothing to spell", "two", "say two | 0", "say two | 0", "spell t | spell w | spell o | 0"},
      {"a front part letter by letter", "BCBone", "spell B | spell C | say Bone | 0",
       "spell B | spell C | say Bone | 0",
       "spell B | spell C | spell B | spell o | spell n | spell e | 0"},
      {"an end part gives back a character at a time", "oneBC", "say oneB | say C | 0",
       "say oneB | spell C | 0", "spell o | spell n | spell e | spell BC | 0"},
      {"a stuck walk keeps what it cut", "BCa%", "spell B | say Ca% | 0", "spell B | 15043",
       "spell B | 15043"},
      {"an empty text", "", "0", "0", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Walked(automaton, c.text, kLenientScan), c.lenient) << c.claim;
    EXPECT_EQ(Walked(automaton, c.text, kLatinWordScan), c.latinWord) << c.claim;
    EXPECT_EQ(Walked(automaton, c.text, kNothingSaid), c.nothingSaid) << c.claim;
  }
}

// The same words come out differently under the default rules: d a2 d a1, b i1 z, and m a1 | n o1.
TEST(Pronunciation, ALanguageMayChooseItsRules) {
  FrontEnd toy(Only<OwnRules>, kLanguageEnUs, ToyData());
  ExpectRows(toy, Stage::Phones,
             {
                 {"the model's stresses stand", "dada", "d a2 d a2"},
                 {"a spelled ending is read by letters, which S and ' are not", "B'S", "b i1"},
                 {"a byte without a transition fails the sentence", "#ma no", "error 15042"},
             });
}

// The digit 2 is normalized to "two", which the word lexicon reads as t u1, but the entry for the
// written 2 wins. For "lead" the plain entry is l e1 d, and the tag V selects l i1 d.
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
  // The word holds n o1. Two phonemes are refused, three are accepted, and of those the word shows
  // m a, while the n o1 of the next word stays as it was.
  EXPECT_EQ(pronouncer.UpdatePhonemesToWord(word, "m a"), kResultPhonemeCountMismatch);
  EXPECT_EQ(pronouncer.UpdatePhonemesToWord(word, "m a k"), kResultOk);
  EXPECT_EQ(PrintStage(language, Stage::Phones), "m a | n o1");
}

// The element encloses mama, so a phonetic string that is ignored shows up as m a1 m a.
std::string Phoneme(std::string_view alphabet, std::string_view phonemes) {
  return Speak("<phoneme alphabet=\"" + std::string(alphabet) + "\" ph=\"" + std::string(phonemes) +
               "\">mama</phoneme>");
}

TEST(Pronunciation, AWordAsAPhoneticString) {
  FrontEnd toy(Only<Verbatim>, kLanguageEnUs, ToyData());
  ILanguage& language = toy.language();
  language.InputText("mama *B one =ng");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  std::vector<std::string> printed;
  for (const CWord& word : language.GetUtterance().words()) {
    printed.push_back(toPhoneticString(word, language.GetLanguageData().phonemeSet()));
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"m a1 m a", "b i1", "w a1 n", "ng"}));
  language.CleanText();
}

// In the first row the primary mark passes over ŋ and turns the next a into a1, the secondary mark
// does the same for a2, the unknown ? is skipped, and the last a has no mark left. In "tS" the
// two-character symbol gives s, where t alone would have matched too.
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

// A syllable is written as initial, vowel and final with a blank after each, and an empty part
// leaves just its blank: 가 is g, a and nothing. 마 has no initial here: the toy's X-SAMPA list
// lacks m, although its phoneme set has one. Characters that are not whole syllables, such as the
// Latin a or a single ㄱ, add nothing.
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
    // The reader fills in the pronunciation and makes the word a given one, even when the
    // pronunciation is empty.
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
  // Index 0 is a syllable without a final, such as 이 or 도, which must not get a t. The first 옷
  // stands before 이, which starts with a vowel, so its ㅅ becomes s; the one before 도 and the one
  // at the end keep t.
  table.finals[0] = "";
  EXPECT_EQ(ReadHangul("옷이옷도옷", table), "  s      t      t ");
}

}  // namespace
}  // namespace zuv::test
