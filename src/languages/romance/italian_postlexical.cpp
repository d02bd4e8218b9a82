/*
 * Corrects the phonemes of a sentence after letter-to-sound, in three passes that
 * CItalian::PostG2P runs in a fixed order. JoinContractions merges elided prefixes and "'s" into
 * their neighbours and notes each prefix's host in a map; VoiceSibilants reads that map to choose
 * between s and z; FixPhonetization then repairs spellings that letter-to-sound reads badly and
 * puts back the stress of a removed "è". The maps are keyed by the address of the word, so their
 * entries hold only while those words stay in the utterance. Most rules look at a snapshot of
 * phoneme pointers, which has to be taken again after an insertion or deletion.
 */
#include "languages/romance/italian_postlexical.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frontend/pipeline/bases/word_lists.h"
#include "languages/romance/italian_phonemes.h"
#include "utilities/folding.h"

namespace zuv::italian {
namespace {

constexpr std::string_view kPrefixTag = "norm.contraction.prefix";
constexpr std::string_view kSuffixTag = "norm.contraction.suffix";

// What an elided prefix adds in front of its host: "l'amico", "gl'italiani", "st'anno".
struct ElidedPrefix {
  // Without the apostrophe, since the prefix is a word of its own until JoinPrefix adds one
  // between it and the host.
  std::string_view text;
  std::string_view phoneme;
  // The name above stands for one phoneme, so the second one of "st" needs this flag: "st'anno"
  // gets s and then t in front.
  bool addsT = false;
};
constexpr ElidedPrefix kElidedPrefixes[] = {
    {"c", "tS"}, {"d", "d"}, {"l", "l"},  {"m", "m"},   {"n", "n"},        {"s", "s"},
    {"t", "t"},  {"v", "v"}, {"ch", "k"}, {"gl", "LL"}, {"st", "s", true},
};

// The phonemes before an s that make it a prefix's, which keeps it voiceless: "ri" in "risalire".
// clang-format off
constexpr std::string_view kSibilantPrefixes[] = {
    "a",
    "a n a",
    "a n t e",
    "a n t i",
    "a n t o",
    "a r tS i",
    "a u t o",
    "tS i r k o",
    "k o",
    "k o n t r o",
    "d e",
    "e p i",
    "e u",
    "e k s t r a",
    "i n f r a",
    "i n t r a",
    "i p o",
    "j u k s t a",
    "m e t a",
    "o l t r e",
    "p r e",
    "p r o",
    "p r o t o",
    "k w a d r i",
    "k w a d r u",
    "k w i ng k w",
    "k w i ng k w i",
    "r e",
    "r e t r o",
    "r i",
    "s o p r a",
    "s o tt o",
    "s o v r a",
    "s t r a",
    "t r a",
    "t r i",
    "u l t r a",
    "a k a n t o",
    "a k r o",
    "a d e n o",
    "a e r o",
    "a dZ o",
    "a g r i",
    "a l g o",
    "a ll o",
    "a l o",
    "a m b i",
    "a m p e l o",
    "a n d r o",
    "a n e m o",
    "a n dZ o",
    "a ng g l o",
    "a n t o",
    "a n t r a k o",
    "a n t r o p o",
    "a p l o",
    "a p o",
    "a r a k n o",
    "a r k e o",
    "a r k i",
    "a r e o",
    "a r i s t o",
    "a r t r o",
    "a s t e r o",
    "a s t r o",
    "a tt i n o",
    "a u t o",
    "b a l a n o",
    "b a r o",
    "b a t i",
    "b i",
    "b i b l j o",
    "b i o",
    "b l a s t o",
    "b l e f a r o",
    "b o t r j o",
    "b r a k i",
    "b r a d i",
    "b r j o",
    "b r o n t o",
    "k a k o",
    "k a l k o",
    "k a ll i",
    "k a ll o",
    "k a l o",
    "k a r d j o",
    "k a r j o",
    "k a r p o",
    "tS e f a l o",
    "tS e n o",
    "tS e r a t o",
    "tS e r k o",
    "tS e r e b r o",
    "k e i l o",
    "k e i r o",
    "k e r a t o",
    "k e t o",
    "k i l o",
    "k i r o",
    "tS a n o",
    "tS i k l o",
    "tS i n e m a t o",
    "tS i n e t o",
    "tS i n o",
    "tS i s t o",
    "tS i t o",
    "k l o r o",
    "k o l e",
    "k o l p o",
    "k o n d r j o",
    "k o n d r o",
    "k o p r o",
    "k o z m o",
    "k r j o",
    "k r i p t o",
    "k r i z o",
    "k r i tt o",
    "k r o m o",
    "k r o n o",
    "d a tt i l o",
    "d e m o",
    "d e r m a t o",
    "d e r m o",
    "d i n a m o",
    "d i n o",
    "e k o",
    "e l i",
    "e l j o",
    "e m a t o",
    "e m b r j o",
    "e m i",
    "e m o",
    "e n d o",
    "e n o",
    "e p a t o",
    "e k w i",
    "e r j o",
    "e r i t r o",
    "e z o",
    "e t e r o",
    "e tts j o",
    "f i l o",
    "f i t o",
    "f l u v j o",
    "f o n o",
    "f o t o",
    "g a s t e r o",
    "g a s t r o",
    "dZ e o",
    "dZ i n e k o",
    "dZ i n o",
    "g l i k o",
    "g l i tt o",
    "g l o tt o",
    "i d e o",
    "i d r o",
    "i g r o",
    "i p n o",
    "i pp o",
    "i z o",
    "k i l o",
    "l i t o",
    "l o g o",
    "m a k r o",
    "m a k s i",
    "m e g a",
    "m e g a l o",
    "m e l a n o",
    "m e l o",
    "m e t r o",
    "m i k r o",
    "m i n i",
    "m o n o",
    "m o r f o",
    "m u l t i",
    "n e k r o",
    "n e f r o",
    "n e g r o",
    "n e o",
    "n e u r o",
    "n e v r o",
    "n o z o",
    "o l i g o",
    "o m e o",
    "o m o",
    "o n i k o",
    "o nn i",
    "o r n i t o",
    "o r o",
    "o r t o",
    "o s t e o",
    "p a l e o",
    "p a r a",
    "p a t o",
    "p e r i",
    "p i r o",
    "p l u r i",
    "p l u t o",
    "p l u v j o",
    "p n e u m a t o",
    "p n e u m o",
    "p o l i",
    "p s e u d o",
    "p s i k o",
    "r a d j o",
    "s a n t o",
    "s e m i",
    "s i l o",
    "s i z m o",
    "s p i r o",
    "s p l a ng k n o",
    "s p l e n o",
    "s t e r e o",
    "s t o m a t o",
    "s t o m o",
    "t a k i",
    "t a l a ss o",
    "t e k n o",
    "t e l e",
    "t e l o",
    "t e o",
    "t e r a t o",
    "t e r j o",
    "t e r m o",
    "t i p o",
    "t o p o",
    "t r i k o",
    "t r o p o",
    "u l t r a",
    "v e r m i",
    "v i tS e",
    "k s a n t o",
    "k s e n o",
    "k s e r o",
    "k s i l o",
    "dz o o"};
// clang-format on

std::vector<CPhoneme*> PhonemesOf(const CWord& word) {
  // The pointers lead to the word's own phonemes, so writing an id through them changes the word.
  // The vector itself does not follow insertions or deletions.
  std::vector<CPhoneme*> phonemes;
  for (CPhoneme& phoneme : word.phonemes()) phonemes.push_back(&phoneme);
  return phonemes;
}

// The id `steps` places after `at` in the word, or 0.
PhonemeId IdAfter(const std::vector<CPhoneme*>& phonemes, size_t at, size_t steps) {
  // No phoneme named in italian_phonemes.h has the id 0, so a pattern that runs past the end of
  // the word simply fails to match.
  return at + steps < phonemes.size() ? phonemes[at + steps]->id : 0;
}

bool IsEither(PhonemeId id, PhonemeId a, PhonemeId b) { return id == a || id == b; }
// Stress is taken off before comparing: 0x8102 becomes 0x8002, which is kE. Both the closed and
// the open e count, stressed or not.
bool IsFrontMid(PhonemeId id) { return IsEither(Plain(id), kE, kOpenE); }

// Puts the ids in front of the word's phonemes, or makes them its phonemes.
void Prepend(CUtterance& utterance, CWord& word, std::span<const PhonemeId> ids) {
  // Read once, before anything is inserted. Each id goes directly before this same phoneme, so s
  // and t before "a" come out as s, t, a and not reversed. In an empty word it stays null and the
  // ids are appended in order.
  CPhoneme* first = word.phonemes().first();
  for (const PhonemeId id : ids) {
    if (first) {
      utterance.InsertPhonemeBefore(*first, id);
    } else {
      utterance.AddPhone(word, id);
    }
  }
}

// Returns how many phonemes the host gained, or nothing for a prefix outside the table, in which
// case neither word has changed. The prefix word is left for the caller to delete; its own
// phonemes are not carried over.
std::optional<uint32_t> JoinPrefix(const PostlexicalContext& context, CWord& prefix, CWord& host) {
  const auto entry = std::ranges::find_if(kElidedPrefixes, [&](const ElidedPrefix& one) {
    return EqualsFolded(one.text, prefix.text());
  });
  if (entry == std::end(kElidedPrefixes)) return std::nullopt;
  std::vector<PhonemeId> ids;
  // A voice whose phoneme set lacks the name gets no phoneme for it, and the count returned is
  // lower.
  if (const auto id = context.names.IdOf(entry->phoneme)) ids.push_back(*id);
  if (entry->addsT) ids.push_back(kT);
  host.SetText(std::string(prefix.text()) + "'" + std::string(host.text()));
  Prepend(context.utterance, host, ids);
  return static_cast<uint32_t>(ids.size());
}

// Whether the sibilant at `at`, between two vowels, stays voiceless: after a prefix ("risalire"),
// and where a number word begins inside a compound: "ventisei", "ventisette", "millesedici",
// "millesessanta".
bool StaysVoiceless(const std::vector<CPhoneme*>& phonemes, size_t at, std::string_view before) {
  // `before` holds the names of the phonemes examined so far, with blanks between them. In
  // "risalire" it is "r i" at the s, which is in the list.
  if (bArrayMemberCaseSensitive(before, kSibilantPrefixes)) return true;
  const auto n = [&](size_t steps) { return IdAfter(phonemes, at, steps); };
  // The number words looked for all begin with s and an e, so anything else can be ruled out here.
  if (!IsFrontMid(n(1))) return false;
  // "sei", with its last sound as a vowel or as a glide.
  if (Plain(n(2)) == kI || n(2) == kJ) return true;
  if (n(2) == kLongT && IsFrontMid(n(3))) return true;
  // "sedici" and forms built on it. The stressed open e is named apart because Plain turns it into
  // kOpenE, which the test for kI and kE does not accept.
  if (n(2) == kD && Plain(n(3)) == kI && n(4) == kTsh &&
      (IsEither(Plain(n(5)), kI, kE) || n(5) == kStressedOpenE)) {
    return true;
  }
  // For "settanta" and "sessanta" with any ending that starts with one of these vowels. A plain or
  // stressed i is not among them, and neither is the 0 that stands for the end of the word.
  constexpr std::array kFollowingVowels{kA, kE, kOpenE, kO, kOpenO, kU};
  return IsEither(n(2), kLongT, kLongS) && Plain(n(3)) == kA && n(4) == kN && n(5) == kT &&
         std::ranges::find(kFollowingVowels, Plain(n(6))) != kFollowingVowels.end();
}

// In "ventiseiesimo" the i of "sei" before "esimo" is a vowel, not the glide j.
bool IsVowelJ(const std::vector<CPhoneme*>& phonemes, size_t at) {
  // Like IdAfter but towards the start: 0 where the word has no phoneme that far back.
  const auto before = [&](size_t steps) { return at >= steps ? phonemes[at - steps]->id : 0; };
  const auto n = [&](size_t steps) { return IdAfter(phonemes, at, steps); };
  // The s two places back has already been settled by the forward walk, which keeps it voiceless
  // because e and j follow it. The z two places ahead has not been visited yet, so it must have
  // come as z from the earlier reading.
  return Plain(before(1)) == kE && before(2) == kS && Plain(n(1)) == kOpenE && n(2) == kZ &&
         Plain(n(3)) == kI && n(4) == kM;
}

// Where the search in a joined word starts, so that the elided prefix does not count as part of
// the host's beginning. In "l'asociale" one place is skipped, and the s is then judged after "a",
// not after "l a". A word too short for the skip is examined from its start.
size_t FirstExamined(const CWord& word, const Contractions& contractions, size_t count) {
  const auto found = contractions.find(&word);
  if (found == contractions.end()) return 0;
  const size_t skip = found->second.phonemesAdded == 1 ? 1 : 2;
  return skip < count ? skip : 0;
}

// Walks forward and only rewrites ids, so one snapshot serves for the whole word. The last phoneme
// is not visited, since a sibilant there has no vowel after it.
void VoiceSibilantsOf(const PostlexicalContext& context, const CWord& word, size_t start) {
  const std::vector<CPhoneme*> phonemes = PhonemesOf(word);
  std::string before;
  for (size_t at = start; at + 1 < phonemes.size(); ++at) {
    CPhoneme& phoneme = *phonemes[at];
    const bool sibilant = IsEither(phoneme.id, kS, kZ) && at > 0 && IsVowel(phonemes[at - 1]->id) &&
                          IsVowel(phonemes[at + 1]->id);
    if (sibilant) {
      // Overrides either input, so a z can also become s. In "rosa" the stretch before is "r o",
      // which is no listed prefix, and the vowel after is not an e, so the result is z.
      phoneme.id = StaysVoiceless(phonemes, at, before) ? kS : kZ;
    } else if (phoneme.id == kJ && IsVowelJ(phonemes, at)) {
      phoneme.id = kI;
    }
    if (!before.empty()) before += ' ';
    // The name is taken after the correction, so later sibilants are compared with the settled
    // sounds; entries such as "i z o" depend on that.
    before += context.names.Of(phoneme.id);
  }
}

// The rules of FixPhonetization, each on one word.
struct WordFix {
  // Holds references and a view of the word's text, so it must not outlive the word or see its
  // text replaced. The fixes change phonemes only and leave the text alone.
  const PostlexicalContext& context;
  CWord& word;
  std::string_view text;

