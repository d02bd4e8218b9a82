/*
 * Settles Italian word stress once syllables exist, then adjusts the sounds where two words meet.
 * SettleStress walks the utterance in order, and one CliticStress object carries the treatment of
 * earlier clitics from word to word. Within a word, surplus stresses are cut, bare monosyllables
 * stressed, clitics weakened and number words corrected, in that order, because later steps read
 * what earlier ones wrote. Stress lives in the phoneme id, the phoneme's stress field and the
 * syllable, and the helpers differ in which of these they read. GeminateAfterTriggers and
 * AssimilateFinalNasals are separate passes over pairs of neighbouring words.
 */
#include "languages/romance/italian_stress.h"

#include <algorithm>
#include <vector>

#include "frontend/pipeline/bases/word_lists.h"
#include "languages/romance/italian_phonemes.h"
#include "utilities/ascii.h"
#include "utilities/folding.h"

namespace zuv::italian {
namespace {

// After these a consonant is said long: "a casa", "tre cani", "città vecchia".
constexpr std::string_view kTriggerWords[] = {
    "a",   "be", "bi",  "blu", "ca",  "che",     "chi", "co", "cu",  "do", "e",   "fa", "fo",
    "fra", "fu", "ge",  "gi",  "gnu", "gru",     "ha",  "ho", "ma",  "ni", "no",  "o",  "ogni",
    "phi", "pi", "psi", "qu",  "qua", "qualche", "qui", "re", "rho", "sa", "sci", "so", "sta",
    "sto", "su", "tra", "tre", "tu",  "u",       "va",  "vo", "vu",  "xi"};
// Always long between vowels, so lengthened after any vowel: "la sciarpa".
constexpr PhonemeId kLongConsonants[] = {kSh, kPalatalL, kPalatalN, kTs, kDz};
// Consulted for monosyllables only; longer words go by the stress bit of their last phoneme.
constexpr std::u32string_view kAccentedFinals = U"àáèéìíòóùú";

// Words that trigger only with one of these tags.
struct TaggedTrigger {
  std::initializer_list<std::string_view> words;
  std::initializer_list<std::string_view> tags;
};
// A word may stand in several rows, as "la" and "si" do, and one matching row is enough. The tag
// names are resolved through the tag set of the language data, so a row whose tag that set lacks
// has no effect.
const TaggedTrigger kTaggedTriggers[] = {
    {{"me", "te"}, {"pron:pers:acc"}},
    {{"la", "mi", "si"}, {"subst:m:sg", "subst:m:pl"}},
    {{"da"}, {"verb", "verb:impt"}},
    {{"li", "la", "si"}, {"adv"}},
    {{"se"}, {"conj:sub"}},
    {{"ci", "di", "i", "ti"}, {"fix"}},
};

// Plosives that differ only in voice, listed both ways round. Two equal plosives are not a pair,
// so a final t before t stays.
constexpr std::pair<PhonemeId, PhonemeId> kPlosivePairs[] = {{kD, kT}, {kT, kD}, {kG, kK},
                                                             {kK, kG}, {kP, kB}, {kB, kP}};

bool InList(std::string_view text, std::initializer_list<std::string_view> words) {
  return bArrayMemberCaseInsensitive(text, std::span(words.begin(), words.size()));
}

// Reads the stress field of the phonemes, whereas CountStressedVowels goes by their ids. The two
// can disagree after a step that writes only one of them.
uint32_t CountStress(const CWord& word) {
  return static_cast<uint32_t>(std::ranges::count_if(
      word.phonemes(), [](const CPhoneme& phoneme) { return phoneme.stress != kUnstressed; }));
}

uint32_t CountStressedVowels(const CWord& word) {
  return static_cast<uint32_t>(std::ranges::count_if(
      word.phonemes(), [](const CPhoneme& phoneme) { return IsStressedVowel(phoneme.id); }));
}

// A name that the tag set lacks counts as no match, not as an error.
bool HasTag(const CLanguageData& data, uint8_t tag, std::string_view name) {
  const std::optional<uint8_t> code = data.posTagSet().IdOf(name);
  return code && *code == tag;
}

std::string_view SeparatorOf(const StressContext& context, const CWord& word) {
  const auto found = context.separators.find(&word);
  return found == context.separators.end() ? std::string_view() : found->second;
}

// A word and its phonemes from the last: P0 is the last, P1 the one before it.
class NumberWord {
 public:
  NumberWord(const StressContext& context, CWord& word) : context_(context), word_(word) {
    // Each phoneme goes in at the front, so the list ends up reversed. It holds raw pointers into
    // the word, so no phoneme may be deleted while a NumberWord is in use.
    for (CPhoneme& phoneme : word.phonemes()) fromEnd_.insert(fromEnd_.begin(), &phoneme);
  }

