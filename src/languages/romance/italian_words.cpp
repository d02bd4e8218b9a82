/*
 * Answers questions about Italian words that need the sentence or the tagger: what stands between
 * two words, which words are clitics, and which form of "un" the placeholder for the digit one
 * should take. WordTags holds the tags and is filled by Assign before the other functions consult
 * it. Tags and separators are both keyed by the address of the word, so they hold only while the
 * words stay in place. Separators are found by searching the sentence for the text of each word,
 * so they depend on that text still being as written.
 */
#include "languages/romance/italian_words.h"

#include "frontend/pipeline/bases/tag_strings.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "utilities/ascii.h"

namespace zuv::italian {
namespace {

constexpr size_t kLongestSeparator = 4;
// Quotes, apostrophes and dashes are absent and therefore do not count as punctuation.
constexpr std::string_view kPunctuation = ",;:.?!()[]{}|\\";
constexpr std::string_view kEGrave = "è";

// The bytes of `text`, and 0 beyond them.
char At(std::string_view text, size_t at) { return at < text.size() ? text[at] : '\0'; }

// How far after `end` the next word starts: 0 when it starts right there, up to 4 when it is not
// found within three bytes, nothing when the text ends first.
std::optional<size_t> GapAfter(std::string_view text, size_t end, std::string_view next) {
  // Only the first byte of the next word is compared, so callers confirm the hit with StandsAt. In
  // "casa, bella" the end is 4 and b stands at 6, which gives a gap of 2 and the separator ", ".
  const char first = next.empty() ? '\0' : next.front();
  if (At(text, end) == first) return 0;
  if (end >= text.size()) return std::nullopt;
  for (size_t gap = 1; gap < kLongestSeparator; ++gap) {
    if (At(text, end + gap) == first || end + gap >= text.size()) return gap;
  }
  return kLongestSeparator;
}

bool StandsAt(std::string_view text, size_t at, std::string_view word) {
  // The bound comes first because substr throws when the position lies beyond the end.
  return at <= text.size() && text.substr(at).starts_with(word);
}

std::string SeparatorOfLast(std::string_view text, std::string_view word) {
  // The last occurrence is taken, so a word repeated earlier in the sentence does no harm. The
  // word must occur in the text, which SeparatorOf checks; otherwise the sum would wrap around.
  const size_t end = text.rfind(word) + word.size();
  return end >= text.size() ? "" : std::string(text.substr(end, kLongestSeparator));
}

// The first word is taken to open the sentence.
std::string SeparatorOfFirst(std::string_view text, std::string_view word, std::string_view next) {
  if (text.find(next) == std::string_view::npos) return "";
  const size_t end = word.size();
  const std::optional<size_t> gap = GapAfter(text, end, next);
  if (!gap || *gap == 0 || !(next.empty() || StandsAt(text, end + *gap, next))) return "";
  return std::string(text.substr(end, *gap));
}

std::string SeparatorInside(std::string_view text, std::string_view word, std::string_view next) {
  // An occurrence counts only if the next word follows it closely, which skips hits inside other
  // words. For "per" before "Roma" in "persone per Roma", the hit at 0 fails and the one at 8
  // gives a single space.
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    // If the next word does not occur from here on, no later hit can succeed either.
    if (text.find(next, at) == std::string_view::npos) return "";
    const size_t end = at + word.size();
    const std::optional<size_t> gap = GapAfter(text, end, next);
    if (next.empty()) return gap ? std::string(text.substr(end, *gap)) : "";
    if (gap == 0u && StandsAt(text, end, next)) return "";
    if (gap && *gap >= 1 && end + *gap < text.size() && StandsAt(text, end + *gap, next)) {
      return std::string(text.substr(end, *gap));
    }
  }
  return "";
}

std::string SeparatorOf(std::string_view text, const CWord& word) {
  const std::string_view own = word.text();
  // An empty text would be found at every position, so it is ruled out before the search.
  if (own.empty() || text.find(own) == std::string_view::npos) return "";
  if (!word.next()) return SeparatorOfLast(text, own);
  const std::string_view next = word.next()->text();
  return word.prev() ? SeparatorInside(text, own, next) : SeparatorOfFirst(text, own, next);
}

// The types are compared in CliticStress, where 1 is a short clitic and 3 a conjunction; the
// numbers must agree there. An empty tag or attribute means that no test is made.
struct CliticList {
  std::initializer_list<std::string_view> words;
  std::string_view mainTag;  // none to pass
  std::string_view attribute;
  int type;
};

// The first list that holds the word and whose test passes gives its type.
const CliticList kClitics[] = {
    {{"ce",  "le",  "li",  "lo",  "ve",   "vi",   "il",   "in",    "un",   "su",   "ne",  "de",
      "non", "gli", "che", "chi", "san",  "don",  "con",  "per",   "tra",  "fra",  "del", "dal",
      "nel", "sul", "col", "bel", "quel", "dell", "dall", "quell", "nell", "coll", "sull"},
     "",
     "",
     1},
    {{"di", "a", "da", "al", "ai", "all", "ad"}, "prep", "", 1},
    {{"i", "la", "quest"}, "det", "", 1},
    {{"mi", "ti", "ci", "la"}, "pron", "", 1},
    {{"ci"}, "adv", "", 1},
    {{"bell"}, "adj", "", 1},
    {{"me", "se", "te"}, "", "cl", 1},
    {{"sui",   "coi",   "bei",   "quei",  "glie",  "sugli",  "sullo",  "sulla",
      "sulle", "negli", "nelle", "dello", "della", "degli",  "delle",  "allo",
      "alla",  "alle",  "nello", "nella", "begli", "quegli", "nessun", "qualcun"},
     "",
     "",
     2},
    {{"nei", "dei", "dai", "agli", "dallo", "dalla", "dagli", "dalle", "collo", "colla", "cogli",
      "colle"},
     "prep",
     "",
     2},
    {{"uno", "una", "dei", "questo", "questa", "questi", "queste", "quello", "quella", "quelle"},
     "det",
     "",
     2},
    {{"e", "o", "ma", "se", "ed", "od"}, "conj", "", 3},
};

bool InList(std::string_view text, std::initializer_list<std::string_view> words) {
  return bArrayMemberCaseInsensitive(text, std::span(words.begin(), words.size()));
}

// Knows lower case only; ExpandDigitOneWithPoS lowers the word before it asks.
bool IsVowelLetter(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

// Feminine: "un'amica" is written "un", "una iena", "una casa".
std::string_view FeminineArticle(std::string_view next) {
  const char first = At(next, 0);
  if (first && std::string_view("aeou").find(first) != std::string_view::npos) return "un";
  if (first && std::string_view("ijy").find(first) != std::string_view::npos) {
    // Before a vowel these letters are glides and take "una", as in "iena"; before a consonant, as
    // in "isola", the i is a full vowel and takes "un".
    return IsVowelLetter(At(next, 1)) ? "una" : "un";
  }
  return "una";
}

// Masculine: "uno gnomo", "uno psicologo", "uno zio", "uno studente", but "un amico".
std::string_view MasculineArticle(std::string_view next) {
  for (const std::string_view opening : {"gn", "ps", "pt", "pn", "z"}) {
    if (next.starts_with(opening)) return "uno";
  }
  const bool sImpure =
      At(next, 0) == 's' && At(next, 1) &&
      std::string_view("bcdfghklmnpqrtv").find(At(next, 1)) != std::string_view::npos;
  return sImpure ? "uno" : "un";
}

}  // namespace

// Pairs words and tags by position. Surplus tags are ignored, and words left without one read as
// having an empty tag.
void WordTags::Assign(const CUtterance& utterance, const std::vector<std::string>& tags) {
  tags_.clear();
  auto tag = tags.begin();
  for (const CWord& word : utterance.words()) {
    if (tag == tags.end()) break;
    tags_[&word] = *tag++;
  }
}

// The view points into the stored tag and is invalid after the next Assign.
std::string_view WordTags::Of(const CWord* word) const {
  const auto found = tags_.find(word);
  return found == tags_.end() ? std::string_view() : std::string_view(found->second);
}

bool WordTags::HasMain(const CWord* word, std::string_view main) const {
  return IsMainPoSTag(Of(word), main);
}

bool WordTags::HasAttribute(const CWord* word, std::string_view attribute) const {
  return isAttrInPoSTagString(Of(word), attribute);
}

// A word whose text was replaced and no longer occurs in the sentence gets an empty separator,
// just like words written together.
std::unordered_map<const CWord*, std::string> FindWordSeparators(const CUtterance& utterance) {
  std::unordered_map<const CWord*, std::string> separators;
  const std::string_view text = utterance.sentence().text;
  for (const CWord& word : utterance.words()) separators[&word] = SeparatorOf(text, word);
  return separators;
}

bool HasPunctuation(std::string_view separator) {
  return separator.find_first_of(kPunctuation) != std::string_view::npos;
}

int DropEGraveFromWord(CWord& word) {
  constexpr size_t kShortest = 3;
  const std::string_view text = word.text();
  // The letter takes two bytes in UTF-8, so the length test leaves the word "è" itself alone.
  if (text.size() < kShortest || text.find(kEGrave) == std::string_view::npos) return kNoGrave;
  int before = 0;
  bool seen = false;
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at).starts_with(kEGrave)) {
      plain += 'e';
      seen = true;
      // Skips the second byte of the letter; the loop steps over the first.
      ++at;
      continue;
    }
    // Counts the plain e's before the first accented one, which tells the caller which e carried
    // it: "perchè" becomes "perche" and returns 1, "caffè" becomes "caffe" and returns 0.
    if (!seen && text[at] == 'e') ++before;
    plain += text[at];
  }
  word.SetText(plain);
  return before;
}

