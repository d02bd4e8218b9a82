// Every change to the units of a sentence.
#include <type_traits>
#include <utility>
#include <vector>

#include "frontend/utterance/utterance.h"

namespace zuv {

// The few operations on links that all edits are made of. A null `after` means at the front.
struct CUtterance::Links {
  // `side` picks the neighbours in the list or those among the siblings.
  template <class Range, class Unit>
  static void Insert(Range& range, Unit* after, Unit& unit, auto side) {
    // The new unit goes after `after` and before `before`. Where a neighbour is null the range's
    // own end is set instead, so an empty range gets the unit as both first and last.
    Unit* before = after ? (after->*side).next : range.first_;
    unit.*side = {after, before};
    (after ? (after->*side).next : range.first_) = &unit;
    (before ? (before->*side).prev : range.last_) = &unit;
    ++range.size_;
  }

  // The unit keeps its own links, so that a walk that stands on it can go on.
  template <class Range, class Unit>
  static void Remove(Range& range, Unit& unit, auto side) {
    const auto [after, before] = unit.*side;
    (after ? (after->*side).next : range.first_) = before;
    (before ? (before->*side).prev : range.last_) = after;
    --range.size_;
  }

  template <class Unit>
  static Unit& Create(Store<Unit>& store, std::type_identity_t<Unit>* after) {
    Unit& unit = store.units.emplace_back();
    // Taken before Insert, so the numbers follow creation, not place: with 0, 1 and 2 there, a
    // unit inserted after the first gets 3.
    unit.listIndex_ = store.list.size();
    Insert(store.list, after, unit, &Unit::inList_);
    return unit;
  }

  template <class Unit>
  static void Delete(Store<Unit>& store, Unit& unit) {
    Remove(store.list, unit, &Unit::inList_);
    unit.deleted_ = true;
  }

  template <class Parent, class Unit>
  static void Adopt(Parent& parent, std::type_identity_t<Unit>* after, Unit& unit) {
    Insert(parent.children_, after, unit, &Unit::amongSiblings_);
    unit.parent_ = &parent;
    // Places among siblings count from 1: a unit put after number 2 gets 3, and the old third
    // moves to 4.
    uint32_t index = after ? after->indexInParent() : 0;
    for (Unit* child = &unit; child; child = child->nextSibling()) child->indexInParent_ = ++index;
  }

  template <class Unit>
  static void Orphan(Unit& unit) {
    if (!unit.parent_) return;
    Remove(unit.parent_->children_, unit, &Unit::amongSiblings_);
    // A syllable must not name a nucleus that is no longer its child. Moving the nucleus, even
    // within its own syllable, clears the pointer too.
    if constexpr (std::is_same_v<Unit, CPhoneme>) {
      if (unit.parent_->nucleus == &unit) unit.parent_->nucleus = nullptr;
    }
    unit.parent_ = nullptr;
    unit.indexInParent_ = 0;
  }