  CWord& word() const { return word_; }
  size_t size() const { return fromEnd_.size(); }
  CPhoneme* P(size_t i) const { return i < fromEnd_.size() ? fromEnd_[i] : nullptr; }
  // 0 stands for "beyond the first phoneme", which lets rules probe past the start of a short word
  // without checking its size.
  PhonemeId Id(size_t i) const { return P(i) ? P(i)->id : 0; }

  // Patterns are written backwards, last phoneme first: "due" is e, u, d. An id of 0 fails even
  // against a 0 in the pattern, so a pattern longer than the word cannot match.
  bool Reads(std::initializer_list<PhonemeId> ids, size_t from = 0) const {
    for (const PhonemeId id : ids) {
      if (Id(from++) != id || id == 0) return false;
    }
    return true;
  }

  // The id of the plain vowel, an open o closing; its syllable loses its stress.
  void Unstress(size_t i, bool closesOpenO = true) const {
    CPhoneme* phoneme = P(i);
    if (!phoneme) return;
    // With closesOpenO false only the stressed open o is turned straight into o; an unstressed
    // open o goes through StressForm like the other vowels.
    const bool openO = phoneme->id == kStressedOpenO || (closesOpenO && phoneme->id == kOpenO);
    if (openO) {
      phoneme->id = kO;
    } else if (const auto plain = context_.names.StressForm(phoneme->id, false)) {
      phoneme->id = *plain;
    }
    if (phoneme->syllable()) phoneme->syllable()->stress = kUnstressed;
  }

  // Sets id, stress field and syllable together, so that counts made by either route see the new
  // stress. Other stresses in the word stay, and callers remove them with Unstress.
  void StressTo(size_t i, PhonemeId id) const {
    CPhoneme* phoneme = P(i);
    if (!phoneme) return;
    phoneme->id = id;
    phoneme->stress = kPrimaryStress;
    if (phoneme->syllable()) phoneme->syllable()->stress = kPrimaryStress;
  }

  const StressContext& context() const { return context_; }

