/*
 * Applies the French sentence rules to words that already have phonemes, editing them through the
 * utterance and keeping notes in the records beside them. Run fixes the order: hyphens and
 * punctuation are marked first, then the rules read marks and tags and rewrite phonemes. Lookups
 * treat the word lexicon as numbered lists whose entries can say no as well as yes. The helpers
 * that add a phoneme do nothing without an id, so a rule still runs with a phoneme set that lacks
 * a sound.
 */
#include "languages/french/post_lexical.h"

#include <charconv>

#include "frontend/data/lexicons.h"
#include "frontend/markup/token_types.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "languages/french/tags.h"
#include "languages/french/text.h"
#include "utilities/ascii.h"

namespace zuv::french {
namespace {

constexpr std::string_view kVowelNames[] = {"a",    "an",  "ax",  "e",  "eh", "eeh",
                                            "en",   "oen", "eu",  "i",  "oh", "oe",
                                            "euoe", "o",   "ooh", "on", "u",  "ue"};
constexpr std::string_view kSemiVowelNames[] = {"j", "w", "wh"};

void AddVariants(const CPhonemeSet& set, std::span<const std::string_view> names,
                 std::set<PhonemeId>& out) {
  for (const std::string_view name : names) {
    const std::string plain(name);
    // For "a" this tries a, "a, a1 and "a1. A form that the set lacks is skipped, so one table of
    // names serves sets with different inventories.
    for (const std::string& variant : {plain, '"' + plain, plain + '1', '"' + plain + '1'}) {
      if (const auto id = set.IdOf(variant)) out.insert(*id);
    }
  }
}

bool IsHyphen(uint16_t type) { return type == T_MINUS || type == T_SOFTHYPHEN; }

// Besides letters and digits, the tokens of other scripts, of signs said as words ("€") and of
// phoneme markup make words, and are no punctuation after the word before them: "neuf" before
// "<phoneme>ans</phoneme>" still ends in v.
bool MakesWords(uint16_t type) { return type != T_SSML_BREAK && CStaticTokens::IsIndexable(type); }

}  // namespace

PhonemeGroups PhonemeGroups::From(const CPhonemeSet& set) {
  PhonemeGroups groups;
  AddVariants(set, kVowelNames, groups.vowels);
  AddVariants(set, kSemiVowelNames, groups.semiVowels);
  constexpr std::string_view kRhotic[] = {"r"};
  constexpr std::string_view kLateral[] = {"l"};
  AddVariants(set, kRhotic, groups.rhotics);
  AddVariants(set, kLateral, groups.laterals);
  return groups;
}

bool IsPauseAfter(const CWord& word) {
  return word.breakAfter == Break::Short || word.breakAfter == Break::Long;
}

void PostLexical::Run() {
  if (utterance_.words().empty()) return;
  // ProcessPlus reads followingToken, which this call fills in. FixTous changes tags, so it too
  // stands before rules that look at a neighbour's tag.
  LinkHyphensAndPunctuation();
  FixTous();
  ProcessNumbers();
  ProcessPlus();
  ProcessLiaison();
  InsertSchwa();
  ProcessSchwa();
  FixCliticStress();
}

std::optional<PhonemeId> PostLexical::Id(std::string_view name) const {
  return data_.phonemeSet().IdOf(name);
}

bool PostLexical::Is(const CPhoneme* phoneme, std::string_view name) const {
  const auto id = Id(name);
  return phoneme && id && phoneme->id == *id;
}

std::optional<PostLexical::ListValue> PostLexical::LookUp(uint32_t list,
                                                          std::string_view key) const {
  const auto text = data_.wordLexicon().Lookup(list, key);
  if (!text) return std::nullopt;
  ListValue value{.text = *text, .number = 0};
  if (text->empty()) return value;
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The number counts only if it fills the text: "0" gives 0 and means not set, while "12a", "-1"
  // or a value too large for 32 bits gives no number and so counts as set.
  value.number = error == std::errc() && end == text->data() + text->size() ? std::optional(number)
                                                                            : std::nullopt;
  return value;
}

bool PostLexical::InList(uint32_t list, std::string_view key) const {
  const auto value = LookUp(list, key);
  return value && value->IsSet();
}

void PostLexical::AddToHead(CWord& word, std::optional<PhonemeId> id) {
  if (!id) return;
  // A word without phonemes has nothing to insert before, so the phoneme is appended and becomes
  // its first.
  if (CPhoneme* first = word.phonemes().first()) {
    utterance_.InsertPhonemeBefore(*first, *id);
  } else {
    utterance_.AddPhone(word, *id);
  }
}

CPhoneme* PostLexical::AddAfter(CPhoneme& place, std::optional<PhonemeId> id) {
  return id ? &utterance_.InsertPhonemeAfter(place, *id) : nullptr;
}

void PostLexical::AddToEnd(CWord& word, std::optional<PhonemeId> id) {
  if (id) utterance_.AddPhone(word, *id);
}

void PostLexical::SetPhonemes(CWord& word, std::span<const std::string_view> names) {
  utterance_.RemovePhonemesFromWord(word);
  for (const std::string_view name : names) AddToEnd(word, Id(name));
}

bool PostLexical::IsAspiratedH(const WordRecord* record) const {
  constexpr uint32_t kAspiratedH = 19;
  if (!record) return false;
  auto value = LookUp(kAspiratedH, record->lowered);
  // The second lookup is for an absent key, not for a value of 0: "hommes 0" found under the
  // lowered form is an answer and ends the search.
  if (!value) value = LookUp(kAspiratedH, record->text);
  return value && value->IsSet();
}

// Marks hyphenated pairs and the punctuation after each word by walking the tokens beside the
// records: "l'école" is the tokens l, ' and école, and the records "l'" and "école".
void PostLexical::LinkHyphensAndPunctuation() {
  if (records_.empty() || utterance_.tokens().empty()) return;
  WordRecord* current = &records_[0];
  WordRecord* matched = nullptr;
  std::string lastText;
  for (const CToken* token = utterance_.tokens().first(); token; token = token->next()) {
    if (MakesWords(token->type)) {
      const CToken* after = token->next();
      const bool apostrophe = after && after->type == T_APOSTROPHE;
      const CToken* joined =
          apostrophe && after->next() && after->next()->type == T_LATIN ? after->next() : nullptr;
      const std::string plain = token->text;
      const std::string withApostrophe = plain + "'";
      const std::string whole = joined ? withApostrophe + joined->text : std::string();
      matched = nullptr;
      // The search starts at current, so the cursor never moves back. For "l'école" the record
      // "l'" differs from "l" and from "l'école" but equals the form with the apostrophe; token
      // then moves to the apostrophe, and école is looked up next. Without a match current stays,
      // and punctuation that follows is given to no record.
      for (WordRecord* record = current; record && !matched; record = record->next) {
        if (record->written == plain) {
          lastText = plain;
        } else if (joined && record->written == whole) {
          lastText = whole;
          token = joined;
        } else if (apostrophe && record->written == withApostrophe) {
          lastText = withApostrophe;
          token = after;
        } else {
          continue;
        }
        current = matched = record;
      }
      continue;
    }
    // matched outlives a space, so the mark in "oui !" still belongs to "oui". Only the first mark
    // is kept, because a followingToken that is set blocks the next.
    if (matched && matched->followingToken == 0 && token->type != T_WHITESPACE &&
        !IsHyphen(token->type)) {
      current->followingToken = token->type;
      continue;
    }
    if (!IsHyphen(token->type) || !token->prev() || !token->next()) continue;
    // The hyphen must touch a Latin word on both sides, so a dash between spaces joins nothing.
    // For "dis-moi" the loop below then needs the records "dis" and "moi" side by side.
    if (token->prev()->type != T_LATIN || token->next()->type != T_LATIN) continue;
    for (WordRecord* record = current; record && record->next; record = record->next) {
      if (record->written == lastText && record->next->written == token->next()->text) {
        record->hyphenToNext = record->next->hyphenFromPrevious = true;
        current = record;
        break;
      }
    }
  }
}

// "tous" is said with its s as a pronoun ("ils sont tous là") and without it as a determiner
// ("tous les jours").
void PostLexical::FixTous() {
  constexpr std::string_view kPronoun[] = {"t", "u", "s"};
  constexpr std::string_view kDeterminer[] = {"t", "u"};
  for (WordRecord& record : records_) {
    if (record.text != "tous" || !record.word) continue;
    const WordRecord* next = record.next;
    const WordRecord* previous = record.previous;
    const bool afterPersonalPronoun =
        previous && IsPronoun(previous->tag) && SubclassOf(previous->tag) == 'P';
    // This test comes first, so after a personal pronoun the s is sounded even before a
    // determiner. If neither test matches, the word keeps its phonemes and its tag.
    if (!next || next->tagClass() == 'R' || next->tagClass() == 'V' || afterPersonalPronoun) {
      SetPhonemes(*record.word, kPronoun);
      record.tag = "PI000000";
    } else if (Contains("DNPdp", next->tagClass()) || next->text == "ces") {
      SetPhonemes(*record.word, kDeterminer);
      record.tag = "DI00P000";
    }
  }
}

bool PostLexical::IsSpelledVowelNamedLetter(const WordRecord& record) const {
  // The French names of these letters begin with a vowel sound: f is "effe", h is "ache", x is
  // "ixe". The size is in bytes, so an accented letter, which takes two in UTF-8, does not pass.
  constexpr std::string_view kVowelNamedLetters = "aAeEfFhHiIlLmMnNoOrRsSuUxXyY";
  return record.word && record.word->kind == G2PKind::Spelled && record.written.size() == 1 &&
         Contains(kVowelNamedLetters, record.written.front());
}

}  // namespace zuv::french