  template <class Unit>
  static void Clear(Store<Unit>& store) {
    store.list = {};
    store.units.clear();
  }
};

namespace {

// The last phoneme of the words up to and including `word`, with the pauses after it.
CPhoneme* LastPhonemeUpTo(const CWord* word) {
  while (word && word->phonemes().empty()) word = word->prev();
  return word ? LastPhonemeWith(*word) : nullptr;
}

CSyllable* LastSyllableUpTo(const CWord* word) {
  while (word && word->syllables().empty()) word = word->prev();
  return word ? word->syllables().last() : nullptr;
}

}  // namespace

// Units point across these stores, so all are emptied together; every reference to a unit dangles
// afterwards.
void CUtterance::CleanUnits() {
  Links::Clear(tokens_);
  Links::Clear(generatedTokens_);
  Links::Clear(intonationPhrases_);
  Links::Clear(accentualPhrases_);
  Links::Clear(words_);
  Links::Clear(syllables_);
  Links::Clear(phonemes_);
}

// Tokens

CToken& CUtterance::AddNewToken(uint16_t type, std::string_view text) {
  return NewToken(tokens().last(), type, text);
}

CToken& CUtterance::InsertTokenAfter(CToken& place, uint16_t type, std::string_view text) {
  return NewToken(&place, type, text);
}

CToken& CUtterance::NewToken(CToken* after, uint16_t type, std::string_view text) {
  CToken& token = Links::Create(tokens_, after);
  token.type = type;
  token.text = text;
  return token;
}

void CUtterance::DeleteToken(CToken& token) {
  if (!token.deleted()) Links::Delete(tokens_, token);
}

CToken& CUtterance::AddGeneratedToken(CToken token) {
  return Links::Create(generatedTokens_, generatedTokens().last()) = std::move(token);
}

// Words

CWord& CUtterance::AddWord(std::string_view text) {
  CWord& word = Links::Create(words_, words().last());
  word.SetText(text);
  return word;
}

CWord& CUtterance::InsertWordAfter(CWord* place, std::string_view text) {
  CWord& word = Links::Create(words_, place);
  word.SetText(text);
  // At the front there is no `place`, so the word joins the phrase of the word that follows, as
  // its first child. Before there are phrases it gets no parent.
  const CWord* neighbour = place ? place : word.next();
  if (neighbour && neighbour->parent()) Links::Adopt(*neighbour->parent(), place, word);
  return word;
}

void CUtterance::DeleteWord(CWord& word) {
  if (word.deleted()) return;
  RemovePhonemesFromWord(word);
  // The walk survives each deletion because Links::Remove leaves a removed unit its own links.
  for (CSyllable& syllable : word.syllables()) DeleteSyllable(syllable);
  Links::Orphan(word);
  Links::Delete(words_, word);
}

_eTypeResult CUtterance::MergeWords(CWord& first, CWord& second) {
  // All checks come before the first change, so a refused merge leaves both words as they were.
  if (!intonationPhrases().empty()) return kResultMergeAfterIntonationPhrases;
  if (!accentualPhrases().empty()) return kResultMergeAfterAccentualPhrases;
  if (!syllables().empty()) return kResultMergeAfterSyllables;
  if (!phonemes().empty()) return kResultMergeAfterPhonemes;
  if (first.next() != &second || second.prev() != &first) return kResultWordsNotAdjacent;

  const auto appendMorphemes = [&first](const std::vector<Morpheme>& morphemes, size_t offset) {
    for (Morpheme morpheme : morphemes) {
      morpheme.offset = static_cast<uint32_t>(offset);
      offset += morpheme.size;
      first.morphemes.push_back(morpheme);
    }
  };
  // Offsets are counted anew over the joined text, so this must run before SetText lengthens the
  // first word: with 6 bytes there, morphemes of 3 and 2 bytes in the second get 6 and 9.
  appendMorphemes(std::exchange(first.morphemes, {}), 0);
  appendMorphemes(second.morphemes, first.text().size());
  first.SetText(first.text() + second.text());
  first.origin = JoinOrigins(first.origin, second.origin);
  first.breakAfter = second.breakAfter;
  first.breakTime = second.breakTime;
  DeleteWord(second);
  return kResultOk;
}

// Phonemes

CPhoneme& CUtterance::NewPhoneme(CPhoneme* after, CWord* word, PhonemeId id) {
  CPhoneme& phoneme = Links::Create(phonemes_, after);
  phoneme.id = id;
  phoneme.word_ = word;
  // A phoneme without a word is a pause: it stands in the list but not in its size, so the one
  // that Create added is taken off again.
  if (!word) {
    phoneme.listIndex_ = 0;
    --phonemes_.list.size_;
    return phoneme;
  }

  // Needs word_ and the list links set above. A missing neighbour makes the phoneme an end of the
  // word's range, and the numbers from it onwards are redone, counting from 1.
  const CPhoneme* before = phoneme.prevInWord();
  if (!before) word->phonemes_.first_ = &phoneme;
  if (!phoneme.nextInWord()) word->phonemes_.last_ = &phoneme;
  ++word->phonemes_.size_;
  uint32_t index = before ? before->indexInWord() : 0;
  for (CPhoneme* p = &phoneme; p; p = p->nextInWord()) p->indexInWord_ = ++index;
  return phoneme;
}

CPhoneme& CUtterance::AddPhone(CWord& word, PhonemeId id) {
  CPhoneme* last = word.phonemes().last();
  return NewPhoneme(last ? last : LastPhonemeUpTo(word.prev()), &word, id);
}

// Appends to what the word has. Id 0 ends the list early, and a boundary id makes no phoneme but
// marks the one added before it: a, boundary, b, 0, c gives a and b, with a boundary after a.
void CUtterance::SetPhonemesToWord(CWord& word, std::span<const PhonemeId> ids) {
  CPhoneme* added = nullptr;
  for (const PhonemeId id : ids) {
    if (id == 0) break;
    if (id != kSyllableBoundaryId) {
      added = &AddPhone(word, id);
      continue;
    }
    if (word.syllableHint == SyllableHint::None) word.syllableHint = SyllableHint::Marked;
    if (added) added->boundaryAfter = true;
  }
}

void CUtterance::MarkSyllableBoundary(CWord& word) {
  if (word.syllableHint == SyllableHint::None) word.syllableHint = SyllableHint::Marked;
  if (CPhoneme* last = word.phonemes().last()) last->boundaryAfter = true;
}

CPhoneme& CUtterance::InsertPhonemeBefore(CPhoneme& place, PhonemeId id) {
  CPhoneme& phoneme = NewPhoneme(place.prev(), place.word(), id);
  // The list neighbour may belong to another word or syllable, so the place within the syllable
  // comes from prevSibling; null there makes the new phoneme its first.
  if (place.syllable()) Links::Adopt(*place.syllable(), place.prevSibling(), phoneme);
  return phoneme;
}

CPhoneme& CUtterance::InsertPhonemeAfter(CPhoneme& place, PhonemeId id) {
  CPhoneme& phoneme = NewPhoneme(&place, place.word(), id);
  if (place.syllable()) Links::Adopt(*place.syllable(), &place, phoneme);
  return phoneme;
}

CPhoneme* CUtterance::InsertPauseAfter(CWord& word, PhonemeId id) {
  // Null for a word without phonemes or with nothing after it, so no pause is put at the very end.
  CPhoneme* last = word.phonemes().last();
  return last && last->next() ? &NewPhoneme(last, nullptr, id) : nullptr;
}

void CUtterance::DeletePhoneme(CPhoneme& phoneme) {
  if (phoneme.deleted()) return;
  if (CWord* word = phoneme.word()) {
    WordPhonemes& range = word->phonemes_;
    if (range.first_ == &phoneme) range.first_ = phoneme.nextInWord();
    if (range.last_ == &phoneme) range.last_ = phoneme.prevInWord();
    --range.size_;
  } else {
    ++phonemes_.list.size_;  // a pause was never counted
  }
  Links::Orphan(phoneme);
  Links::Delete(phonemes_, phoneme);
}

void CUtterance::RemovePhonemesFromWord(CWord& word) {
  for (CPhoneme& phoneme : word.phonemes()) DeletePhoneme(phoneme);
}

// Syllables

CSyllable& CUtterance::AddSyllable(CWord& word) {
  CSyllable& syllable = Links::Create(syllables_, LastSyllableUpTo(&word));
  Links::Adopt(word, word.syllables().last(), syllable);
  return syllable;
}

CSyllable& CUtterance::InsertSyllableAfter(CSyllable& place) {
  CSyllable& syllable = Links::Create(syllables_, &place);
  Links::Adopt(*place.word(), &place, syllable);
  return syllable;
}

void CUtterance::AppendToSyllable(CSyllable& syllable, CPhoneme& phoneme) {
  // Leaving the old syllable first matters when it is this same one: last() then no longer gives
  // the phoneme itself.
  Links::Orphan(phoneme);
  Links::Adopt(syllable, syllable.phonemes().last(), phoneme);
}

void CUtterance::PrependToSyllable(CSyllable& syllable, CPhoneme& phoneme) {
  Links::Orphan(phoneme);
  Links::Adopt(syllable, nullptr, phoneme);
}

void CUtterance::DeleteSyllable(CSyllable& syllable) {
  if (syllable.deleted()) return;
  // The phonemes outlive the syllable in their word. Taking the first until none is left works
  // although their sibling links are wiped, which would cut short a walk along them.
  while (CPhoneme* phoneme = syllable.phonemes().first()) {
    Links::Orphan(*phoneme);
    phoneme->amongSiblings_ = {};
  }
  Links::Orphan(syllable);
  Links::Delete(syllables_, syllable);
}

// Shares out the phonemes of a syllable that loses its nucleus. Between two neighbours, the onset
// goes to the end of the one before and the coda to the front of the one after, while the nucleus
// is dropped. With a single neighbour all phonemes join it, the nucleus included; with none they
// are all deleted. A neighbour without phonemes takes nothing.
void CUtterance::RemoveSyllableNucleus(CPhoneme& nucleus) {
  CSyllable* syllable = nucleus.syllable();
  if (!syllable) return DeletePhoneme(nucleus);

  CSyllable* before = syllable->prev();
  CSyllable* after = syllable->next();
  CPhoneme* tail = before ? before->phonemes().last() : nullptr;
  CPhoneme* head = after ? after->phonemes().first() : nullptr;
  bool inOnset = true;
  for (CPhoneme& phoneme : syllable->phonemes()) {
    const bool isNucleus = &phoneme == &nucleus;
    inOnset = inOnset && !isNucleus;
    DeletePhoneme(phoneme);
    if (isNucleus && before && after) continue;
    if (before && (inOnset || !after)) {
      // `tail` moves on with each phoneme while `head` stays, which keeps the order on both sides.
      if (tail) tail = &InsertPhonemeAfter(*tail, phoneme.id);
    } else if (head) {
      InsertPhonemeBefore(*head, phoneme.id);
    }
  }
  DeleteSyllable(*syllable);
}

// Phrases

CIP& CUtterance::AddIntonationPhrase() {
  return Links::Create(intonationPhrases_, intonationPhrases().last());
}

CAP& CUtterance::AddAccentualPhrase(CIP& parent) {
  // Goes last in the list whatever the parent, so the parents must be filled in sentence order for
  // both orders to agree.
  CAP& phrase = Links::Create(accentualPhrases_, accentualPhrases().last());
  Links::Adopt(parent, parent.accentualPhrases().last(), phrase);
  return phrase;
}

void CUtterance::AppendToPhrase(CAP& phrase, CWord& word) {
  Links::Orphan(word);
  Links::Adopt(phrase, phrase.words().last(), word);
}

}  // namespace zuv