 private:
  const StressContext& context_;
  CWord& word_;
  std::vector<CPhoneme*> fromEnd_;
};

constexpr size_t kShortestCompound = 4;  // bytes

// "ventidue": the stress is on the u of "due", not on what comes before it.
bool EndsInDue(const NumberWord& n) {
  // "due" itself has three bytes and fails the length test, so only compounds lose the stress
  // before it.
  return n.word().text().size() >= kShortestCompound && n.Reads({kE, kStressedU, kD});
}

// "-sette", "-sei": stressed on the e of "sette" in compounds such as "ventisette".
bool StressSette(const NumberWord& n) {
  if (!n.Reads({kE, kLongT, kE}) || !(n.Id(3) == kS || n.Id(3) == kZ)) return false;
  const auto tensBefore = [&] {
    // The endings of "cento", "trenta", "quaranta", "mille" and "mila", among others, read
    // backwards from the phoneme before the s. In "trentasette" positions 4 to 7 are a, t, n, e,
    // which the third pattern matches.
    return n.Reads({kO, kT, kN, kE}, 4) || n.Reads({kStressedI, kT, kN, kE}, 4) ||
           n.Reads({kA, kT, kN, kE}, 4) || n.Reads({kA, kT, kN, kA}, 4) ||
           n.Reads({kE, kLongL, kI, kM}, 4) || n.Reads({kA, kL, kI, kM}, 4);
  };
  // A cardinal tag or a tens word in front proves a number: the e at place 2 gets the open
  // stressed form, the vowel just before the s gives up a primary stress, and a voiced z goes back
  // to s.
  if (HasTag(n.context().data, n.word().lookupTag, "num:card") || tensBefore()) {
    n.StressTo(2, kStressedOpenE);
    if (n.size() > 4 && n.P(4)->stress == kPrimaryStress) n.Unstress(4);
    if (n.Id(3) == kZ) n.P(3)->id = kS;
    return true;
  }
  // Other words with this ending are touched only while they have no stress at all, and then get
  // the close e and a voiced z instead.
  if (CountStress(n.word()) != 0) return false;
  n.StressTo(2, kStressedE);
  if (n.Id(3) == kS) n.P(3)->id = kZ;
  return true;
}

bool StressSei(const NumberWord& n) {
  if (!n.Reads({kI, kE, kS})) return false;
  n.StressTo(1, kStressedOpenE);
  // In "ventisei" place 3 is the i of "venti". A bare "sei" has three phonemes and nothing to
  // unstress.
  if (n.size() > 3 && n.P(3)->stress == kPrimaryStress) n.Unstress(3, false);
  return true;
}

// The place counts from the end like the pattern, so 0 is the last phoneme.
struct NumberRule {
  std::initializer_list<PhonemeId> pattern;
  size_t place;
  PhonemeId stressed;
};
// "-cinque", "-dieci", "-undici", "-dodici"...: the stressed vowel of the last part.
const NumberRule kNumberStresses[] = {
    {{kE, kLongT, kE, kLongS, kA, kTsh, kI, kD}, 2, kStressedOpenE},
    {{kE, kW, kK, kNg, kI, kTsh}, 4, kStressedI},
};
// For "quindici" the pattern reads i, ch, i, d, n, i, w, k, and place 5 is the i after "qu".
// Patterns cover only the tail of a word, so "ventiquattro" is caught by the row for "quattro".
const NumberRule kTeenStresses[] = {
    {{kI, kTsh, kE, kJ, kD}, 2, kStressedOpenE},
    {{kI, kTsh, kI, kD, kN, kU}, 5, kStressedU},
    {{kI, kTsh, kI, kD, kN, kI, kW, kK}, 5, kStressedI},
    {{kI, kTsh, kI, kD, kO, kD}, 4, kStressedO},
    {{kI, kTsh, kI, kD, kE, kR, kT}, 4, kStressedE},
    {{kI, kTsh, kI, kD, kE, kS}, 4, kStressedE},
    {{kI, kTsh, kI, kD, kR, kO, kLongT, kA, kW, kK}, 5, kStressedO},
    {{kO, kR, kLongT, kA, kW, kK}, 3, kStressedA},
};

// The first matching row wins and the rest are not tried.
bool ApplyStressRule(const NumberWord& n, std::span<const NumberRule> rules) {
  for (const NumberRule& rule : rules) {
    if (!n.Reads(rule.pattern)) continue;
    n.StressTo(rule.place, rule.stressed);
    return true;
  }
  return false;
}

// The number words, whose parts letter-to-sound reads as if each were alone.
bool FixNumberStress(const NumberWord& n) {
  // The result tells SettleWordStress whether a number was handled; true keeps FixVenti from
  // running on the same word.
  if (n.size() < 2) return false;
  if (n.Reads({kE, kStressedU, kD})) {
    if (!EndsInDue(n)) return false;
    // e, u and d fill places 0 to 2, so place 3 is the phoneme before "due", the i in "ventidue".
    n.Unstress(3);
    return true;
  }
  if (n.Reads({kE, kLongT, kE}) && (n.Id(3) == kS || n.Id(3) == kZ)) return StressSette(n);
  if (ApplyStressRule(n, kNumberStresses)) return true;
  // "ventitré".
  if (n.Reads({kStressedE, kR, kT})) {
    if (n.word().text().size() < kShortestCompound) return false;
    n.Unstress(3);
    return true;
  }
  if (StressSei(n)) return true;
  if (ApplyStressRule(n, kTeenStresses)) return true;
  // "trenta": the open e at place 3 becomes close, while the stress stays where it is.
  if (n.Reads({kA, kT, kN, kStressedOpenE, kR, kT})) {
    n.P(3)->id = kStressedE;
    return true;
  }
  if (n.Reads({kA, kL, kI, kM})) {
    n.P(2)->id = kStressedI;
    return true;
  }
  return false;
}

// "ventitré", "ventimila": the e of "venti" is close.
void FixVenti(const NumberWord& n, const CWord& word) {
  // Here "venti" ends the word and places 5 onward hold "cento", "mille" or "mila". "centoventi"
  // reads i, t, n, e, v and then o, t, n, e, ch, so its e at place 3 becomes close.
  if (n.Reads({kI, kT, kN, kStressedOpenE, kV}) &&
      (n.Reads({kO, kT, kN, kE, kTsh}, 5) || n.Reads({kE, kLongL, kI, kM}, 5) ||
       n.Reads({kA, kL, kI, kM}, 5))) {
    n.P(3)->id = kStressedE;
    return;
  }
  constexpr size_t kLongerThanVenti = 5;
  // A bare "venti" has exactly five bytes and is left as it is.
  if (word.text().size() <= kLongerThanVenti) return;
  std::vector<CPhoneme*> phonemes;
  for (CPhoneme& phoneme : word.phonemes()) phonemes.push_back(&phoneme);
  constexpr PhonemeId kVenti[] = {kV, kStressedE, kN, kT, kI};
  // Searches forwards for "venti" with a close e anywhere in the word and opens that e. Adding to
  // the index, rather than subtracting from the size, keeps the bound from wrapping when the word
  // has fewer than five phonemes.
  for (size_t at = 0; at + std::size(kVenti) <= phonemes.size(); ++at) {
    if (std::ranges::equal(std::span(phonemes).subspan(at, std::size(kVenti)), kVenti,
                           [](const CPhoneme* p, PhonemeId id) { return p->id == id; })) {
      phonemes[at + 1]->id = kStressedOpenE;
    }
  }
}

// The clitics lean on the next word and lose their stress, except where two of them meet.
class CliticStress {
 public:
  explicit CliticStress(const StressContext& context) : context_(context) {}

