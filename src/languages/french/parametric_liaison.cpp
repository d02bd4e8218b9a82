/*
 * Fits each French word to its neighbours while it is being pronounced: it may take a linking
 * consonant from the word before, and it may lose its final schwa. Finish does both on the new
 * phonemes. The liaison path asks whether a link is possible, which consonant it has and whether
 * it must be made, and then puts the consonant at the head of the new phonemes and may open the
 * last vowel of the previous word. Words must therefore be finished from left to right, with the
 * previous word's phonemes already in place. The same rules serve both sets of phoneme ids, which
 * are passed in as a table.
 */
#include "languages/french/parametric_liaison.h"

#include <algorithm>

#include "frontend/data/decision_tree.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "languages/french/post_lexical.h"
#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::french {
namespace {

// The tags of the tagging tree that the rules know.
constexpr uint8_t kAdjectiveCode = 242;
// Like the adjective code above it, this is compared with a word's whole lookupTag, while the two
// classes below are compared with the low four bits of posTag.
constexpr uint8_t kNounCode = 246;
constexpr uint8_t kVerbCode = 252;
constexpr uint8_t kPronounClass = 5;
constexpr uint8_t kReducingClass = 2;
constexpr uint8_t kTagClassMask = 0x0F;

// Words that link with n and still keep their nasal vowel; Make opens the vowel of other words in
// n.
constexpr std::string_view kNasalKeepers[] = {"mon", "ton", "son", "un", "aucun", "en", "on"};
// First parts that link even when both parts of a hyphenated compound are tagged as nouns, as in
// "états-unis". Without an entry here such a pair stays unlinked.
constexpr std::string_view kCompoundFirsts[] = {"ancien", "états", "francs", "mortes",
                                                "moyen",  "non",   "petits", "porcs"};
constexpr std::string_view kYeux[] = {"yeux"};
constexpr std::string_view kEte[] = {"été"};
constexpr std::string_view kDeterminers[] = {"ces",     "des", "les", "mes", "mon", "nos", "quels",
                                             "quelles", "ses", "son", "ton", "tes", "vos"};

constexpr PhonemeId kFranceAfterW[] = {0x8004, 0x8005, 0x9004, 0x9005, 0x9001};
// A schwa is held only when the consonants on both sides of it are in this list. The list of
// dropping consonants is asked first, so an id that is here alone has no effect on the consonant
// before the schwa.
constexpr PhonemeId kFranceKeeps[] = {0x420D, 0x420E, 0x4210, 0x4211, 0x4414, 0x4415};
constexpr PhonemeId kFranceDrops[] = {0x4019, 0x4108, 0x420E, 0x4210, 0x4818, 0x4415};
constexpr PhonemeId kCanadaAfterW[] = {0x8007, 0x800A};
constexpr PhonemeId kCanadaKeeps[] = {0x4303, 0x4304, 0x4305, 0x4306, 0x4003, 0x4004};
constexpr PhonemeId kCanadaDrops[] = {0x4501, 0x4201, 0x4307, 0x4304, 0x4305, 0x4003};

bool Has(std::span<const PhonemeId> ids, PhonemeId id) { return std::ranges::count(ids, id) > 0; }

std::string_view WithoutFinalHyphen(std::string_view text) {
  return text.ends_with('-') ? text.substr(0, text.size() - 1) : text;
}

// Cuts at the first apostrophe: "l'ami" gives "ami", and a text that ends with its apostrophe
// gives an empty one.
std::string_view AfterApostrophe(std::string_view text) {
  const size_t apostrophe = text.find('\'');
  return apostrophe == std::string_view::npos ? text : text.substr(apostrophe + 1);
}

uint8_t TagClass(const CWord& word) { return word.posTag & kTagClassMask; }

bool IsIn(std::string_view text, WordList list) { return bArrayMemberCaseInsensitive(text, list); }

// The letters backwards, each character of two bytes kept whole: "été" reads "été" from its end as
// the characters é, t, é.
std::string Reversed(std::string_view text) {
  // The ending tables read a word from its end, and a two-byte character must keep its lead byte
  // first to be recognised there: the bytes n, C3, A9 of "né" become C3, A9, n.
  std::string reversed;
  reversed.reserve(text.size() + 1);
  for (size_t end = text.size(); end > 0;) {
    size_t begin = end - 1;
    if (begin > 0 && IsUtf8Continuation(text[begin])) {
      const auto lead = static_cast<uint8_t>(text[begin - 1]);
      if (lead >= 0xC0 && lead <= 0xDF) --begin;
    }
    reversed.append(text.substr(begin, end - begin));
    end = begin;
  }
  return reversed;
}

}  // namespace

