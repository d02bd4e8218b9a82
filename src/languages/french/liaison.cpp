// Liaison: a silent final consonant is said at the head of the next word when that begins with a
// vowel, as the z of "les amis" and the t of "quant à"; "bon ami" also loses its nasal vowel.
#include <algorithm>

#include "frontend/data/lexicons.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "languages/french/post_lexical.h"
#include "languages/french/tags.h"
#include "languages/french/text.h"
#include "utilities/ascii.h"

namespace zuv::french {
namespace {

// Compared with the folded text of a record. They tell a pronoun put after its verb from one
// before it, so "ils" in "sont-ils allés" takes a liaison from "sont" but gives none to "allés".
constexpr std::string_view kSubjectPronouns[] = {"je",   "tu",   "il",  "elle", "on",
                                                 "nous", "vous", "ils", "elles"};

// Words before which no consonant links, though they begin with a vowel letter.
constexpr std::string_view kLiaisonBlockers[] = {
    "iambe",     "iambes",     "iode",      "iodes",    "iota",      "iotas",      "onze",
    "onzes",     "ouate",      "ouates",    "ouf",      "oufs",      "oui",        "ouïghour",
    "ouïghoure", "ouïghoures", "ouïghours", "ouighour", "ouighoure", "ouighoures", "ouighours",
    "ouis",      "ouistiti",   "ouistitis", "oulque",   "oulques",   "une",        "unes",
    "watt",      "watts",      "whisky",    "whiskys",  "yacht",     "yachts",     "yaourt",
    "yaourts",   "yen",        "yens",      "yoga",     "yogas",     "yourte",     "yourtes"};

// Spelled with their accents, because ChooseLiaison looks them up by the written form of the word
// and not by the folded text that most other rules here compare.
constexpr std::string_view kFormsOfEtre[] = {
    "été",    "suis",    "es",     "est",      "sommes",  "êtes",    "sont",   "fus",     "fut",
    "fûmes",  "fûtes",   "furent", "étais",    "était",   "étions",  "étiez",  "étaient", "serais",
    "serait", "serions", "seriez", "seraient", "sois",    "soit",    "soyons", "soyez",   "soient",
    "fusse",  "fusses",  "fût",    "fussions", "fussiez", "fussent", "serai",  "seras",   "sera",
    "serons", "serez",   "seront", "sois",     "soyons",  "soyez"};

// Words whose nasal vowel turns oral when their n is linked. MakeLiaison leaves the vowel of a
// word not listed here as it is, so "mon ami" keeps its nasal.
constexpr std::string_view kDenasalising[] = {"bon",    "prochain", "moyen", "plein",
                                              "ancien", "certain",  "divin"};

constexpr std::string_view kRelativeForms[] = {"lesquels",   "lesquelles", "auxquels",
                                               "auxquelles", "desquels",   "desquelles"};

// The consonant that a final letter links with.
std::string_view LiaisonConsonant(char letter) {
  // The letter is the last byte of the folded text. An empty result means that the letter does not
  // link, and ProcessLiaison then skips the pair. A final d links as t, as in "grand ami".
  switch (letter) {
    case 's':
    case 'z':
    case 'x':
      return "z";
    case 't':
    case 'd':
      return "t";
    case 'n':
      return "n";
    case 'r':
      return "r";
    case 'p':
      return "p";
    default:
      return {};
  }
}

// The rules compare the folded texts: "très" is "tres".
bool IsWord(const WordRecord* record, std::string_view text) {
  // A null record matches nothing, so callers can pass a neighbour that may be past either end of
  // the sentence without testing it first.
  return record && record->text == text;
}

std::string_view TextOf(const WordRecord& record) { return record.text; }

std::string_view WrittenWord(const WordRecord& record) {
  // A record without a word gives an empty text. The liaison blockers are spelled with accents, as
  // "ouïghour" is, so they are looked up by this text instead of the folded one.
  return record.word ? std::string_view(record.word->text()) : std::string_view();
}

bool IsFormOfEtre(std::string_view text) { return bArrayMemberCaseInsensitive(text, kFormsOfEtre); }

bool IsSubjectPronoun(const WordRecord& record) {
  return bArrayMemberCaseInsensitive(TextOf(record), kSubjectPronouns);
}

// "un peu", "un petit peu", "un tout petit peu" link as ordinary words do.
bool StartsSmallQuantity(const WordRecord& un) {
  // Looks at up to three records after "un", each of which may be missing. In "un tout petit peu",
  // a is "tout", b is "petit" and c is "peu".
  const WordRecord* a = un.next;
  const WordRecord* b = a ? a->next : nullptr;
  const WordRecord* c = b ? b->next : nullptr;
  const auto is = [](const WordRecord* record, std::string_view written) {
    return record && record->written == written;
  };
  return is(a, "peu") || is(a, "chouïa") || is(a, "rien") || (is(a, "petit") && is(b, "peu")) ||
         (is(a, "tout") && is(b, "petit") && is(c, "peu"));
}

}  // namespace

bool PostLexical::IsIdiomaticExpression(const WordRecord& record) const {
  // The list is asked for keys of the form "left;word;right", with words joined by underscores.
  // For c in "a b c d" the keys are "b;c;", "b;c;d", "a_b;c;" and "a_b;c;d". With three words to
  // the left and four to the right, at most 3 × 5 = 15 keys are tried.
  constexpr uint32_t kIdioms = 20;
  constexpr int kLeftWords = 3;
  constexpr int kRightWords = 4;
  // An idiom needs at least one word on the left. Lists are counted from zero, so list 20 exists
  // only when there are 21 or more.
  if (!record.previous || data_.wordLexicon().listCount() <= kIdioms) return false;
  std::vector<std::string> lefts;
  std::string left;
  int count = 0;
  for (const WordRecord* before = record.previous; before && count < kLeftWords;
       before = before->previous, ++count) {
    // The new word goes in front, since the walk runs backwards while the key is in reading order.
    left = lefts.empty() ? std::string(TextOf(*before)) : std::string(TextOf(*before)) + "_" + left;
    lefts.push_back(left);
  }
  // The empty entry lets an idiom end at the word itself. It also means that a size of one marks
  // the first word to the right, which takes no underscore before it.
  std::vector<std::string> rights{""};
  count = 0;
  for (const WordRecord* after = record.next; after && count < kRightWords;
       after = after->next, ++count) {
    rights.push_back(rights.size() == 1 ? std::string(TextOf(*after))
                                        : rights.back() + "_" + std::string(TextOf(*after)));
  }
  for (const std::string& before : lefts) {
    for (const std::string& after : rights) {
      if (InList(kIdioms, before + ";" + std::string(TextOf(record)) + ";" + after)) return true;
    }
  }
  return false;
}

PostLexical::Liaison PostLexical::ByGeneralRules(const WordRecord& first,
                                                 const WordRecord& second) const {
  // The first rule that matches decides, so narrow cases must stay above wide ones. A number
  // counts as a determiner: "deux amis" links as "les amis" does.
  const bool determinerOrNumber = IsDeterminer(first.tag) || first.number;
  const char next = second.tagClass();
  if (determinerOrNumber && next == 'N') return Liaison::Full;
  if (determinerOrNumber && (next == 'A' || next == 'R')) return Liaison::HOnly;
  if (first.tagClass() == 'A' && next == 'N') return Liaison::Full;
  if (first.tagClass() == 'A' && next == 'A') return Liaison::HOnly;
  // Pronouns of subclasses P and R before a verb. The two tests inside take out inverted subjects
  // and the forms of "lesquels" before the rest may link.
  if (first.tagClass() != 'A' && IsPronoun(first.tag) &&
      (SubclassOf(first.tag) == 'P' || SubclassOf(first.tag) == 'R') && next == 'V') {
    if (first.previous && IsSubjectPronoun(first) && first.hyphenFromPrevious) {
      return Liaison::None;
    }
    if (bArrayMemberCaseSensitive(TextOf(first), kRelativeForms)) return Liaison::None;
    return Liaison::HOnly;
  }
  // Reached when "on" was not caught by the pronoun rule above, for instance because of its tag or
  // because no verb follows.
  if (IsWord(&first, "on")) {
    return first.previous && first.hyphenFromPrevious ? Liaison::None : Liaison::HOnly;
  }
  // This settles each verb before a pronoun, None included, so the idiom list is not asked for
  // such a pair. "Dit-on" links through the subject pronoun, and other pronouns need the hyphen.
  if (first.tagClass() == 'V' && IsPronoun(second.tag)) {
    return IsSubjectPronoun(second) || second.hyphenFromPrevious ? Liaison::Direct : Liaison::None;
  }
  if (IsWord(&first, "non") || IsWord(&first, "tres")) return Liaison::HOnly;
  if (IsPronoun(first.tag) && SubclassOf(first.tag) == 'R' && IsPronoun(second.tag)) {
    return Liaison::Direct;
  }
  if (IsPronoun(first.tag) && SubclassOf(first.tag) == 'P' &&
      second.tag == EightLetterTag("pron:adv")) {
    return Liaison::Direct;
  }
  if ((IsDeterminer(first.tag) || first.number) && IsPronoun(second.tag)) return Liaison::Direct;
  // The second word is the centre of the key, so the first word is the nearest part of its left
  // side. The lookup comes last because it builds and tries many strings.
  if (IsIdiomaticExpression(second)) return Liaison::Direct;
  return Liaison::None;
}

PostLexical::Liaison PostLexical::ChooseLiaison(const WordRecord& first,
                                                const WordRecord& second) const {
  // Rules for single words and fixed phrases come before the general rules. Each branch must
  // either return a kind or hand the pair on to ByGeneralRules, so a new case belongs above the
  // final call.
  const char firstClass = first.tagClass();
  const char secondClass = second.tagClass();
  const WordRecord* third = second.next;
  if (firstClass == 'R' && secondClass == 'A' && IsWord(&first, "bien")) return Liaison::HOnly;
  // These link whatever the tag of the next word, but Full still leaves the blocked words and the
  // aspirated h to ProcessLiaison.
  if (firstClass == 'S' && (IsWord(&first, "chez") || IsWord(&first, "sans") ||
                            IsWord(&first, "sous") || IsWord(&first, "en"))) {
    return Liaison::Full;
  }
  if (IsWord(&first, "tout")) {
    if ((IsDeterminer(first.tag) && secondClass == 'N') || firstClass == 'R' ||
        (IsPronoun(first.tag) && secondClass == 'V')) {
      return Liaison::Full;
    }
    return ByGeneralRules(first, second);
  }
  // Folding makes "dès" and "des" the same text, so the tag class has to take part in the test.
  if (firstClass == 'S' && (secondClass == 'R' || secondClass == 'S') && IsWord(&first, "des")) {
    return Liaison::Direct;
  }
  // "Quand est-ce que" links at once, while after "à partir de", "depuis" or "jusqu'à" the general
  // rules decide. The earlier words are compared folded, hence "a" and "jusqu'a".
  if (IsWord(&first, "quand") && IsWord(&second, "est") &&
      (IsWord(third, "ce") || IsWord(third, "-ce"))) {
    const WordRecord* a = first.previous;
    if (!a) return Liaison::Direct;
    const WordRecord* b = a->previous;
    const WordRecord* c = b ? b->previous : nullptr;
    if (IsWord(a, "de") && IsWord(b, "partir") && IsWord(c, "a"))
      return ByGeneralRules(first, second);
    return IsWord(a, "depuis") || IsWord(a, "jusqu'a") ? ByGeneralRules(first, second)
                                                       : Liaison::Direct;
  }
  // Only the greeting that ends with "vous" counts, so a further word sends the pair on to the
  // later rules. IsWord has already shown that third is not null.
  if (IsWord(&first, "comment") && IsWord(&second, "allez") &&
      (IsWord(third, "vous") || IsWord(third, "-vous")) && !third->next) {
    return Liaison::Direct;
  }
  if ((IsWord(&first, "quant") || IsWord(&first, "dans")) &&
      (secondClass == 'S' || IsDeterminer(second.tag))) {
    return Liaison::Direct;
  }
  if ((IsWord(&first, "j'en") || IsWord(&first, "t'en")) && secondClass == 'V') {
    return Liaison::Direct;
  }
  // A form of "être" links to "un" and "une" unless "c'" stands before it. The "c'" may be a
  // record of its own, found through first.previous, or part of the word: "c'est" splits into "c"
  // and "est" and goes to the general rules, while "n'est" gives Direct.
  if (IsWord(&second, "un") || IsWord(&second, "une")) {
    if (second.written == "un" && StartsSmallQuantity(second)) return ByGeneralRules(first, second);
    const size_t apostrophe = first.written.find('\'');
    if (apostrophe == std::string::npos) {
      if (!IsFormOfEtre(first.written)) return ByGeneralRules(first, second);
      return !first.previous || !IsWord(first.previous, "c'") ? Liaison::Direct
                                                              : ByGeneralRules(first, second);
    }
    const std::string_view before = std::string_view(first.written).substr(0, apostrophe);
    const std::string_view after = std::string_view(first.written).substr(apostrophe + 1);
    return IsFormOfEtre(after) && before != "C" && before != "c" ? Liaison::Direct
                                                                 : ByGeneralRules(first, second);
  }
  return ByGeneralRules(first, second);
}

void PostLexical::MakeLiaison(WordRecord& first, WordRecord& second, char lastLetter,
                              PhonemeId consonant) {
  // Both words must have phonemes, which ProcessLiaison checks before the call. The reference
  // stays in use down to the end, so the deletion of this phoneme has to be the last step.
  CPhoneme& last = *first.LastPhoneme();
  PhonemeId lastId = last.id & ~kStressMark;
  // "bon ami" [bɔnami], "divin enfant" [divinɑ̃fɑ̃].
  if (lastLetter == 'n' && bArrayMemberCaseInsensitive(TextOf(first), kDenasalising)) {
    // Stays empty when the vowel is neither of the two nasals or when the phoneme set lacks a
    // name, and the vowel is then left alone. Writing the oral vowel also takes off a stress mark.
    std::optional<PhonemeId> oral;
    if (IsWord(&first, "divin")) {
      oral = Id("i");
    } else if (Id("on") && lastId == *Id("on")) {
      oral = Id("oh");
    } else if (Id("en") && lastId == *Id("en")) {
      oral = Id("eh");
    }
    if (oral && *oral != lastId) last.id = lastId = *oral;
  }
  AddToHead(*second.word, consonant);
  // "gros os": the z of liaison takes the place of a sounded s, but not in "causes", "places".
  const std::string_view text = TextOf(first);
  // The length test leaves out "ses" and "ces" themselves, which are three letters long, while
  // "causes" and "places" keep their s before the linked z.
  const bool keepsS = text.size() > 3 && (text.ends_with("ses") || text.ends_with("ces"));
  if (Id("z") == consonant && Id("s") == lastId && !keepsS) utterance_.DeletePhoneme(last);
}

void PostLexical::ProcessLiaison() {
  if (records_.size() < 2) return;
  for (WordRecord& first : records_) {
    if (!first.next) break;
    WordRecord& second = *first.next;
    // Empty texts must be skipped here, because the last letter of one and the first letter of the
    // other are read further down.
    if (first.text.empty() || second.text.empty() || first.followingToken != 0) continue;
    if (IsPauseAfter(*first.word) || second.foreign || IsSpelledVowelNamedLetter(second)) continue;
    if (!second.HasPhonemes() || !first.HasPhonemes()) continue;
    if (first.number && (second.text == "egal" || second.text == "egale")) continue;

    const PhonemeId last = first.LastPhoneme()->id & ~kStressMark;
    const std::string_view text = TextOf(first);
    const char lastLetter = text.back();
    // Handled before the general path, which would add nothing after a sounded t. Here the t moves
    // instead: it is put at the head of "à" and removed from the end of "quant" if it was said
    // there.
    if (text == "quant" && TextOf(second) == "a") {
      const auto t = Id("t");
      AddToHead(*second.word, t);
      if (t && last == *t) utterance_.DeletePhoneme(*first.LastPhoneme());
      continue;
    }
    // The next word has to begin with a vowel or semivowel in sound, and below also with a vowel
    // letter or h in writing.
    if (!groups_.IsVowelOrSemiVowel(second.FirstPhoneme()->id & ~kStressMark)) continue;
    const std::string_view name = LiaisonConsonant(lastLetter);
    const auto consonant = name.empty() ? std::nullopt : Id(name);
    // A word that already ends in the linking sound gets no second one.
    if (!consonant || !Contains("aehiouy", TextOf(second).front()) || *consonant == last) continue;

    Liaison kind = ChooseLiaison(first, second);
    // The kind says which exceptions still apply: Full is subject to the blocked words and to the
    // aspirated h, HOnly to the aspirated h alone, and Direct to neither.
    if (kind == Liaison::Full &&
        bArrayMemberCaseInsensitive(WrittenWord(second), kLiaisonBlockers)) {
      kind = Liaison::None;
    }
    if (kind != Liaison::None && kind != Liaison::Direct && TextOf(second).front() == 'h' &&
        IsAspiratedH(&second)) {
      kind = Liaison::None;
    }
    if (kind != Liaison::None) MakeLiaison(first, second, lastLetter, *consonant);
  }
}

}  // namespace zuv::french