void ExpandDigitOneWithPoS(CUtterance& utterance, const WordTags& tags) {
  for (CWord& word : utterance.words()) {
    if (word.text() != "un@") continue;
    const CWord* next = word.next();
    if (!next) {
      word.SetText("1");
      continue;
    }
    // Gender and number come from the noun, so adjectives and coordinating conjunctions in front
    // of it are skipped.
    const CWord* head = next;
    while (head && (tags.HasMain(head, "adj") ||
                    (tags.HasMain(head, "conj") && tags.HasAttribute(head, "coord")))) {
      head = head->next();
    }
    // With only adjectives after it there is no noun to agree with, and the placeholder stays.
    if (!head) continue;
    const bool noun = head && tags.HasMain(head, "subst");
    const bool singular = head && (tags.HasAttribute(head, "prn") || tags.HasAttribute(head, "sg"));
    // The form depends on the sound that follows directly, hence the next word and not the noun:
    // before "strano amico" the gender is that of "amico", but "strano" calls for "uno".
    const std::string opening = AsciiLower(next->text());
    if (noun && singular && tags.HasAttribute(head, "f")) {
      word.SetText(FeminineArticle(opening));
    } else if (noun && singular && tags.HasAttribute(head, "m")) {
      word.SetText(MasculineArticle(opening));
    } else {
      // Plurals, other parts of speech and nouns without a gender tag end up here.
      word.SetText("uno");
    }
  }
}

int CliticType(const CWord& word, const WordTags& tags) {
  // The same word can have several types: "se" with the attribute "cl" is 1, and as a conjunction
  // it is 3. A listed word whose tests all fail gives 0, like a word in no list.
  for (const CliticList& list : kClitics) {
    if (!InList(word.text(), list.words)) continue;
    if (!list.mainTag.empty() && !tags.HasMain(&word, list.mainTag)) continue;
    if (!list.attribute.empty() && !tags.HasAttribute(&word, list.attribute)) continue;
    return list.type;
  }
  return 0;
}

}  // namespace zuv::italian