// The mask takes in a variant of the schwa: with 0x1000 cleared, 0x9003 equals 0x8003. The
// language object holds a reference to its table, so a table must outlive it.
const LiaisonIds kFranceLiaisonIds{.schwa = 0x8003,
                                   .schwaMask = 0x1000,
                                   .vowelBeforeR = 0x8004,
                                   .nasalsBeforeN = {0x8006, 0x800D},
                                   .openVowel = 0x8005,
                                   .lastOfPlus = 0x800F,
                                   .yod = 0x2005,
                                   .w = 0x2006,
                                   .vowelsAfterW = kFranceAfterW,
                                   .t = 0x4415,
                                   .d = 0x4414,
                                   .z = 0x4210,
                                   .s = 0x420D,
                                   .j = 0x2005,
                                   .l = 0x4019,
                                   .n = 0x4109,
                                   .g = 0x4416,
                                   .r = 0x4818,
                                   .p = 0x4413,
                                   .k = 0x4417,
                                   .keepsSchwa = kFranceKeeps,
                                   .dropsSchwa = kFranceDrops};

// A mask of zero means that a schwa is matched by its exact id.
const LiaisonIds kCanadaLiaisonIds{.schwa = 0x8101,
                                   .schwaMask = 0,
                                   .vowelBeforeR = 0x8007,
                                   .nasalsBeforeN = {0x8202, 0x8203},
                                   .openVowel = 0x800A,
                                   .lastOfPlus = 0x8002,
                                   .yod = 0x4401,
                                   .w = 0x4602,
                                   .vowelsAfterW = kCanadaAfterW,
                                   .t = 0x4003,
                                   .d = 0x4004,
                                   .z = 0x4304,
                                   .s = 0x4303,
                                   .j = 0x4401,
                                   .l = 0x4501,
                                   .n = 0x4202,
                                   .g = 0x4006,
                                   .r = 0x4307,
                                   .p = 0x4001,
                                   .k = 0x4005,
                                   .keepsSchwa = kCanadaKeeps,
                                   .dropsSchwa = kCanadaDrops};

void ParametricLiaison::Finish(CWord& word, std::vector<PhonemeId>& ids) const {
  // The liaison comes first, so an added consonant counts in the length that DropFinalSchwa tests.
  AddLiaison(word, ids);
  DropFinalSchwa(word, ids);
}

void ParametricLiaison::AddLiaison(CWord& word, std::vector<PhonemeId>& ids) const {
  CWord* previous = word.prev();
  if (!previous) return;
  // The new phonemes are still in ids and not yet in the word. Zero stands for a phoneme that is
  // missing.
  PhonemeId first = ids.empty() ? 0 : ids[0];
  PhonemeId second = ids.size() < 2 ? 0 : ids[1];
  // A later piece of the word: the liaison is with what the word says first.
  if (const CPhoneme* head = word.phonemes().first()) {
    first = head->id;
    // When the earlier piece has a single phoneme, the second sound of the word is the first of
    // the new ones.
    second = head->next() ? head->next()->id : (ids.empty() ? 0 : ids[0]);
  }
  // The cheap tests on spelling and sound come before IsObligatory, which may query the tree and
  // the ending tables.
  if (!IsAvailable(*previous, first)) return;
  const PhonemeId consonant = Consonant(*previous);
  if (consonant != 0 && IsObligatory(*previous, first, second)) Make(*previous, ids, consonant);
}