  std::vector<CPhoneme*> Phonemes() const { return PhonemesOf(word); }
  bool Has(std::string_view part) const { return text.find(part) != std::string_view::npos; }
  void Delete(CPhoneme& phoneme) const { context.utterance.DeletePhoneme(phoneme); }
  void Stress(CPhoneme& phoneme) const {
    // A phoneme for which the voice has no stressed form keeps its id.
    if (const auto form = context.names.StressForm(phoneme.id, true)) phoneme.id = *form;
  }
};

// "-ggio": the stress moves from the o of the ending to the vowel of the stem.
void FixGgio(const WordFix& fix) {
  // In "maggio" read as m, a, long dzh, stressed o, o, the stressed o goes and the a takes the
  // stress.
  const auto phonemes = fix.Phonemes();
  const size_t n = phonemes.size();
  if (!fix.Has("ggio") || n < 3 || phonemes[n - 1]->id != kO || phonemes[n - 2]->id != kStressedO ||
      phonemes[n - 3]->id != kLongDzh) {
    return;
  }
  fix.Delete(*phonemes[n - 2]);
  // Starts left of the long dzh, so the pointer to the phoneme just deleted is not touched again.
  // The nearest vowel takes the stress and ends the search; an o becomes the open one.
  for (size_t at = n - 3; at-- > 1;) {
    CPhoneme& vowel = *phonemes[at];
    if (!IsVowel(vowel.id)) continue;
    if (vowel.id == kO) {
      vowel.id = kStressedOpenO;
    } else {
      fix.Stress(vowel);
    }
    return;
  }
}

// Walks back over the word; `rule` may edit around the phoneme and says where to go on from.
template <typename Rule>
void WalkBack(const WordFix& fix, bool examinesFirst, Rule rule) {
  // A rule returns true when it has added or removed phonemes, and the snapshot is then renewed.
  // The index still drops by one each time, so a rule may delete at most one phoneme per step:
  // with five phonemes, a deletion at index 4 leaves four, and index 3 is still valid.
  auto phonemes = fix.Phonemes();
  for (size_t at = phonemes.size(); at-- > (examinesFirst ? 0 : 1);) {
    if (rule(phonemes, at)) phonemes = fix.Phonemes();
  }
}

void FixGliett(const WordFix& fix) {
  if (!fix.Has("gliett")) return;
  // Turns a stressed e followed by a plain e, after the long palatal l, into a single stressed e.
  WalkBack(fix, true, [&](const std::vector<CPhoneme*>& p, size_t at) {
    if (at < 2 || p[at]->id != kE || p[at - 1]->id != kStressedE ||
        p[at - 2]->id != kLongPalatalL) {
      return false;
    }
    fix.Delete(*p[at - 1]);
    p[at]->id = kStressedE;
    return true;
  });
}

void FixZiun(const WordFix& fix) {
  if (!fix.Has("ziun") || fix.word.phonemes().size() < 2) return;
  WalkBack(fix, true, [&](const std::vector<CPhoneme*>& p, size_t at) {
    if (at < 1 || Plain(p[at]->id) != kU || p[at - 1]->id != kTs) return false;
    // The next index is that of the ts, so the same u is not met again and gets only one glide.
    fix.context.utterance.InsertPhonemeBefore(*p[at], kJ);
    return true;
  });
}

void FixOpenings(const WordFix& fix) {
  const std::string_view text = fix.text;
  CPhoneme* first = fix.word.phonemes().first();
  constexpr size_t kShortest = 4;
  // The size is in bytes and makes reading text[2] valid. Only the id of the first phoneme
  // changes; those after it stay.
  if (text.size() >= kShortest && first && first->id == kS &&
      (text.starts_with("sc") || text.starts_with("Sc")) && (text[2] == 'e' || text[2] == 'i')) {
    first->id = kSh;
  }
}

void FixDoubleTs(const WordFix& fix) {
  const auto p = fix.Phonemes();
  const size_t n = p.size();
  // A final t, ts, ts becomes a single ts: the last two are deleted and the t is rewritten.
  if (n < 3 || p[n - 1]->id != kTs || p[n - 2]->id != kTs || p[n - 3]->id != kT) return;
  fix.Delete(*p[n - 1]);
  fix.Delete(*p[n - 2]);
  p[n - 3]->id = kTs;
}

void FixSce(const WordFix& fix) {
  constexpr size_t kShortest = 4;
  if (fix.text.size() < kShortest || !(fix.text.ends_with("scé") || fix.text.ends_with("scì"))) {
    return;
  }
  // Turns s, k and a stressed i or e into sh and that vowel. The k is deleted, so the rule has to
  // report a change.
  WalkBack(fix, true, [&](const std::vector<CPhoneme*>& p, size_t at) {
    if (at < 2 || !IsEither(p[at]->id, kStressedI, kStressedE) || p[at - 1]->id != kK ||
        p[at - 2]->id != kS) {
      return false;
    }
    p[at - 2]->id = kSh;
    fix.Delete(*p[at - 1]);
    return true;
  });
}

void FixEndings(const WordFix& fix) {
  constexpr size_t kShortest = 6;
  if (fix.text.size() < kShortest) return;
  const auto p = fix.Phonemes();
  const size_t n = p.size();
  if (fix.text.ends_with("lles") && n >= 2 && p[n - 1]->id == kLongL && p[n - 2]->id == kE) {
    // Both go directly after the long l, so the s is inserted first and the e then lands between
    // them, giving long l, e, s.
    fix.context.utterance.InsertPhonemeAfter(*p[n - 1], kS);
    fix.context.utterance.InsertPhonemeAfter(*p[n - 1], kE);
  }
  const bool uccia = fix.text.ends_with("uccia");
  // Works by position, not by id: the third phoneme from the end is taken to be the u and is
  // overwritten, and for "uccia" the last one becomes a.
  if ((uccia || fix.text.ends_with("uccio")) && n >= 3) {
    if (uccia) p[n - 1]->id = kA;
    p[n - 3]->id = kStressedU;
  }
}

void FixCi(const WordFix& fix) {
  if (!fix.Has("cí")) return;
  // The first phoneme is left out because the rule reads the one before. Only ids change, so it
  // returns false and the snapshot stays good.
  WalkBack(fix, false, [&](const std::vector<CPhoneme*>& p, size_t at) {
    if (p[at]->id != kStressedI) return false;
    PhonemeId& before = p[at - 1]->id;
    if (before == kK) before = kTsh;
    if (before == kLongK) before = kLongTsh;
    return false;
  });
}

void FixEw(const WordFix& fix) {
  if (!fix.Has("ew") || fix.word.phonemes().size() < 2) return;
  auto p = fix.Phonemes();
  for (size_t at = 0; at + 1 < p.size(); ++at) {
    // The length test at the end guards the read of the third phoneme below.
    if (p[at]->id != kE || p[at + 1]->id != kI || at + 2 >= p.size()) continue;
    const PhonemeId after = p[at + 2]->id;
    if (after != kU && after != kStressedU) continue;
    // The stress sits on the u of the sequence e, i, u, and moves to the e before the i is
    // dropped.
    if (after == kStressedU) {
      p[at]->id = kStressedE;
      p[at + 2]->id = kU;
    }
    fix.Delete(*p[at + 1]);
    p = fix.Phonemes();
  }
}

// "mió": the stressed o that letter-to-sound left out, after the i before it.
void FixIo(const WordFix& fix) {
  if (!fix.Has("ió")) return;
  const size_t accent = fix.text.find("ó");
  // Finds the place by counting: the letters i up to the accent tell which plain i phoneme the o
  // follows. In "mió" the count is 1, so the o goes after the first one.
  const auto count = std::ranges::count(fix.text.substr(0, accent), 'i');
  // Possible when an earlier "ó", with no i before it, is the one that was found.
  if (count == 0) return;
  int seen = 0;
  for (CPhoneme* phoneme : fix.Phonemes()) {
    if (phoneme->id != kI || ++seen != count) continue;
    fix.context.utterance.InsertPhonemeAfter(*phoneme, kStressedO).stress = kPrimaryStress;
    return;
  }
}

// The "è" that pre-tagging took off: the (n+1)-th e is È, and no other vowel keeps a stress.
void RestoreEGrave(const WordFix& fix, int& accent) {
  // A negative value means there is no "è" to restore, and the word keeps its stresses.
  if (accent < 0) return;
  for (CPhoneme* phoneme : fix.Phonemes()) {
    switch (phoneme->id) {
      case kStressedA:
        phoneme->id = kA;
        phoneme->stress = kUnstressed;
        break;
      case kStressedI:
        phoneme->id = kI;
        phoneme->stress = kUnstressed;
        break;
      case kStressedO:
      case kStressedOpenO:
        phoneme->id = kO;
        phoneme->stress = kUnstressed;
        break;
      case kStressedU:
        phoneme->id = kU;
        phoneme->stress = kUnstressed;
        break;
      case kStressedE:
      case kStressedOpenE:
        phoneme->id = kE;
        phoneme->stress = kUnstressed;
        // Counts down over closed e's, stressed or not. With accent 1 the first e brings it to 0
        // and the second to -1, which makes that one the È.
        --accent;
        break;
      case kE:
        --accent;
        break;
      default:
        break;
    }
    // The loop goes on after the hit, so stressed vowels further on lose their stress too. The new
    // value is written back to the caller's map and marks the accent as restored.
    if (accent == kNoGrave) {
      phoneme->id = kStressedOpenE;
      phoneme->stress = kPrimaryStress;
      accent = kKnownWord;
    }
  }
}

}  // namespace

// A prefix is merged forward into the next word and an "s" suffix backward into the previous one.
// A failure in the middle leaves the joins made so far in place.
_eTypeResult JoinContractions(const PostlexicalContext& context, Contractions& contractions) {
  const CPoSTagSet& tags = context.data.posTagSet();
  const std::optional<uint8_t> prefixTag = tags.IdOf(kPrefixTag);
  const std::optional<uint8_t> suffixTag = tags.IdOf(kSuffixTag);
  // Checked before anything is changed: a voice whose tag set lacks either tag fails here, even
  // for a sentence without contractions.
  if (!prefixTag || !suffixTag) return kResultItalianContraction;
  contractions.clear();
  for (CWord* word = context.utterance.words().first(); word;) {
    // Both neighbours are fetched now because the word may be deleted below.
    CWord* next = word->next();
    CWord* previous = word->prev();
    if (next && word->posTag == *prefixTag) {
      // Has to be asked before JoinPrefix, which changes the host's text to the joined form, such
      // as "l'amico". VoiceSibilants relies on the answer for the host alone.
      const bool known = context.inLexicons(*next);
      const std::optional<uint32_t> added = JoinPrefix(context, *word, *next);
      if (!added) return kResultItalianContraction;
      contractions[next] = {known, *added};
      context.utterance.DeleteWord(*word);
      // Goes on behind the host, which is therefore not examined as a prefix itself. The word
      // after it can still be an "s" that attaches to it.
      word = next->next();
    } else if (previous && word->posTag == *suffixTag && EqualsFolded(word->text(), "s")) {
      // Not noted in the map, so the later passes look this word up by its new text.
      previous->SetText(std::string(previous->text()) + "'s");
      if (const auto s = context.names.IdOf("s")) context.utterance.AddPhone(*previous, *s);
      context.utterance.DeleteWord(*word);
      word = next;
    } else {
      word = next;
    }
  }
  return kResultOk;
}

void VoiceSibilants(const PostlexicalContext& context, const Contractions& contractions) {
  for (const CWord& word : context.utterance.words()) {
    if (context.inLexicons(word)) continue;
    const auto found = contractions.find(&word);
    // The joined text may be missing from the lexicons although the host was in them; the flag
    // taken before joining keeps such a host as it was read.
    if (found != contractions.end() && found->second.known) continue;
    VoiceSibilantsOf(context, word, FirstExamined(word, contractions, word.phonemes().size()));
  }
}

void FixPhonetization(const PostlexicalContext& context, GraveAccents& accents) {
  for (CWord& word : context.utterance.words()) {
    // Words without an entry get one that means no accent, so the reference is valid for each word
    // and RestoreEGrave can write to it.
    int& accent = accents.try_emplace(&word, kNoGrave).first->second;
    // A word from the lexicons needs no repair, unless an "è" was taken off it before tagging and
    // still has to be restored.
    if (accent < 0 && context.inLexicons(word)) continue;
    const WordFix fix{context, word, word.text()};
    FixGgio(fix);
    FixGliett(fix);
    FixZiun(fix);
    FixOpenings(fix);
    FixDoubleTs(fix);
    FixSce(fix);
    FixEndings(fix);
    FixCi(fix);
    FixEw(fix);
    FixIo(fix);
    // Last, because it counts the e's that remain after the fixes have added or deleted some, and
    // takes away stresses that they may have set.
    RestoreEGrave(fix, accent);
  }
}

}  // namespace zuv::italian
