// Schwa: "ax" is said after two consonants before a consonant ("autre chose"), and dropped where
// the letter-to-sound rules put it but speech does not ("samedi" [samdi]).
#include <algorithm>

#include "frontend/data/lexicons.h"
#include "languages/french/post_lexical.h"
#include "languages/french/text.h"
#include "utilities/ascii.h"

namespace zuv::french {
namespace {

constexpr uint32_t kSchwaExceptions = 21;
constexpr uint32_t kMonosyllableRuns = 22;
// Counted in words, the first one included, so ReplaceMonosyllableRun builds at most seven keys,
// of two to eight words.
constexpr size_t kLongestRun = 8;

constexpr std::string_view kAlwaysFinalSchwa[] = {"autres", "d'autres", "quelques"};
constexpr std::string_view kFinalSchwaBeforeConsonant[] = {"quelque", "lorsque", "jusque",
                                                           "puisque", "autre",   "presque"};
constexpr std::string_view kWithoutSchwaAfterAnSh[] = {
    "declenchement",    "enclenchement",    "reenclenchement", "redeclenchement",
    "desenclenchement", "re-declenchement", "re-enclenchement"};
constexpr std::string_view kWithoutSchwaBeforeV[] = {"achev", "inachev", "parachev"};

bool IsIn(std::string_view text, std::span<const std::string_view> words) {
  return std::ranges::find(words, text) != words.end();
}

bool EndsInE(std::string_view text) { return text.ends_with('e') || text.ends_with("es"); }

bool InWord(const CPhoneme* phoneme, const CWord& word) {
  return phoneme && phoneme->word() == &word;
}

}  // namespace

bool PostLexical::IsMonosyllabicAndStressed(const CWord& word) const {
  int vowels = 0;
  for (const CPhoneme& phoneme : word.phonemes()) {
    if (!groups_.IsVowel(phoneme.id)) continue;
    if (++vowels > 1 || (phoneme.id & kStressMark) == 0) return false;
  }
  return vowels == 1;
}

// At most one vowel or semivowel, except that two phonemes are judged by their order: a semivowel
// in front passes whatever follows it, while a vowel before a semivowel, or two consonants, do not
// pass.
bool PostLexical::IsMonosyllabic(const CWord& word) const {
  if (word.phonemes().empty()) return false;
  if (word.phonemes().size() == 2) {
    const PhonemeId p1 = word.phonemes().first()->id;
    const PhonemeId p2 = word.phonemes().last()->id;
    return groups_.IsSemiVowel(p1) || (groups_.IsVowel(p1) && !groups_.IsVowelOrSemiVowel(p2)) ||
           (!groups_.IsVowelOrSemiVowel(p1) && groups_.IsVowelOrSemiVowel(p2));
  }
  return std::ranges::count_if(word.phonemes(), [&](const CPhoneme& phoneme) {
           return groups_.IsVowelOrSemiVowel(phoneme.id);
         }) <= 1;
}

// True means that the schwa stays: KeepsInnerSchwa returns this as its answer, and ProcessSchwa
// deletes only when it is false. A pair of words is looked up with a hyphen, whether or not the
// sentence has one.
bool PostLexical::IsDeletionException(const WordRecord& record) const {
  return InList(kSchwaExceptions, record.text) ||
         (record.next && InList(kSchwaExceptions, record.text + "-" + record.next->text));
}

// The contexts F1 to F6 in which a word ending in a written e keeps or gets its final schwa. `last`
// is the phoneme before the schwa's place.
bool PostLexical::HasFinalSchwaContext(const WordRecord& record, const CPhoneme& last,
                                       bool inserting) const {
  const CWord& word = *record.word;
  const CPhoneme* beforeLast = last.prev();  // across words, as the phonemes run
  const bool l2InWord = InWord(beforeLast, word);
  const CPhoneme* l3 = l2InWord ? beforeLast->prevInWord() : nullptr;
  const WordRecord* next = record.next;
  const bool nextHas = next && next->HasPhonemes();
  const CPhoneme* nextFirst = nextHas ? next->FirstPhoneme() : nullptr;
  const auto consonant = [&](const CPhoneme* phoneme) {
    return phoneme && groups_.IsConsonant(phoneme->id);
  };
  const bool sibilant = Is(&last, "s") || Is(&last, "sh") || Is(&last, "zh") || Is(&last, "z") ||
                        Is(&last, "\"s") || Is(&last, "\"sh") || Is(&last, "\"zh") ||
                        Is(&last, "\"z");
  const bool twoConsonants = l2InWord && consonant(&last) && consonant(beforeLast);
  const bool nounOrAdjective = nextHas && (next->tagClass() == 'N' || next->tagClass() == 'A');

  // F1: after two consonants, as in "porte clé", where [r t] comes before a noun with one stressed
  // vowel. Of the six contexts, only this one turns down a word that ends in a sibilant.
  const bool f1 = twoConsonants && !sibilant && nextHas &&
                  (IsSpelledVowelNamedLetter(*next) ||
                   (IsMonosyllabicAndStressed(*next->word) && nounOrAdjective &&
                    (consonant(nextFirst) || IsAspiratedH(next))));
  // F2: one consonant is enough before an aspirated h, as in "une hache".
  const bool f2 = !groups_.IsVowelOrSemiVowel(last.id) && nextHas &&
                  IsMonosyllabicAndStressed(*next->word) && !next->foreign && nounOrAdjective &&
                  IsAspiratedH(next);
  // F3: two consonants but not three, and a hyphen, as in "porte-clés"; the next word may have any
  // tag.
  const bool f3 = twoConsonants && (!l3 || !consonant(l3)) && record.hyphenToNext && nextHas &&
                  IsMonosyllabicAndStressed(*next->word);
  const bool f4 = IsIn(record.text, kAlwaysFinalSchwa);
  const bool f5 = nextHas && consonant(nextFirst) && IsIn(record.text, kFinalSchwaBeforeConsonant);
  bool f6 = twoConsonants && next && consonant(nextFirst) && (Is(&last, "r") || Is(&last, "l"));
  // The names are compared as written, so only the capitalised forms are held back. "Charles" ends
  // in [r l], which would satisfy F6 before any consonant; here F6 is left only before "Quint" or
  // a number word. F1 to F5 are not affected, nor is a schwa already there, which KeepsInnerSchwa
  // tests with `inserting` false.
  if (inserting && f6 && (record.written == "Charles" || record.written == "Alexandre")) {
    f6 = (record.written == "Charles" && next->written == "Quint") || IsNumberWord(next->text);
  }
  return f1 || f2 || f3 || f4 || f5 || f6;
}

void PostLexical::InsertSchwa() {
  const auto ax = Id("ax");
  if (!ax) return;
  for (WordRecord& record : records_) {
    if (!record.HasPhonemes() || record.foreign) continue;
    CWord& word = *record.word;
    // "revanche rapide": the e of "enche" before another letter is said.
    if (const size_t at = record.text.find("enche");
        at != std::string::npos && at + 5 < record.text.size()) {
      for (CPhoneme* p0 = word.phonemes().first(); p0; p0 = p0->nextInWord()) {
        CPhoneme* p1 = p0->nextInWord();
        CPhoneme* p2 = p1 ? p1->nextInWord() : nullptr;
        if (!p2) break;
        // In "pencherait", [an sh r] becomes [an sh ax r]. Where a schwa already stands after
        // "sh", p2 is not a consonant and no second one is added.
        if ((Is(p0, "an") || Is(p0, "\"an")) && (Is(p1, "sh") || Is(p1, "\"sh")) &&
            groups_.IsConsonant(p2->id)) {
          p0 = AddAfter(*p1, ax);
        }
      }
    }
    // "gne" inside a word: "enseignement".
    const size_t gne = record.text.find("gne");
    // A first "gne" that begins "gnent" is the silent ending of "gagnent", and one at the end of
    // the word, as in "peigne", is left to the final schwa below. "enseignement" has it at 5, and
    // 5 + 3 < 12.
    if (gne != std::string::npos && gne != record.text.find("gnent") &&
        gne + 3 < record.text.size()) {
      for (CPhoneme* p0 = word.phonemes().first(); p0; p0 = p0->nextInWord()) {
        CPhoneme* p1 = p0->nextInWord();
        if (!p1) break;
        if ((Is(p0, "ni") || Is(p0, "\"ni")) && groups_.IsConsonant(p1->id)) p0 = AddAfter(*p0, ax);
      }
    }
    CPhoneme& last = *word.phonemes().last();
    if (last.id == *ax || groups_.IsVowelOrSemiVowel(last.id)) continue;
    // Only the last record has no next, so this ends the loop; its inner schwas are already in.
    if (!record.next) return;
    if (!record.next->HasPhonemes() || IsPauseAfter(word) || record.followingToken != 0 ||
        !EndsInE(record.text)) {
      continue;
    }
    if (HasFinalSchwaContext(record, last, true)) utterance_.AddPhone(word, *ax);
  }
}

// Gives a run of words its phonemes from the lexicon, one "|" part for each word, and returns the
// number of parts, or 0 when no run that starts here is listed.
int PostLexical::ReplaceMonosyllableRun(WordRecord& record) {
  if (data_.wordLexicon().listCount() <= kMonosyllableRuns) return 0;
  std::vector<std::string> keys;
  std::string key = record.text;
  for (const WordRecord* next = record.next; next && keys.size() + 2 <= kLongestRun;
       next = next->next) {
    key += "_" + next->text;
    keys.push_back(key);
  }
  // Longest key first, so that a listed run of three words wins over the two words it begins with.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    const auto value = LookUp(kMonosyllableRuns, *key);
    if (!value || !value->IsSet()) continue;
    const std::vector<std::string_view> parts = SplitTrimmed(value->text, '|');
    // A value with more parts than its key has words says nothing of the words beyond.
    const size_t words = keys.size() - static_cast<size_t>(key - keys.rbegin()) + 1;
    WordRecord* target = &record;
    // `words` is the length of the matching key: with three keys, the longest has 3 - 0 + 1 = 4
    // words, since the shortest has two.
    for (size_t part = 0; part < parts.size() && part < words && target; ++part) {
      if (target->word) {
        const std::vector<std::string_view> names = SplitWords(parts[part]);
        SetPhonemes(*target->word, names);
      }
      target = target->next;
    }
    return static_cast<int>(parts.size());
  }
  return 0;
}