bool ParametricLiaison::IsAvailable(const CWord& previous, PhonemeId first) const {
  const CWord* next = previous.next();
  if (!next || previous.text().empty() || next->text().empty() || IsPauseAfter(previous)) {
    return false;
  }
  std::string_view a = previous.text();
  const std::string_view b = next->text();
  const CPhoneme* lastPhoneme = previous.phonemes().last();
  const PhonemeId last = lastPhoneme ? lastPhoneme->id : 0;
  if (a.ends_with('-')) {
    a = WithoutFinalHyphen(a);
    // "dix-huit", "vingt-neuf".
    constexpr std::string_view kNines[] = {"huit", "huitième", "huitièmes",
                                           "neuf", "neuvième", "neuvièmes"};
    // Has to return before the consonant test below, because "neuf" begins with a consonant and
    // would be refused there.
    if ((a == "dix" || a == "vingt") && std::ranges::find(kNines, b) != std::end(kNines)) {
      return true;
    }
  }
  // These four words begin with a consonant too, so "plus" must be let through here, and only when
  // it ends in the phoneme that the table names.
  if (a == "plus" && (b == "de" || b == "des" || b == "d'" || b == "j'")) {
    if (last == ids_.lastOfPlus) return true;
  }
  if (classes_.bConsonant(first)) return false;
  if (a.empty()) return true;
  // Only these final letters link, and r only in "er". A text of one letter passes without the
  // test.
  if (a.size() >= 2 && !Contains("dtszxnlp", a.back()) && !a.ends_with("er")) return false;
  // Refuses words like "forts", which end in the sound r with a t or s written before the last
  // letter.
  return !(last == ids_.r && a.size() >= 2 && (a[a.size() - 2] == 's' || a[a.size() - 2] == 't'));
}

bool ParametricLiaison::Reduces(const CWord& previous) const {
  const std::string_view text = previous.text();
  // The length test makes the two letters before the hyphen readable. A word in "es-" is never
  // reduced.
  if (text.size() < 3 || !text.ends_with('-') || text[text.size() - 2] != 's' ||
      text[text.size() - 3] == 'e' || TagClass(previous) != kReducingClass) {
    return false;
  }
  // "arcs-en-ciel": the s of a plural first element is not said in liaison.
  const std::string_view plain = WithoutFinalHyphen(text);
  if (plain == "arcs") return true;
  return Contains(plain, "clairs") &&
         (previous.lookupTag == kAdjectiveCode || previous.lookupTag == kNounCode);
}

// The sound that a final letter links with, and another that it may already end in.
std::pair<PhonemeId, PhonemeId> ParametricLiaison::ConsonantsOf(char letter) const {
  // The second id of a pair is zero when there is no other sound to look for. A final l links as
  // the glide j, not as l.
  switch (letter) {
    case 'd':
    case 't':
      return {ids_.t, ids_.d};
    case 's':
    case 'x':
    case 'z':
      return {ids_.z, ids_.s};
    case 'l':
      return {ids_.j, ids_.l};
    case 'n':
      return {ids_.n, 0};
    case 'g':
      return {ids_.g, 0};
    case 'r':
      return {ids_.r, 0};
    case 'p':
      return {ids_.p, 0};
    case 'c':
      return {ids_.k, 0};
    default:
      return {0, 0};
  }
}