  // The caller must make sure that a next word exists, since it is dereferenced here. In a run of
  // clitics stress tends to alternate: in "che non lo vede", at the start of an utterance, "che"
  // is dropped, "non" is kept because "lo" follows and the word before was dropped, and "lo" is
  // dropped because "vede" is no clitic.
  void Apply(const CWord& word) {
    const int type = CliticType(word, context_.tags);
    if (type == 0) return;
    const int next = CliticType(*word.next(), context_.tags);
    if (type == kConjunction) {
      Drop(word);
    } else if (previous_ != 0) {
      if (previous_ == kConjunction || next == kConjunction) {
        next != 0 ? Keep() : Drop(word);
      } else if (next == 0 || keep_) {
        Drop(word);
      } else {
        Keep();
      }
    } else if (next == 0) {
      Drop(word);
    } else if (type != kShort || next == kConjunction) {
      Keep();
    } else {
      Drop(word);
    }
    previous_ = type;
  }

 private:
  static constexpr int kShort = 1;
  static constexpr int kConjunction = 3;

  void Drop(const CWord& word) {
    Unstress(word, context_.names);
    keep_ = false;
  }
  // Leaves the word as it is and only records the fact, so that the next clitic can be dropped in
  // turn.
  void Keep() { keep_ = true; }