// Whether the schwa inside a word that the letter-to-sound rules gave it is said.
bool PostLexical::KeepsInnerSchwa(const WordRecord& record, const CPhoneme& schwa) const {
  const CWord& word = *record.word;
  // Neighbours are taken across word edges, so the sounds of the words around count too; a test
  // that must stay inside the word asks InWord.
  const CPhoneme* p1 = schwa.prev();
  const CPhoneme* p2 = p1 ? p1->prev() : nullptr;
  const CPhoneme* n1 = schwa.next();
  const CPhoneme* n2 = n1 ? n1->next() : nullptr;
  const auto consonant = [&](const CPhoneme* phoneme) {
    return phoneme && groups_.IsConsonant(phoneme->id);
  };
  const auto is = [&](const CPhoneme* phoneme, std::string_view name) {
    return Is(phoneme, name) || Is(phoneme, "\"" + std::string(name));
  };
  // A missing neighbour counts as a consonant. In "vendredi" the schwa stands in [d r ax d] and
  // stays; in "samedi" p2 is the vowel [a], so the tests below decide.
  if (!record.foreign && (!p1 || consonant(p1)) && (!p2 || consonant(p2)) &&
      (!n1 || consonant(n1))) {
    return true;  // three consonants would meet
  }
  if (!InWord(n1, word)) {
    if (record.foreign || !EndsInE(record.text)) return false;
    // p1 is not null here, because ProcessSchwaInPolysyllable asks only about a schwa after the
    // first vowel or semivowel. A final schwa stays in the contexts F1 to F6, without the limit
    // that InsertSchwa puts on the two names.
    return HasFinalSchwaContext(record, *p1, false);
  }
  // A vowel, then [sh ax v]: "échevin" keeps its schwa, while "achever" starts with "achev" and
  // loses it. Foreign words take the same test.
  const bool afterShBeforeV =
      is(n1, "v") && InWord(p2, word) && p2 && groups_.IsVowelOrSemiVowel(p2->id) && is(p1, "sh");
  if (record.foreign) {
    if (afterShBeforeV) {
      return !std::ranges::any_of(kWithoutSchwaBeforeV, [&](std::string_view start) {
        return record.text.starts_with(start);
      });
    }
    return IsDeletionException(record);
  }
  if (consonant(p1) && n1 &&
      (groups_.rhotics.contains(n1->id) || groups_.laterals.contains(n1->id)) && InWord(n2, word) &&
      groups_.IsSemiVowel(n2->id)) {
    return true;  // "atelier"
  }
  // "penchement" keeps the schwa of [an sh ax m], and the listed words drop it. Either way the
  // exception list is not asked.
  if (consonant(n1) && InWord(p2, word) && is(p2, "an") && is(p1, "sh")) {
    return !IsIn(record.text, kWithoutSchwaAfterAnSh);
  }
  if (consonant(n1) && is(p1, "ni")) return true;
  if (is(n1, "v")) {
    if (is(p1, "s")) return true;
    if (afterShBeforeV) {
      return !std::ranges::any_of(kWithoutSchwaBeforeV, [&](std::string_view start) {
        return record.text.starts_with(start);
      });
    }
  }
  return IsDeletionException(record);
}

