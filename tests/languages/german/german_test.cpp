/*
 * Runs German text through a complete front end of a port voice and compares the output stage by
 * stage, from sentence ends over tagged words and phonemes to syllables. Most tests take the de_DE
 * data as it is; some replace a source to add lexicon entries, remove the tagger or cripple an
 * automaton. Ordinals and the loss of doubled plosives are also tested by calling their functions
 * directly. Where the input must hold words that plain text would not produce, the sentence is
 * built by hand.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "languages/german/ordinals.h"
#include "languages/german/phonology.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

// Each entry of the changes replaces the source of that name, and the others stay as in the de_DE
// data.
FrontEnd German(const voicekit::LanguageSources& changes = {}) {
  return Locale("de_DE", kPortVoice, changes);
}

TEST(German, EndsSentences) {
  FrontEnd german = German();
  // A stop after a number is no sentence end if a month follows, whether written out or shortened.
  // "Janus" begins like "Jan" but is another word, so the sentence ends after "3.". In the last
  // row the ordinal at the start also holds back the end after "da.", and only "Und", one of the
  // words that begin a new sentence, brings one.
  ExpectRows(
      german, Stage::Sentences,
      {
          {"not in a date", "Am 1. Mai, am 3. März, am 4. Dez. 2020",
           "Am 1. Mai, am 3. März, am 4. Dez. || 2020"},
          {"a month is a whole word", "Der 3. Janus ist da", "Der 3. || Janus ist da"},
          {"not after an abbreviation", "Dr. Lang kam BZW. ging. Gut",
           "Dr. Lang kam BZW. ging. || Gut"},
          {"nor after one with inner stops", "Er kam z.B. nicht. Gut", "Er kam z.B. nicht. || Gut"},
          {"but always before some words", "Er ist Dr. Danach kam", "Er ist Dr. || Danach kam"},
          {"after a leading ordinal only before those", "1. Mai ist da. Gut. Und nun",
           "1. Mai ist da. Gut. || Und nun"},
      });
}

TEST(German, TellsTheKindsOfQuestion) {
  // A question word counts when it opens the question or a part after a comma, even behind "und"
  // and a preposition, and in capitals too. "oder" has the same effect. "Kommt wer?" has it too
  // late, and "Werner" only begins with "Wer".
  FrontEnd german = German();
  for (const char* falling :
       {"Wer kommt?", "Gut, und mit wem?", "WOFÜR ist das?", "Tee oder Kaffee?"}) {
    EXPECT_THAT(german.Print(Stage::Queue, falling), HasSubstr("type=\"whquestion\"")) << falling;
  }
  for (const char* rising : {"Kommt wer?", "Werner kommt?"}) {
    EXPECT_THAT(german.Print(Stage::Queue, rising), HasSubstr("type=\"question\"")) << rising;
  }
}

TEST(GermanTagger, TrainedOnTheCorpusChoosesReadingsAndEndings) {
  FrontEnd german = German();
  // "modern" is spelled alike in both rows, and the tag decides: the adjective is stressed on its
  // second vowel, the verb on its first.
  ExpectRows(
      german, Stage::Phones,
      {
          {"an adjective", "Der Tee ist modern", "d e: 6 | th e:1 | ? i s t | m o: d e1 r n"},
          {"a verb", "Die Blätter modern", "d i: | b l e t 6 | m o:1 d 6 n"},
      });
  // The number is first written as a stem such as "dritt", and the tagged neighbours then supply
  // the ending.
  ExpectRows(german, Stage::Words,
             {
                 {"the nominative", "Der 3. Mai ist gut.", "Der dritte Mai ist gut"},
                 {"the dative", "Wir feiern am 1. Juni.", "Wir feiern am ersten Juni"},
                 {"the accusative", "Sie liebt den 2. Mai.", "Sie liebt den zweiten Mai"},
             });
}

TEST(GermanTagger, AWordWithoutATagDoesNotShiftTheOthers) {
  // Without open classes the unknown "Xylo" gets no tag. If tags were matched to words by simple
  // counting, those after it would move by one place and "dritt@" would miss the tags of "Der" and
  // "Mai".
  FrontEnd german = German({{"tagger_open_classes.txt", "\n"}});
  // The @ marks where an ending belongs. It is removed even when none is found, as in "erst",
  // whose neighbour on the left is the untagged word. "</s>" is an ordinary word here, although it
  // looks like a marker.
  EXPECT_EQ(PrintHandBuilt(german, Stage::Words,
                           {"Xylo", "</s>", "Der", "dritt@", "Mai", "Xylo", "erst@", "Mai"}, "ist"),
            "Xylo </s> Der dritte Mai Xylo erst Mai ist");
}

TEST(GermanTagger, MayBeMissingButNotDamaged) {
  FrontEnd german = German({{"tagger_corpus.txt", ""}});
  // Without a tagger the ordinal keeps its bare stem instead of stopping the sentence with an
  // error.
  EXPECT_EQ(german.Print(Stage::Words, "Der 3. Mai"), "Der dritt Mai");
  EXPECT_THAT(
      [] {
        // Here the corpus is gone, but the additional data holds bytes that are no tagger. The
        // front end is built inside the lambda so that the matcher sees the exception.
        German({{"tagger_corpus.txt", ""}, {"additional.txt", "no tagger"}});
      },
      testing::ThrowsMessage<std::runtime_error>(HasSubstr("15008")));
}

TEST(GermanOrdinals, AreDeclinedLikeAdjectives) {
  const struct {
    // Empty when the ordinal opens the sentence; the ending then follows from the noun's tag
    // alone.
    std::optional<german::TaggedWord> previous;
    // The expected ending may be empty, which means that the stem is left as it is, for instance
    // when the tag lacks the gender.
    std::string_view noun, ending;
  } cases[] = {
      {{}, "subst:nom:sg:m", "er"},
      {{}, "subst:acc:sg:n", "es"},
      {{}, "subst:gen:pl:f", "er"},
      {{}, "subst:nom:pl", ""},
      {{}, "subst:nom:gen:sg:n", "en"},
      {{}, "subst:nom:dat:acc:sg:n", "es"},
      {{}, "verb:nom:sg:m", ""},
      {{{"Im", "prep"}}, "subst:nom:sg:f", "en"},
      {{{"ins", "prep"}}, "subst:dat:sg:n", "e"},
      {{{"mit", "prep"}}, "subst:nom:sg:m", "em"},
      {{{"trotz", "prep"}}, "subst:nom:sg:f", "er"},
      {{{"ohne", "prep"}}, "subst:acc:sg:m", "en"},
      {{{"das", "det"}}, "subst:nom:acc:sg:n", "e"},
      {{{"die", "det"}}, "subst:pl", "en"},
      {{{"der", "det"}}, "subst:nom:sg", ""},
      {{{"ein", "det"}}, "subst:nom:sg:n", "es"},
      {{{"einer", "det"}}, "subst:dat:sg:f", "en"},
      {{{"dieser", "pron:dem"}}, "subst:nom:sg:m", "e"},
      {{{"mein", "pron:poss"}}, "subst:nom:sg:m", "er"},
      {{{"er", "pron"}}, "subst:nom:sg:m", ""},
      {{{"ist", "verb"}}, "subst:nom:sg:m", ""},
  };
  for (const auto& [previous, noun, ending] : cases) {
    // A preposition's case overrules the noun's: "mit" with subst:nom:sg:m gives the dative "em",
    // and "ins" with subst:dat:sg:n the accusative "e". An article that shows the case itself
    // leaves the weak ending, so "das" gives "e" but "ein" gives "es". Of several cases in one tag
    // the first does not win by its place: nom:gen:sg:n gives the genitive "en". After a personal
    // pronoun or a verb there is no ending.
    EXPECT_EQ(german::OrdinalEnding(previous, noun), ending)
        << (previous ? previous->text : "") << " " << noun;
  }
}

TEST(German, PronouncesFromTheFirstSourceThatKnows) {
  // "Vater" is otherwise read "f a:1 t 6", as the syllable test below shows, so the unusual "f a1
  // t i" proves that the added entry is asked before the rules.
  FrontEnd german = German(
      {{"origin_lexicon.txt", "Vater f a1 t i"}, {"lexicon.txt", "Haus h u s\nCafe k a f e:1"}});
  // For 21 a single pronunciation is spread over its three words and has one stress, on the first.
  // For 23 each word is looked up by itself, so "und" keeps its t and stresses stand on both
  // numerals.
  ExpectRows(
      german, Stage::Phones,
      {
          {"the user's, the main and the second lexicon", "Vater Haus Cafe",
           "f a1 t i | h au1 s | k a f e:1"},
          {"ß is also looked up as ss", "Straße", "sh t r a:1 s @"},
          {"a compound is dealt out", "21", "? ai1 n | u n | ts v a n ts i C"},
          {"of an unknown one each part is said", "23", "d r ai1 | ? u n t | ts v a1 n ts i C"},
          {"what the automaton refuses is spelled", "BMW", "b e:1 ? e1 m v e:1"},
          {"the rules give one s for two", "Masse", "m a s @"},
          {"Hangul", "한 옷이 옷도", "h a n | o s i | o t d o"},
      });
  EXPECT_EQ(german.Print(Stage::Words, "21 PCs"), "ein und zwanzig PCs");
  // The capitals are spelled and the small s is added to the last letter's syllable, rather than
  // read as a letter name.
  EXPECT_EQ(german.Print(Stage::Syllables, "PCs"), "ph e:1 . ts e:1 s");
  // Digits in brackets are taken out of a word, but one bracket left open keeps the whole word as
  // it was, including the pair that is closed.
  EXPECT_EQ(PrintHandBuilt(german, Stage::Words, {"Mu[1]tter[0]", "a[2]b[1", "Tag~"}, "ist"),
            "Mutter a[2]b[1 Tag ist");
  // The plus sign has no sound, and the word made of brackets adds neither phonemes nor an empty
  // place to the output.
  EXPECT_EQ(PrintHandBuilt(german, Stage::Phones, {"Haus+", "Mai+"}, "()"), "h au1 s | m ai1");
}

TEST(German, AStuckAutomatonSpellsNothingAndSilencesNothing) {
  FrontEnd german =
      German({{"pronounceability.txt", "forward \"a\" -> => accept\nbackward any -> => reject"}});
  EXPECT_EQ(german.Print(Stage::Phones, "hm Mai"), "h m | m ai1");
}

TEST(German, Syllables) {
  FrontEnd german = German();
  // Two consonants between vowels are normally divided, as n and t are in "Winter". The last two
  // rows are the exceptions, where both open the next syllable: "b r", "f r" and "n j".
  ExpectRows(
      german, Stage::Syllables,
      {
          {"one consonant opens the next syllable", "Vater Bauer", "f a:1 . t 6 | b au . 6"},
          {"the first of two closes this one", "Winter", "v i1 n . t 6"},
          {"a fricative before a plosive stays too", "Fenster", "f e1 n s . t 6"},
          {"an obstruent goes with a liquid", "Zebra Afrika", "ts e . b r a | a . f r i . k a"},
          {"a consonant goes with j", "Anja", "a . n j a"},
      });
}

TEST(German, RewritesPhonemesAmongTheirNeighbours) {
  FrontEnd german = German();
  // The same word changes with its surroundings. "Tag" ends in kh before the comma but keeps its g
  // before "ist", and "haben" has a syllabic n at the end of the sentence but "@ n" before "wir".
  ExpectRows(
      german, Stage::Phones,
      {
          {"aspiration before a stressed vowel or l", "Kaffee klein", "kh a1 f e: | kh l ai1 n"},
          {"final plosives before a pause", "Tag, Tag ist gut",
           "th a:1 kh , | th a:1 g | ? i s t | g u:1 th"},
          {"syllabic consonants", "Apfel Tee", "? a1 pf l= | th e:1"},
          {"at the end too", "wir haben", "v i: 6 | h a:1 b n="},
          {"m only after a fricative", "großem Tee Atem", "g r o:1 s m= | th e:1 | ? a:1 t @ m"},
          {"not before other sounds", "haben wir", "h a:1 b @ n | v i: 6"},
      });
  // The middle syllable has lost its vowel and stays as a lone g, so syllables are not divided
  // anew after the phonemes are rewritten.
  EXPECT_EQ(german.Print(Stage::Syllables, "eigene"), "? ai1 . g . n @");
}

TEST(German, SurvivesASyllableThatLosesItsOnlyPhoneme) {
  // The entry for "oh" has one phoneme, which the later rewriting removes, and the entry for "nu"
  // has none. Both words must stay in the sentence with an empty syllable, printed as a hyphen, so
  // that "Mai" keeps its place.
  FrontEnd german = German({{"lexicon.txt", "oh ?\nnu"}});
  EXPECT_EQ(german.Print(Stage::Syllables, "oh nu Mai"), "- | - | m ai1");
}

TEST(German, DegeminationKeepsTheSecondPlosive) {
  FrontEnd german = German();
  ILanguage& language = german.language();
  // The three steps must run in this order, because the function under test changes the utterance
  // that they leave behind. Assertions stop the test if one of them fails.
  language.InputText("mit der mit zwanzig mit Kaffee");
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  german::ApplyGemination(language.GetUtterance());
  // "mit" loses its t before the d of "der" and the ts of "zwanzig", but keeps it before "Kaffee",
  // whose plosive is formed elsewhere in the mouth.
  EXPECT_EQ(PrintStage(language, Stage::Phones),
            "m i | d e: 6 | m i | ts v a1 n ts i C | m i t | kh a1 f e:");
}

}  // namespace
}  // namespace zuv::test