  const StressContext& context_;
  int previous_ = 0;
  bool keep_ = false;
};

bool IsVowelOrGlide(PhonemeId id) {
  // Relies on the plain vowels having consecutive ids from kI to kU; a reordering of the ids would
  // break this test.
  return (Plain(id) >= kI && Plain(id) <= kU) || id == kJ || id == kW;
}

// "quel treno" keeps its l, but a final d before t, as in "ad tempo", goes.
void DropPlosiveBeforePlosive(const StressContext& context, CWord& word) {
  constexpr size_t kShortest = 2;
  const CWord* next = word.next();
  CPhoneme* last = word.phonemes().last();
  CPhoneme* before = last ? last->prevInWord() : nullptr;
  const CPhoneme* first = next ? next->phonemes().first() : nullptr;
  if (!first || !before || HasPunctuation(SeparatorOf(context, word)) ||
      word.text().size() < kShortest || IsVowelOrGlide(before->id)) {
    return;
  }
  const std::pair<PhonemeId, PhonemeId> pair{last->id, first->id};
  if (std::ranges::find(kPlosivePairs, pair) != std::end(kPlosivePairs)) {
    context.utterance.DeletePhoneme(*last);
  }
}

void CloseOpenVowels(CWord& word) {
  // Counted once before the loop, so changing the first open vowel does not affect how the second
  // is treated. Without any stressed vowel each open e or o takes its stressed form; otherwise
  // each is closed.
  const bool stressed = CountStressedVowels(word) > 0;
  for (CPhoneme& phoneme : word.phonemes()) {
    if (phoneme.id == kOpenE) phoneme.id = stressed ? kE : kStressedOpenE;
    if (phoneme.id == kOpenO) phoneme.id = stressed ? kO : kStressedOpenO;
  }
}

void SettleWordStress(const StressContext& context, CWord& word, CliticStress& clitics) {
  const bool known = context.inLexicons(word);
  // Words from a lexicon and spelled-out words may keep several stresses.
  if (CountStress(word) >= 2 && !known && word.kind != G2PKind::Spelled) {
    KeepOneStress(word, PlainVowelsAfterAccent(AsciiLower(word.text())), context.names);
  }
  // Must come before the clitics step: a monosyllabic clitic is stressed here and loses it again
  // below. The other way round it would end up stressed.
  if (CountStress(word) == 0 && word.syllables().size() == 1) {
    SetSyllableStress(context.names, *word.syllables().first(), kPrimaryStress);
  }
  // Punctuation cuts a clitic off from the word it would lean on, so it then keeps its stress.
  if (word.next() && !HasPunctuation(SeparatorOf(context, word))) clitics.Apply(word);
  DropPlosiveBeforePlosive(context, word);

  // Built only after the plosive may have been deleted, because it stores pointers to the
  // phonemes.
  const NumberWord number(context, word);
  if (!FixNumberStress(number) && !known && word.text().find("venti") != std::string::npos) {
    FixVenti(number, word);
  }
  CPhoneme* last = word.phonemes().last();
  if (!known && last && last->id == kW) last->id = kU;
  CloseOpenVowels(word);
  // Last resort for unknown words of two or more syllables: stress the last but one, which the
  // size test guarantees to exist.
  if (!known && CountStress(word) == 0 && word.syllables().size() >= 2) {
    SetSyllableStress(context.names, *word.syllables().last()->prev(), kPrimaryStress);
  }
}

PhonemeId Geminated(const PhonemeNames& names, PhonemeId id) {
  const std::string_view name = names.Of(id);
  if (name.empty()) return id;
  // Doubles the first two bytes of the name, or the single byte of a shorter one, and looks that
  // up: "k" becomes "kk". Without such a phoneme the consonant stays short.
  const std::string_view unit = name.substr(0, 2);
  const std::optional<PhonemeId> geminate = names.IdOf(std::string(unit) + std::string(unit));
  return geminate && *geminate != 0 ? *geminate : id;
}

char32_t LastLetter(const CWord& word) {
  // An empty word gives 0, which matches none of the accented finals.
  return word.characters().empty() ? 0 : FoldChar(word.characters().back().codePoint);
}

bool TriggersGemination(const StressContext& context, const CWord& before, const CPhoneme& first) {
  const std::string_view text = before.text();
  // After an elision the part behind the first apostrophe is tested too, so "l'ha" triggers
  // through "ha".
  const size_t apostrophe = text.find('\'');
  const std::string_view elided =
      apostrophe == std::string_view::npos ? text : text.substr(apostrophe + 1);
  if (bArrayMemberCaseInsensitive(text, kTriggerWords) ||
      bArrayMemberCaseInsensitive(elided, kTriggerWords)) {
    return true;
  }
  const CPhoneme* after = first.nextInWord();
  if (context.isVowelLetter(LastLetter(before)) &&
      std::ranges::find(kLongConsonants, first.id) != std::end(kLongConsonants) && after &&
      IsVowel(after->id)) {
    return true;
  }
  const CPhoneme* last = before.phonemes().last();
  const size_t syllables = before.syllables().size();
  // A final stress as in "città" lengthens what follows. Monosyllables are excluded because
  // SettleWordStress stresses them by default, so for them the written accent decides, as in
  // "più".
  if (syllables > 1 && last && (last->id & kStressBit)) return true;
  if (syllables == 1 && kAccentedFinals.find(LastLetter(before)) != std::u32string_view::npos) {
    return true;
  }
  return std::ranges::any_of(kTaggedTriggers, [&](const TaggedTrigger& row) {
    return InList(text, row.words) && std::ranges::any_of(row.tags, [&](std::string_view tag) {
             return HasTag(context.data, before.lookupTag, tag);
           });
  });
}

bool MayGeminate(const CWord& before, const CPhoneme& first) {
  // Goes by the spoken break after the word, not by the written punctuation that the clitics step
  // uses.
  if (before.breakAfter == Break::Short || before.breakAfter == Break::Long) return false;
  const CPhoneme* last = before.phonemes().last();
  if (!last || !IsVowel(last->id) || IsVowel(first.id) || first.id == kZ) return false;
  // The consonant must lead into a vowel, a glide, l or r: the t of "tre" may lengthen, but the s
  // of "scuola", followed by k, may not.
  const CPhoneme* after = first.nextInWord();
  return !after || IsVowel(after->id) || after->id == kJ || after->id == kW || after->id == kL ||
         after->id == kR;
}

}  // namespace

void SettleStress(const StressContext& context) {
  // One object for the whole utterance, as it must remember the clitics already passed.
  CliticStress clitics(context);
  for (CWord& word : context.utterance.words()) SettleWordStress(context, word, clitics);
}

void GeminateAfterTriggers(const StressContext& context) {
  for (CWord& word : context.utterance.words()) {
    const CWord* before = word.prev();
    CPhoneme* first = word.phonemes().first();
    if (!before || !first || !MayGeminate(*before, *first)) continue;
    if (TriggersGemination(context, *before, *first))
      first->id = Geminated(context.names, first->id);
  }
}

void AssimilateFinalNasals(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    CPhoneme* last = word.phonemes().last();
    const CWord* next = word.next();
    const CPhoneme* first = next ? next->phonemes().first() : nullptr;
    // A pause after the word keeps the n as it is. GeminateAfterTriggers lengthens only after a
    // vowel, so it does not alter the consonants compared here.
    if (!last || !first || last->id != kN || word.breakAfter == Break::Short ||
        word.breakAfter == Break::Long) {
      continue;
    }
    if (first->id == kP || first->id == kB) last->id = kM;
    if (first->id == kK || first->id == kG) last->id = kNg;
  }
}

}  // namespace zuv::italian