// A schwa that is the first vowel, as in "petit", is never tested. The caller has already checked
// that "ax" exists, which the comparison below relies on.
void PostLexical::ProcessSchwaInPolysyllable(WordRecord& record) {
  CWord& word = *record.word;
  const auto ax = Id("ax");
  bool pastFirstVowel = false;
  for (CPhoneme* phoneme = word.phonemes().first(); phoneme;) {
    // Taken first, because the phoneme may be deleted below.
    CPhoneme* following = phoneme->nextInWord();
    if (!pastFirstVowel) {
      pastFirstVowel = groups_.IsVowelOrSemiVowel(phoneme->id);
    } else if (phoneme->id == *ax && !KeepsInnerSchwa(record, *phoneme)) {
      utterance_.DeletePhoneme(*phoneme);
    }
    phoneme = following;
  }
}

void PostLexical::ProcessSchwa() {
  const auto ax = Id("ax");
  if (!ax) return;
  for (auto it = records_.begin(); it != records_.end();) {
    // Moved on at once, so that `it` stands at the next record when a replaced run is skipped.
    WordRecord& record = *it++;
    if (!record.HasPhonemes() || record.text.starts_with("quatre-vingt") ||
        !record.word->predicted) {
      continue;
    }
    CWord& word = *record.word;
    CPhoneme* schwa = nullptr;
    for (CPhoneme& phoneme : word.phonemes()) {
      if (phoneme.id == *ax) {
        schwa = &phoneme;
        break;
      }
    }
    if (!schwa) continue;
    if (!IsMonosyllabic(word)) {
      ProcessSchwaInPolysyllable(record);
      continue;
    }
    const WordRecord* previous = record.previous;
    const WordRecord* next = record.next;
    if (record.text == "ce" && record.hyphenFromPrevious) {
      utterance_.DeletePhoneme(*schwa);
    } else if ((record.text == "de" || record.text == "le") && previous &&
               previous->HasPhonemes() && next && next->HasPhonemes() &&
               groups_.IsVowelOrSemiVowel(previous->LastPhoneme()->id) &&
               groups_.IsConsonant(next->FirstPhoneme()->id) && record.hyphenFromPrevious &&
               record.hyphenToNext) {
      utterance_.DeletePhoneme(*schwa);
    } else if (next && next->word && IsMonosyllabic(*next->word)) {
      const bool nextHasSchwa = std::ranges::any_of(
          next->word->phonemes(), [&](const CPhoneme& phoneme) { return phoneme.id == *ax; });
      if (nextHasSchwa) {
        const int replaced = ReplaceMonosyllableRun(record);
        // `it` is already past this word, so a run of three skips two more. After 0 nothing is
        // skipped, and the next word is judged by itself.
        for (int skip = 1; skip < replaced && it != records_.end(); ++skip) ++it;
      } else if (schwa != word.phonemes().last() && !IsDeletionException(record)) {
        // Only a schwa with another phoneme after it in its word gets here: "je" keeps its own
        // before a monosyllable without a schwa.
        utterance_.DeletePhoneme(*schwa);
      }
    }
  }
}

}  // namespace zuv::french