PhonemeId ParametricLiaison::Consonant(const CWord& previous) const {
  const CPhoneme* lastPhoneme = previous.phonemes().last();
  if (!lastPhoneme) return 0;
  std::string_view text = previous.text();
  if (text.ends_with('-')) {
    const bool reduces = Reduces(previous);
    text = WithoutFinalHyphen(text);
    // With its s taken off, "arcs-" is read as "arc", so the letter that links is c and the sound
    // k.
    if (reduces && !text.empty()) text.remove_suffix(1);
  }
  if (text.empty()) return 0;
  const auto [consonant, alternative] = ConsonantsOf(text.back());
  if (consonant == 0) return 0;
  const PhonemeId last = lastPhoneme->id;
  // A word that already ends in either sound needs no link: "fils", said with its s, gets no z
  // although its letter would give one.
  return last == consonant || (alternative != 0 && last == alternative) ? 0 : consonant;
}

bool ParametricLiaison::CheckPoS(const CWord& word, uint8_t code) const {
  // The tag decides if it already has the code; otherwise the spelling of the ending is asked.
  if (word.lookupTag == code || TagClass(word) == code) return true;
  const CDFA& endings = data_.sentenceRewriter();
  if (!endings.loaded()) return false;
  std::string out;
  uint16_t state = 0;
  if (endings.Rewrite(Reversed(word.text()) + "0", state, out) != kResultOk || out.empty()) {
    return false;
  }
  // The first byte of the output is a set of bits: 1 for adjective, 2 for noun, 4 for verb. A
  // value of 3 therefore answers yes to both adjective and noun.
  const auto bits = static_cast<uint8_t>(out.front());
  switch (code) {
    case kAdjectiveCode:
      return (bits & 1) != 0;
    case kNounCode:
      return (bits & 2) != 0;
    case kVerbCode:
      return (bits & 4) != 0;
    default:
      return false;
  }
}

bool ParametricLiaison::IsObligatory(const CWord& previous, PhonemeId first,
                                     PhonemeId second) const {
  const CWord* next = previous.next();
  const CWord* after = next ? next->next() : nullptr;
  const CWord* before = previous.prev();
  const std::string_view beforeText = before ? std::string_view(before->text()) : "";
  const std::string_view own = AfterApostrophe(previous.text());
  const std::string_view nextText = next ? std::string_view(next->text()) : "";
  // Slot 0 takes the name of the question and slots 2 to 5 the words from the one before to the
  // one after next. The other slots stay empty.
  std::array<TreeFeature, 12> features{};
  features[2] = beforeText;
  features[3] = own;
  features[4] = nextText;
  features[5] = after ? std::string_view(after->text()) : std::string_view();
  const std::string_view p = WithoutFinalHyphen(own);
  const std::string_view n = WithoutFinalHyphen(nextText);

  const CDecisionTree& tree = data_.decisionTree(0);
  // No value means that the tree is not loaded or gave no answer, while an empty leaf is an answer
  // of zero. The callers below rely on that difference.
  const auto ask = [&](std::string_view key) -> std::optional<uint8_t> {
    if (!tree.loaded()) return std::nullopt;
    features[0] = key;
    std::string_view leaf;
    if (tree.Do(features, leaf) != kResultOk) return std::nullopt;
    return leaf.empty() ? 0 : static_cast<uint8_t>(leaf.front());
  };
  const auto aspirated = ask("HASP");
  const auto exception = ask("LSEX");

  if (!next) return false;
  // The numbers come before the aspirated h, which would otherwise stop "dix-huit".
  // "Quatre-vingt-un" has no t, hence the look at the word before.
  if (own == "dix-") return true;
  if (own == "vingt-") return beforeText != "quatre-";
  if (aspirated == 1) return false;
  // A word that begins with the glide yod takes no liaison, except "yeux" as in "les yeux".
  if (first == ids_.yod && !IsIn(n, kYeux)) return false;
  if (first == ids_.w && !Has(ids_.vowelsAfterW, second)) return false;
  // Any answer from the tree is final, yes or no. The rules on tags below run only when it gave
  // none.
  if (exception) return *exception != 0;
  if (own.ends_with('-')) {
    if (previous.lookupTag != kNounCode || next->lookupTag != kNounCode) return true;
    return IsIn(p, kCompoundFirsts);
  }
  if (IsIn(p, kDeterminers)) return CheckPoS(*next, kAdjectiveCode) || CheckPoS(*next, kNounCode);
  if (CheckPoS(previous, kAdjectiveCode) && CheckPoS(*next, kNounCode)) return true;
  // "Nous y" and "vous en" link whatever the tag of the second word.
  if (TagClass(previous) == kPronounClass && (n == "y" || n == "en")) return true;
  if (CheckPoS(*next, kVerbCode)) {
    // "Été" read as a verb links after any word that has passed the tests so far, as in "ont été".
    if (TagClass(*next) == kPronounClass || IsIn(n, kEte)) return true;
  }
  return TagClass(previous) == kPronounClass && CheckPoS(*next, kVerbCode);
}

