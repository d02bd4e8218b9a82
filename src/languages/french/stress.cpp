// Stress of clitics and function words: "dis-moi" stresses "moi", and "le chat" only "chat".
#include <algorithm>

#include "frontend/data/lexicons.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "languages/french/post_lexical.h"
#include "languages/french/tags.h"
#include "utilities/ascii.h"

namespace zuv::french {
namespace {

constexpr uint32_t kStressLexicon = 23;

constexpr std::string_view kClitics[] = {"y",    "en",   "moi", "toi", "lui", "leur",
                                         "vous", "nous", "le",  "la",  "les", "t'en"};

// Words that never carry the stress of their phrase ("leur" and "que" stand twice).
constexpr std::string_view kFunctionWords[] = {
    "à",        "après",       "au",         "aux",     "avant",   "avec",      "car",
    "ce",       "ces",         "cet",        "cette",   "chaque",  "chez",      "dans",
    "de",       "des",         "dès",        "dont",    "du",      "en",        "et",
    "hors",     "il",          "ils",        "je",      "jusque",  "ladite",    "le",
    "ledit",    "les",         "lesdites",   "lesdits", "lorsque", "ma",        "mais",
    "malgré",   "me",          "mes",        "mon",     "ne",      "ni",        "nos",
    "notre",    "on",          "ou",         "par",     "parmi",   "plusieurs", "puisque",
    "quelque",  "quelques",    "sa",         "sans",    "se",      "selon",     "ses",
    "sinon",    "son",         "sur",        "ta",      "te",      "tes",       "ton",
    "tu",       "un",          "une",        "vos",     "votre",   "y",         "soit",
    "comme",    "quand",       "que",        "si",      "aucunes", "aucuns",    "certaines",
    "certains", "différentes", "différents", "divers",  "maintes", "maints",    "nulles",
    "nuls",     "telles",      "tels",       "tous",    "toutes",  "aucun",     "aucune",
    "certain",  "certaine",    "nul",        "nulle",   "tel",     "telle",     "tout",
    "toute",    "leurs",       "leur",       "contre",  "courant", "dedans",    "dehors",
    "depuis",   "derrière",    "dés",        "entre",   "envers",  "hormis",    "outre",
    "pendant",  "plein",       "pour",       "sauf",    "sous",    "vers",      "via",
    "elles",    "leur",        "nous",       "vous",    "où",      "que",       "qui",
    "elle",     "la",          "lui"};
static_assert(std::size(kFunctionWords) == 129);

// Bit 0x1000 tells the two ranges apart: 0x8003 is an unstressed vowel, and 0x9003 is its stressed
// form.
constexpr bool IsUnstressedVowel(PhonemeId id) { return id >= 0x8001 && id <= 0x800F; }
constexpr bool IsStressedVowel(PhonemeId id) { return id >= 0x9001 && id <= 0x900F; }

bool IsText(const WordRecord* record, std::string_view text) {
  return record && record->text == text;
}

bool FollowsVerb(const WordRecord& record) {
  return record.hyphenFromPrevious && record.previous && record.previous->tagClass() == 'V';
}

}  // namespace

// The stress moves from a verb to the clitic hyphenated after it.
void PostLexical::FixCliticStress() {
  // Finds the other form of a vowel by its name: "a1" gives "a", and "a" gives "a1". When the
  // label set has no such name, nothing comes back, and the phoneme keeps its id although its
  // stress field has changed.
  const auto variant = [&](const CPhoneme& phoneme, bool stressed) -> std::optional<PhonemeId> {
    const auto name = data_.labelSet().NameOf(phoneme.id);
    if (!name) return std::nullopt;
    std::string other(name->substr(0, name->find('1')));
    if (stressed) other += '1';
    return Id(other);
  };
  // Runs from left to right, so the stress can pass along a chain: in "donne-la-moi" it goes to
  // "la" first and from there to "moi", if the labels have both forms. The tag of the first word
  // is not tested.
  for (WordRecord& record : records_) {
    if (!record.hyphenToNext || !record.next || !IsCliticPronoun(record.next->text)) continue;
    for (CPhoneme& phoneme : record.word->phonemes()) {
      if (!IsStressedVowel(phoneme.id)) continue;
      phoneme.stress = kUnstressed;
      if (const auto id = variant(phoneme, false)) phoneme.id = *id;
    }
    for (CPhoneme& phoneme : record.next->word->phonemes()) {
      if (!IsUnstressedVowel(phoneme.id)) continue;
      phoneme.stress = kPrimaryStress;
      if (const auto id = variant(phoneme, true)) phoneme.id = *id;
    }
  }
}

bool IsCliticPronoun(std::string_view text) {
  return std::ranges::find(kClitics, text) != std::end(kClitics);
}

bool IsCliticPronounFolded(std::string_view text) {
  return bArrayMemberCaseInsensitive(text, kClitics);
}

bool IsFunctionWord(std::string_view text) {
  return bArrayMemberCaseInsensitive(text, kFunctionWords);
}

// True when the word goes without stress. Words with rules of their own are settled first, by
// their folded text; the rest go to the stress lexicon.
bool PostLexical::IsUnstressedWord(const WordRecord& record) const {
  const std::string_view text = record.text;
  const WordRecord* next = record.next;
  const WordRecord* previous = record.previous;
  // "pour ou contre" stresses both words; elsewhere both are unstressed. Each of the two tests
  // looks two words away, towards the other.
  if (text == "pour") return !(IsText(next, "ou") && IsText(next->next, "contre"));
  if (text == "contre") return !(IsText(previous, "ou") && IsText(previous->previous, "pour"));
  if (text == "y" || text == "nous" || text == "vous" || text == "ils" || text == "elles") {
    // Stressed only when hyphenated after a verb with no adverb following: "allez-vous" stresses
    // "vous", but "allez-vous bien" does not, if "bien" is tagged as an adverb.
    return !FollowsVerb(record) || (next && next->tagClass() == 'R');
  }
  constexpr std::string_view kPronouns[] = {"leur", "tu", "il", "elle", "on",
                                            "les",  "le", "la", "lui",  "en"};
  if (std::ranges::find(kPronouns, text) != std::end(kPronouns)) {
    if (!FollowsVerb(record)) return true;
    // Even after a verb, the pronoun is unstressed before an adverb or before another pronoun
    // hyphenated to it: in "donne-le-moi", "le" is unstressed.
    return next && (next->tagClass() == 'R' || (record.hyphenToNext && IsPronoun(next->tag)));
  }
  if (text == "ce") {
    // After "et", the words that follow decide. In "et ce chat", or "et ce très petit chat" with
    // its adverb, adjective and noun, "ce" belongs to the noun and is unstressed; with nothing
    // after it, "ce" is stressed.
    if (!IsText(previous, "et")) return true;
    if (!next) return false;
    const WordRecord* after = next->next;
    if (next->tagClass() == 'N' || IsPronoun(next->tag)) return true;
    if (next->tagClass() == 'A') return after && after->tagClass() == 'N';
    if (next->tagClass() == 'R') {
      return after && after->next && after->tagClass() == 'A' && after->next->tagClass() == 'N';
    }
    return false;
  }
  // 1: unstressed; 0: stressed; any other value is the tagger's tag of the unstressed reading.
  constexpr uint32_t kUnstressed = 1;
  // Looked up by the word's own text, not by the folded one. A word that is not listed, or is
  // listed with 0, is stressed.
  const auto value = LookUp(kStressLexicon, record.word->text());
  if (!value || value->number == 0u) return false;
  // The local constant hides the `kUnstressed` that FixCliticStress gives to a phoneme.
  if (value->number == kUnstressed) return true;
  // A word whose own tag has the class "0" counts as a match, so it is unstressed whatever tag the
  // lexicon names.
  return record.tagClass() == ClassOf(EightLetterTag(value->text)) || record.tagClass() == '0';
}

}  // namespace zuv::french
