/*
 * Exercises CUtterance from its input text to edits of its words, syllables and phonemes. The
 * UtteranceText tests set an input, pick a sentence from it and check texts and origins, also
 * after a rewrite or a stop. The UtteranceEdits tests mostly build units from a short notation
 * with Build, edit them and compare the letters left. ExpectConsistent walks the lists in both
 * directions, so a link or count that an edit forgot shows up even where the letters look right.
 */
#include "frontend/utterance/utterance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "utilities/ascii.h"

namespace zuv {
namespace {

// A phoneme's id is its letter here. In "ka.ta ma" words lie between blanks and syllables between
// dots; "-" is a word without phonemes.
void Build(CUtterance& utterance, std::string_view words) {
  for (const std::string_view text : SplitWords(words)) {
    CWord& word = utterance.AddWord(text);
    if (text == "-") continue;
    for (const std::string_view letters : Split(text, '.')) {
      CSyllable& syllable = utterance.AddSyllable(word);
      for (const char letter : letters) {
        CPhoneme& phoneme = utterance.AddPhone(word, letter);
        // A phoneme joins its word first and its syllable second; both links are needed for the
        // checks below.
        utterance.AppendToSyllable(syllable, phoneme);
        // With several vowels in one syllable, the last becomes the nucleus.
        if (Contains("aeiou", letter)) syllable.nucleus = &phoneme;
      }
    }
  }
}

std::string Letters(const auto& phonemes) {
  std::string letters;
  // A pause belongs to no word and is printed as a comma.
  for (const CPhoneme& phoneme : phonemes) letters += phoneme.word() ? char(phoneme.id) : ',';
  return letters;
}

std::string Syllables(const CUtterance& utterance) {
  std::vector<std::string> words;
  for (const CWord& word : utterance.words()) {
    std::vector<std::string> syllables;
    for (const CSyllable& s : word.syllables()) syllables.push_back(Letters(s.phonemes()));
    words.push_back(Join(syllables, "."));
  }
  return Join(words, " ");
}

// The units of a range, once its two directions and its count are seen to agree.
template <class Unit, auto kStep>
std::vector<Unit*> Checked(const UnitRange<Unit, kStep>& range, auto back) {
  std::vector<Unit*> units;
  uint32_t counted = 0;
  for (Unit& unit : range) {
    // Each unit's back link must name the unit visited just before it, and the first must have
    // none.
    EXPECT_EQ((unit.*back)(), units.empty() ? nullptr : units.back());
    units.push_back(&unit);
    // The size of a phoneme range leaves out pauses. For a pause the unsigned count goes down by
    // one and straight up again, which is well defined even at 0.
    if constexpr (std::is_same_v<Unit, CPhoneme>) counted -= !unit.word();
    ++counted;
  }
  EXPECT_EQ(range.last(), units.empty() ? nullptr : units.back());
  EXPECT_EQ(range.size(), counted);
  return units;
}

void ExpectConsistent(const CUtterance& utterance) {
  std::vector<CPhoneme*> phonemes;
  std::vector<CSyllable*> syllables;
  for (CWord* word : Checked(utterance.words(), &CWord::prev)) {
    // Phonemes gathered word by word must come in the same order as the utterance's own chain,
    // compared further down.
    for (CPhoneme* p : Checked(word->phonemes(), &CPhoneme::prevInWord)) phonemes.push_back(p);
    for (CSyllable* syllable : Checked(word->syllables(), &CSyllable::prevSibling)) {
      syllables.push_back(syllable);
      // A syllable may have no nucleus, but one that is set must lie in that same syllable.
      EXPECT_TRUE(!syllable->nucleus || syllable->nucleus->syllable() == syllable);
      for (CPhoneme* phoneme : Checked(syllable->phonemes(), &CPhoneme::prevSibling)) {
        EXPECT_EQ(phoneme->syllable(), syllable);
        EXPECT_EQ(phoneme->word(), word);
      }
    }
  }
  std::vector<CPhoneme*> chain = Checked(utterance.phonemes(), &CPhoneme::prev);
  // Pauses are in the utterance's chain but in no word, so they go before the comparison.
  std::erase_if(chain, [](const CPhoneme* phoneme) { return !phoneme->word(); });
  EXPECT_EQ(chain, phonemes);
  EXPECT_EQ(Checked(utterance.syllables(), &CSyllable::prev), syllables);
}

template <class Range>
auto& At(const Range& range, size_t index) {
  // There is no bounds check, so index must be below the number of units.
  return *std::next(range.begin(), index);
}

TEST(UtteranceText, OriginsCountTheByteOrderMark) {
  CUtterance utterance;
  // A byte order mark alone counts as no text.
  EXPECT_EQ(utterance.SetUtterance("\xEF\xBB\xBF"), kResultNoInputText);

  const std::string_view text = "\xEF\xBB\xBF<speak>one two</speak>";
  ASSERT_EQ(utterance.SetUtterance(text), kResultOk);
  // Offsets are counted after the mark: 7 bytes of tag and 4 of "one " make 11. The origin adds
  // the 3 bytes of the mark, giving 14.
  ASSERT_EQ(utterance.SetSentence(11, 3), kResultOk);
  EXPECT_EQ(utterance.sentence().text, "two");
  EXPECT_EQ(utterance.sentence().origin.begin, 14u);
  // Origins point into the caller's buffer, so that buffer has to outlive the utterance's use of
  // them.
  EXPECT_EQ(utterance.sentence().origin.text, text.data() + 14);
}

TEST(UtteranceText, TrailingBlanksLeaveTheSentenceButNotItsOrigin) {
  CUtterance utterance;
  utterance.SetUtterance("ab  \r\n \t");
  ASSERT_EQ(utterance.SetSentence(0, 6), kResultOk);
  EXPECT_EQ(utterance.sentence().text, "ab");
  EXPECT_EQ(utterance.sentence().origin.length, 6u);
  // Moves past all six bytes of the sentence, including the blanks trimmed from its text. Only
  // blanks remain, so the next request finds no sentence, and its length of 100 does no harm.
  utterance.DoneCurrentText();
  EXPECT_EQ(utterance.GetCurrentText(), " \t");
  EXPECT_EQ(utterance.SetSentence(0, 100), kResultNoMoreSentences);
}

// A host's stop ends the loops over the whole input, and leaves nothing half read.
TEST(UtteranceText, AStopEndsTheWalksOverTheInput) {
  const std::string_view text = "<speak><s>a</s><s>b</s></speak>";
  std::atomic<bool> stop = false;
  CUtterance utterance;
  {
    const CUtterance::StopWatch watch(utterance, stop);
    ASSERT_EQ(utterance.SetUtterance(text), kResultOk);
    stop = true;
    EXPECT_EQ(utterance.SetSentence(7, 8), kResultStopped);
    EXPECT_EQ(utterance.SetUtterance(text), kResultStopped);
    // A stopped SetUtterance leaves no input behind, not even the earlier one.
    EXPECT_TRUE(utterance.input().empty());
    EXPECT_FALSE(utterance.ssml().isSsml());
  }
  // The flag is still true, but the watch ended with its scope, so the call is no longer stopped.
  EXPECT_EQ(utterance.SetUtterance(text), kResultOk);
  EXPECT_TRUE(utterance.ssml().isSsml());
}

TEST(UtteranceText, ARewriteKeepsTagsTypeAndOrigins) {
  const std::string_view text = "<speak>a <emphasis>b</emphasis> c</speak>";
  CUtterance utterance;
  utterance.SetUtterance(text);
  // The 26 bytes run from "a" to "c" and include both emphasis tags.
  utterance.SetSentence(7, 26);
  utterance.SetSentenceType(_eTypeSentence::Question);
  // The callback gets the runs of text without the tags, so the a in "emphasis" is not replaced.
  utterance.RewriteSentence([](std::string_view run, std::string& out) {
    out = ReplaceAll(ReplaceAll(run, "a", "aaaa"), "c", std::string(50, 'c'));
    return kResultOk;
  });

  const Sentence& sentence = utterance.sentence();
  EXPECT_EQ(sentence.type, _eTypeSentence::Question);
  // The spans alternate: text, opening tag, b, closing tag, text.
  ASSERT_EQ(sentence.spans.size(), 5u);
  EXPECT_EQ(sentence.TextOf(sentence.spans[1]), "<emphasis>");
  EXPECT_EQ(sentence.TextOf(sentence.spans[2]), "b");

  CWord& b = utterance.AddWord("b");
  // Until RebaseWordOrigins runs, word origins are positions in the rewritten sentence; afterwards
  // they refer to the input.
  b.origin = {uint32_t(sentence.spans[2].begin), nullptr, 1};
  CWord& grown = utterance.AddWord("c");
  grown.origin = {uint32_t(sentence.spans[4].begin + 1), nullptr, 50};
  utterance.RebaseWordOrigins();
  EXPECT_EQ(b.originText(), "b");
  EXPECT_EQ(grown.originText(), "c");  // a lengthened run's words reach no further than the run
}

TEST(UtteranceEdits, MergeJoinsTextsOriginsAndMorphemes) {
  CUtterance utterance;
  CWord& first = utterance.AddWord("día");
  CWord& second = utterance.AddWord("luna");
  CWord& empty = utterance.AddWord("");
  // Origins count bytes: día takes 4 from 2 to 6, then comes a blank, so luna begins at 7.
  first.origin = {2, "día luna", 4};
  second.origin = {7, "luna", 4};
  first.morphemes = {{.size = 4}};
  second.morphemes = {{.size = 3}, {.offset = 3, .size = 1}};
  empty.breakAfter = Break::Long;

  // luna still stands between the two, so they cannot be merged yet.
  EXPECT_EQ(utterance.MergeWords(first, empty), kResultWordsNotAdjacent);
  EXPECT_EQ(utterance.MergeWords(first, second), kResultOk);
  EXPECT_EQ(utterance.MergeWords(first, empty), kResultOk);
  EXPECT_EQ(first.text(), "díaluna");
  EXPECT_EQ(first.characters().size(), 7u);
  // The merged origin runs from the first word's start to the second's end, and so takes in the
  // blank between them.
  EXPECT_EQ(first.originText(), "día luna");
  // The second word's morphemes move on by the 4 bytes of día, so "lun" is now found at offset 4.
  EXPECT_EQ(first.TextOf(first.morphemes.at(1)), "lun");
  EXPECT_EQ(first.breakAfter, Break::Long);
  EXPECT_EQ(utterance.words().size(), 1u);

  CWord& last = utterance.AddWord("x");
  utterance.AddPhone(last, 'x');
  // Once one of the words has phonemes, a merge is refused.
  EXPECT_EQ(utterance.MergeWords(first, last), kResultMergeAfterPhonemes);
}

TEST(UtteranceEdits, BoundaryMarksFlagThePhonemeBefore) {
  CUtterance utterance;
  CWord& word = utterance.AddWord("abc");
  // The first mark has no phoneme before it and flags nothing, the second flags b, and the 0 ends
  // the list, so d is not read.
  const PhonemeId ids[] = {kSyllableBoundaryId, 'a', 'b', kSyllableBoundaryId, 'c', 0, 'd'};
  utterance.SetPhonemesToWord(word, ids);
  EXPECT_EQ(Letters(word.phonemes()), "abc");
  EXPECT_EQ(word.syllableHint, SyllableHint::Marked);
  // indexInWord counts from 1, so 2 is b.
  for (const CPhoneme& p : word.phonemes()) EXPECT_EQ(p.boundaryAfter, p.indexInWord() == 2);
}

TEST(UtteranceEdits, APhonemeFindsItsPlacePastEmptyWordsAndPauses) {
  CUtterance utterance;
  Build(utterance, "- ka - - ma");
  utterance.InsertPauseAfter(At(utterance.words(), 1), kShortPauseId);
  // There is already a pause after ka, and the word in between has no phonemes, so a second one
  // would touch the first. After the last word no pause is made either.
  EXPECT_EQ(utterance.InsertPauseAfter(At(utterance.words(), 2), kShortPauseId), nullptr);
  EXPECT_EQ(utterance.InsertPauseAfter(At(utterance.words(), 4), kShortPauseId), nullptr);
  // The neighbouring words are empty, so the place in the chain has to be found further off: x
  // goes behind the pause, y in front of it and z to the very start.
  utterance.AddPhone(At(utterance.words(), 3), 'x');
  utterance.AddPhone(At(utterance.words(), 1), 'y');
  utterance.AddPhone(At(utterance.words(), 0), 'z');
  EXPECT_EQ(Letters(utterance.phonemes()), "zkay,xma");
  ExpectConsistent(utterance);
}

TEST(UtteranceEdits, RemovingANucleusDissolvesItsSyllable) {
  // The consonants before the lost vowel go to the syllable in front, those after it to the next
  // one: sterp leaves st and rp. This crosses words, leaving les an empty word. At an edge all go
  // to the one neighbour, and a lone syllable takes its letters with it.
  const struct {
    std::string_view words;
    size_t syllable;
    std::string_view expected;
  } cases[] = {
      {"ka.ta.ma", 1, "kat.ma"}, {"ka.sterp.ma", 1, "kast.rpma"}, {"ka les ma", 1, "kal  sma"},
      {"kes.ma", 0, "kesma"},    {"ka.mes", 1, "kames"},          {"kes", 0, ""},
      {".tes.ma", 1, ".sma"},
  };
  for (const auto& [words, syllable, expected] : cases) {
    CUtterance utterance;
    Build(utterance, words);
    utterance.RemoveSyllableNucleus(*At(utterance.syllables(), syllable).nucleus);
    EXPECT_EQ(Syllables(utterance), expected) << words;
    ExpectConsistent(utterance);
  }
}

TEST(UtteranceEdits, AWalkSurvivesDeletingTheCurrentAndTheNextUnit) {
  CUtterance utterance;
  Build(utterance, "a e i o");
  std::string seen;
  for (CWord& word : utterance.words()) {
    seen += word.text();
    if (word.text() != "e") continue;
    utterance.DeleteWord(word);
    // The deleted word still knows its neighbour, which is how i is found. The walk then goes on
    // to o without visiting i.
    utterance.DeleteWord(*word.next());
  }
  EXPECT_EQ(seen, "aeo");
  EXPECT_EQ(Syllables(utterance), "a o");
}

TEST(UtteranceEdits, RandomEditsKeepEveryLinkAndCount) {
  std::mt19937 random(1);
  for (int round = 0; round < 200 && !HasFailure(); ++round) {
    CUtterance utterance;
    Build(utterance, "ka.ta - sterp a.i.o - mun.do le");
    for (int edit = 0; edit < 20; ++edit) {
      // The remainders below need sizes above zero. A phoneme counted by size() has a word, so the
      // words need no check of their own.
      if (utterance.phonemes().size() == 0 || utterance.syllables().empty()) break;
      CWord& word = At(utterance.words(), random() % utterance.words().size());
      CSyllable& syllable = At(utterance.syllables(), random() % utterance.syllables().size());
      // The size leaves out pauses but the range has them, so the index stays in range and may
      // land on a pause.
      CPhoneme& phoneme = At(utterance.phonemes(), random() % utterance.phonemes().size());
      // clang-format off
      switch (random() % 11) {
        case 0: utterance.DeleteWord(word); break;
        // For the first word prev() is null, so this also covers inserting with no word in front.
        case 1: utterance.InsertWordAfter(word.prev(), "new"); break;
        case 2: utterance.AddPhone(word, 'x'); break;
        case 3: utterance.RemovePhonemesFromWord(word); break;
        case 4: utterance.InsertPauseAfter(word, kLongPauseId); break;
        case 5: utterance.DeletePhoneme(phoneme); break;
        case 6: utterance.InsertPhonemeBefore(phoneme, 'y'); break;
        case 7: utterance.InsertPhonemeAfter(phoneme, 'z'); break;
        case 8: utterance.RemoveSyllableNucleus(phoneme); break;
        case 9: utterance.AddSyllable(word); break;
        default: utterance.DeleteSyllable(syllable);
      }
      // clang-format on
      ExpectConsistent(utterance);
    }
  }
}

}  // namespace
}  // namespace zuv