void ParametricLiaison::Make(CWord& previous, std::vector<PhonemeId>& ids,
                             PhonemeId consonant) const {
  std::string_view text = previous.text();
  CPhoneme* lastPhoneme = previous.phonemes().last();
  if (Reduces(previous) && !text.empty()) text.remove_suffix(1);
  if (lastPhoneme && !text.empty()) {
    // A reference into the previous word, so the assignments below change a word that has already
    // been pronounced.
    PhonemeId& last = lastPhoneme->id;
    // "plein air" [plɛnɛʁ], "premier ami" [pʁəmjɛʁami]; "mon ami" keeps its nasal.
    if (text.back() == 'n') {
      if (!IsIn(text, kNasalKeepers) && Has(ids_.nasalsBeforeN, last)) last = ids_.openVowel;
    } else if (text.back() == 'r' && last == ids_.vowelBeforeR) {
      last = ids_.openVowel;
    }
  }
  ids.insert(ids.begin(), consonant);
}

PhonemeId ParametricLiaison::PredictedOnset(const CWord& word) const {
  const CWord* next = IsPauseAfter(word) ? nullptr : word.next();
  if (!next || next->text().empty()) return 0;
  std::string names;
  // The next word has no phonemes yet, so its first sound comes from the pronunciation it was
  // given, or else is predicted from its letters.
  if (next->kind == G2PKind::Given) {
    names = next->pronunciation.empty() ? next->text() : next->pronunciation;
  } else if (data_.cart(0).IsValid()) {
    names = data_.cart(0).Process(next->text(), kLanguageFrFr, 1);
  }
  // Names are separated by spaces, so "t a b" gives "t". An unknown or empty name gives zero,
  // which no list of schwa keepers contains.
  const std::string_view first = std::string_view(names).substr(0, names.find(' '));
  return first.empty() ? 0 : data_.phonemeSet().IdOf(first).value_or(0);
}

// "table ronde": a schwa after a vowel and a consonant goes unless that consonant and the next
// word's first one would meet badly.
void ParametricLiaison::DropFinalSchwa(const CWord& word, std::vector<PhonemeId>& ids) const {
  const size_t count = ids.size();
  // The mask is cleared from the last id before the comparison, so each variant of the schwa is
  // recognised.
  if (count <= 2 || (ids.back() & ~ids_.schwaMask) != ids_.schwa) return;
  const PhonemeId before = ids[count - 2];
  // A word of three phonemes keeps its schwa, as the voices were trained.
  const PhonemeId beforeThat = count > 3 ? ids[count - 3] : 0;
  if (!Has(ids_.dropsSchwa, before) || !classes_.bVowel(beforeThat)) return;
  // With the France ids, a schwa after t (0x4415) stays before a word in s (0x420D), since both
  // are keepers, and goes before one in l (0x4019). When no next sound is known the schwa goes.
  if (Has(ids_.keepsSchwa, before) && Has(ids_.keepsSchwa, PredictedOnset(word))) return;
  ids.pop_back();
}

}  // namespace zuv::french
