// "plus" has a silent s ("il n'y a plus"), a sounded one ("deux plus deux", "j'en veux plus") or a
// z of liaison ("plus important"), by its part of speech and its neighbours.
#include <algorithm>

#include "languages/french/post_lexical.h"
#include "languages/french/tags.h"
#include "languages/french/text.h"
#include "utilities/ascii.h"

namespace zuv::french {
namespace {

constexpr std::string_view kFractions[] = {
    "quart",    "demi",    "tiers",    "cinquieme", "neuvieme", "sixieme", "dixieme",
    "septieme", "onzieme", "huitieme", "douzieme",  "centieme", "millieme"};
constexpr std::string_view kMultiples[] = {"double",   "triple",   "quadruple", "quintuple",
                                           "sextuple", "septuple", "octuple",   "nonuple",
                                           "decuple",  "centuple"};

enum class PlusSound { Silent, Sounded, Liaison };

bool IsIn(const WordRecord* record, std::span<const std::string_view> words) {
  return record && std::ranges::find(words, record->text) != words.end();
}

bool IsText(const WordRecord* record, std::string_view text) {
  return record && record->text == text;
}

bool IsAdjectiveOrAdverb(const WordRecord& record) {
  return record.tagClass() == 'A' || record.tagClass() == 'R';
}

bool IsPersonalPronoun(const WordRecord* record) {
  return record && IsPronoun(record->tag) && SubclassOf(record->tag) == 'P';
}

bool IsNumber(const WordRecord* record) { return record && record->number; }

// "plus de la moitié", "plus d'une fois", "plus du double": a quantity follows.
bool QuantityFollows(const WordRecord& next) {
  // Testing "la" first also proves that after is not null before after->next is read. Words other
  // than "moitie" after "de la" are left to the later rules of ProcessPlus.
  const WordRecord* after = next.next;
  if (next.text == "de") {
    return IsNumber(after) || (IsText(after, "la") && IsText(after->next, "moitie"));
  }
  if (next.text == "d'un" || next.text == "d'une") return true;
  if (next.text.starts_with("d'") && next.tagClass() == 'Z') return true;
  return next.text == "du" && (IsIn(after, kFractions) || IsIn(after, kMultiples));
}

}  // namespace

void PostLexical::ProcessPlus() {
  if (records_.size() < 2) return;
  const auto s = Id("s"), z = Id("z");
  for (WordRecord& record : records_) {
    if (record.text != "plus" || !record.HasPhonemes()) continue;
    const std::string_view tag = record.tag;
    const WordRecord* next = record.next;
    const WordRecord* previous = record.previous;
    const char tagClass = record.tagClass();
    const bool adverb = tagClass == 'R';
    // A mute h lets the consonant link as a vowel does. An aspirated one counts as a consonant and
    // leads to the silent rule for adjectives and adverbs below.
    const bool vowelNext = next && IsFirstLetterVowelOrH(next->text) && !IsAspiratedH(next);
    // The first rule that matches wins, so their order matters. "plus de 20" has to meet
    // QuantityFollows, which answers Silent, before the preposition rule, which would answer
    // Sounded. Liaison is returned only where next is set, and the code after the lambda relies on
    // that.
    const auto sound = [&] {
      if (tagClass == 'V' || (adverb && SubclassOf(tag) == 'N')) return PlusSound::Silent;
      if (adverb && IsPersonalPronoun(previous)) return PlusSound::Silent;
      if (adverb && next && IsAdjectiveOrAdverb(*next) && !vowelNext) return PlusSound::Silent;
      if (adverb && next && QuantityFollows(*next)) return PlusSound::Silent;
      if (tagClass == 'C' || (IsNumber(previous) && IsNumber(next)) || tagClass == 'N') {
        return PlusSound::Sounded;
      }
      // Punctuation or a pause after the adverb sounds the s. Standing before the liaison rule,
      // this test keeps a z from crossing the comma in "plus, important".
      if (adverb && (!next || next->tagClass() == 'V' || next->text == "que" ||
                     record.followingToken != 0 || IsPauseAfter(*record.word))) {
        return PlusSound::Sounded;
      }
      if (IsText(next, "de") && next->next && next->next->tagClass() == 'N') {
        return PlusSound::Sounded;
      }
      if (adverb && next &&
          (next->tag == EightLetterTag("prep") || IsPrepDet(next->tag) ||
           next->tagClass() == 'N')) {
        return PlusSound::Sounded;
      }
      if (adverb && next && IsAdjectiveOrAdverb(*next) && vowelNext) return PlusSound::Liaison;
      // From here on previous is read without a check, so a "plus" that opens the sentence has to
      // leave first. The two rules below want an adjective or adverb next, a case already settled
      // above for an adverb "plus", so they serve its other tags.
      if (!previous) return PlusSound::Silent;
      if (next && (previous->text == "d'autant" || previous->text == "au") &&
          IsAdjectiveOrAdverb(*next) && IsFirstLetterVowel(next->text)) {
        return PlusSound::Liaison;
      }
      if (next && previous->text == "bien" && IsAdjectiveOrAdverb(*next)) {
        return IsFirstLetterVowel(next->text) ? PlusSound::Liaison : PlusSound::Silent;
      }
      return PlusSound::Silent;
    }();

    CWord& word = *record.word;
    CPhoneme* last = word.phonemes().last();
    const bool endsInS = s && last->id == *s;
    if (sound == PlusSound::Sounded) {
      if (!endsInS) AddAfter(*last, s);
      continue;
    }
    // In liaison the s leaves this word and a z opens the next one, as in "plu zimportant". If the
    // next word has no phonemes or the set has no z, the s is dropped all the same and "plus" ends
    // up silent.
    if (endsInS) utterance_.DeletePhoneme(*last);
    if (sound != PlusSound::Liaison || !next->HasPhonemes() || !z) continue;
    CPhoneme& first = *next->FirstPhoneme();
    // An s at the head of the next word is itself turned into the z, and a z is left alone, so no
    // second consonant is put before it.
    if (s && first.id == *s) {
      first.id = *z;
    } else if (first.id != *z) {
      AddToHead(*next->word, z);
    }
  }
}

}  // namespace zuv::french
