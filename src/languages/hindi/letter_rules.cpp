/*
 * Turns romanised Hindi text into phoneme ids. ReadByLetterRules drives it: the decision tree may
 * swap the whole text for an exception, SplitLetters cuts the text with the same tree,
 * DeleteSchwas drops vowels that are not said, AssimilateNasals rewrites the nasal signs and the
 * visarga, and CutGraphemes cuts the joined result again by a fixed list. The order matters, since
 * the nasal step looks up its ids afresh from texts that the schwa step has shortened. A letter
 * that the phoneme set does not know has id 0.
 */
#include "languages/hindi/letter_rules.h"

#include <algorithm>
#include <array>

#include "utilities/ascii.h"

namespace zuv::hindi {
namespace {

constexpr size_t kLetterTree = 1;  // the second decision tree of the language data
constexpr std::string_view kLetterTable = "IsIT3Letter";
constexpr std::string_view kExceptionTable = "SchwaDelMisc";
constexpr size_t kLongestLetter = 4;

// Ids that the rules name.
constexpr PhonemeId kAnusvaraBefore = 0x402E;  // takes the nasal of the letter before it
constexpr PhonemeId kAnusvara = 0x402F;        // takes the nasal of the letter after it
constexpr PhonemeId kVisarga = 0x4030;
constexpr PhonemeId kHa = 0x2024;
constexpr PhonemeId kYa = 0x201A;
constexpr PhonemeId kLongA = 0x8A02;
constexpr std::array<PhonemeId, 4> kVowelsBeforeYa = {0x8903, 0x8A04, 0x8105, 0x8206};
constexpr std::array<PhonemeId, 4> kSemivowelsAfterCluster = {0x201A, 0x201B, 0x201D, 0x2020};

// One letter under its two ids: a consonant's 0x2000 form carries the schwa and its 0x4000 form
// does not, so 0x2001 and 0x4001 share group 10.
struct NasalRow {
  uint8_t group;
  PhonemeId withVowel, bare;
};

// The place of articulation of each letter, for the nasal that takes it on; the first row that
// holds an id counts.
constexpr auto kNasalGroups = [] {
  // The size must match the rows written: 3 signs, 14 vowels, 40 consonants with one extra row
  // among them, and 4 late ones. A spare row would stay zero and match id 0, so an unknown letter
  // would get group 0 and with it "nj~".
  std::array<NasalRow, 62> rows{};
  size_t at = 0;
  for (const PhonemeId sign : {kAnusvaraBefore, kAnusvara, kVisarga}) {
    rows[at] = {static_cast<uint8_t>(at + 1), sign, sign};
    ++at;
  }
  constexpr uint8_t kVowelGroups[] = {4, 4, 4, 5, 4, 4, 6, 7, 5, 5, 8, 4, 4, 9};
  constexpr PhonemeId kVowels[] = {0x8001, 0x8A02, 0x8903, 0x8903, 0x8105, 0x8206, 0x8007,
                                   0x8008, 0x8109, 0x810A, 0x840B, 0x840C, 0x840D, 0x840E};
  for (size_t i = 0; i < std::size(kVowels); ++i) {
    // 0x8903 stands in two rows and the search stops at the first, which gives it group 4. The
    // second row serves 0x8A04, in group 5.
    rows[at++] = {kVowelGroups[i], kVowels[i], i == 3 ? PhonemeId{0x8A04} : kVowels[i]};
  }
  constexpr uint8_t kConsonantGroups[] = {10, 11, 12, 13, 14, 15, 0,  17, 18, 19, 20, 21, 22, 23,
                                          24, 25, 26, 27, 28, 29, 30, 31, 16, 33, 34, 35, 36, 36,
                                          37, 37, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47};
  for (PhonemeId k = 0x01; k <= 0x28; ++k) {
    if (k == 0x25) rows[at++] = {43, 0x8013, 0x8014};
    rows[at++] = {kConsonantGroups[k - 1], static_cast<PhonemeId>(0x2000 + k),
                  static_cast<PhonemeId>(0x4000 + k)};
  }
  constexpr uint8_t kLateGroups[] = {32, 49, 50, 51};
  for (PhonemeId k = 0x2A; k <= 0x2D; ++k) {
    rows[at++] = {kLateGroups[k - 0x2A], static_cast<PhonemeId>(0x2000 + k),
                  static_cast<PhonemeId>(0x4000 + k)};
  }
  return rows;
}();

std::optional<uint8_t> NasalGroup(PhonemeId id) {
  const auto row = std::ranges::find_if(
      kNasalGroups, [id](const NasalRow& r) { return r.withVowel == id || r.bare == id; });
  return row == kNasalGroups.end() ? std::nullopt : std::optional(row->group);
}

bool InGroups(uint8_t group, std::initializer_list<uint8_t> groups) {
  return std::ranges::find(groups, group) != groups.end();
}

// The nasal that a letter of `group` gives the anusvara; the labial and some retroflex forms only
// when it stands before that letter.
std::string_view NasalOf(uint8_t group, bool before) {
  if (InGroups(group, {10, 11, 12, 13, 36, 37})) return "ng~";
  if (InGroups(group, {0, 15, 17, 18, 35, 39})) return "nj~";
  if (InGroups(group, {20, 21, 22, 23, 29}) || (before && InGroups(group, {32, 49}))) return "nd~";
  if (before && InGroups(group, {16, 30, 31, 33, 34})) return "m";
  return "n";
}

constexpr std::string_view kGraphemes[] = {
    "n~",  "n:",  "h:", "a",   "aa",  "i",  "ii",   "u",   "uu",   "rx",  "lx", "e~", "e",   "ai",
    "o~",  "o",   "au", "k",   "kh",  "g",  "gh",   "ng~", "ch",   "chh", "j",  "jh", "nj~", "t:",
    "t:h", "d",   "dh", "nd~", "t",   "th", "d:",   "d:h", "n",    "p",   "ph", "b",  "bh",  "m",
    "y",   "r",   "r'", "l",   "l:",  "l~", "v",    "sh",  "shh",  "s",   "h",  "k~", "kh~", "g~",
    "j~",  "jh~", "d~", "dh~", "ph~", "y~", "aan~", "en:", "iin:", "on:", "."};

// The n bytes at `at`, fewer at the end.
std::string_view Piece(std::string_view text, size_t at, size_t n) {
  return at < text.size() ? text.substr(at, n) : std::string_view();
}

bool IsGrapheme(std::string_view text, size_t at, size_t n) {
  const std::string_view piece = Piece(text, at, n);
  return !piece.empty() && std::ranges::find(kGraphemes, piece) != std::end(kGraphemes);
}

class LetterTree {
 public:
  explicit LetterTree(const CDecisionTree& tree) : tree_(tree) {}

  // Any answer, or any failure, makes a letter.
  bool IsLetter(std::string_view text, size_t at, size_t n) const {
    const std::string_view piece = Piece(text, at, n);
    if (piece.empty()) return false;
    std::string_view answer;
    return Ask(kLetterTable, piece, answer) != kResultNoTreeAnswer;
  }

  _eTypeResult Ask(std::string_view table, std::string_view text, std::string_view& answer) const {
    const std::array<TreeFeature, 2> features{TreeFeature(table), TreeFeature(text)};
    return tree_.Do(features, answer);
  }

 private:
  const CDecisionTree& tree_;
};

// Gives at least 1, so SplitLetters keeps moving, and bytes that the tree does not know become
// letters by themselves. With four or more bytes left, a three-byte letter gives way when its last
// byte forms a letter with the byte after it.
size_t NextLetterSize(const LetterTree& tree, std::string_view text, size_t at) {
  const size_t left = text.size() - at;
  const auto L = [&](size_t offset, size_t n) { return tree.IsLetter(text, at + offset, n); };
  const bool longA = text.substr(at).starts_with("aa");
  if (left >= kLongestLetter) {
    if (L(0, 4)) return 4;
    if (L(0, 3) && !L(2, 2)) return 3;
    if (!L(0, 2)) return 1;
    if (L(2, 2)) return 2;
    // The second a goes with what follows if the tree knows such a letter; "aa" is then cut after
    // its first a.
    return longA && (L(1, 2) || L(1, 3)) ? 1 : 2;
  }
  if (left == 3) {
    if (L(0, 3)) return 3;
    if (!L(0, 2)) return 1;
    return longA && L(1, 2) ? 1 : 2;
  }
  return left == 2 && L(0, 2) ? 2 : 1;
}

// Latin letters as IT3 writes their sounds.
std::string NormaliseLatin(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const char next = at + 1 < text.size() ? AsciiLower(text[at + 1]) : '\0';
    switch (AsciiLower(c)) {
      case 'c':
        // "ch" keeps its c, "city" gets an s and "cat" a k. At the end of the text next is '\0',
        // and the last test makes that c a k too.
        out += next == 'h' ? "c" : Contains("eiyz", next) && next ? "s" : "k";
        break;
      case 'f':
        out += "ph";
        break;
      case 'q':
        out += "ky";
        break;
      case 'w':
        out += "v";
        break;
      case 'x':
        out += "ks";
        break;
      case 'z':
        out += "j~";
        break;
      default:
        out += AsciiLower(c);
    }
  }
  return out;
}

}  // namespace

std::vector<Letter> SplitLetters(const CDecisionTree& letterTree, std::string_view text) {
  const LetterTree tree(letterTree);
  std::vector<Letter> letters;
  for (size_t at = 0; at < text.size();) {
    const size_t size = NextLetterSize(tree, text, at);
    letters.push_back({std::string(text.substr(at, size))});
    at += size;
  }
  return letters;
}

// Settles in passes which letters keep their schwa: F is full, H goes without, U is still open.
// Passes after the first change only U. For ka ta ra na, all U at first, the marks go F U U U, F U
// U H, F U F H and F H F H, which leaves "katran".
void DeleteSchwas(const CLanguageData& data, const PhonemeClasses& classes,
                  std::vector<Letter>& letters) {
  const size_t n = letters.size();
  if (n == 0) return;
  std::vector<PhonemeId> ids;
  for (const Letter& letter : letters)
    ids.push_back(data.phonemeSet().IdOf(letter.text).value_or(0));
  const auto V = [&](size_t i) { return classes.bVowel(ids[i]); };
  const auto C = [&](size_t i) { return classes.bConsonant(ids[i]); };
  const auto S = [&](size_t i) { return classes.bSchwa(ids[i]); };
  const auto mark = [&](size_t i) -> char& { return letters[i].mark; };
  const size_t last = n - 1;

  for (size_t i = 0; i < n; ++i) {
    if (V(i) || ids[i] == kHa) {
      mark(i) = 'F';
    } else if (i < last && C(i)) {
      mark(i) = V(i + 1) ? 'F' : C(i + 1) || S(i + 1) ? 'H' : S(i) ? 'U' : 'H';
    } else {
      mark(i) = S(i) ? 'U' : 'H';
    }
  }
  // A y keeps its vowel after i, ii, e and ai.
  for (size_t i = 1; i < n; ++i) {
    if (ids[i] == kYa && mark(i) == 'U' &&
        std::ranges::find(kVowelsBeforeYa, ids[i - 1]) != kVowelsBeforeYa.end()) {
      mark(i) = 'F';
    }
  }
  // So do y, r, l and v after a bare consonant: the cluster keeps its vowel.
  for (size_t i = 1; i < n; ++i) {
    if (mark(i) == 'U' && mark(i - 1) == 'H' &&
        std::ranges::find(kSemivowelsAfterCluster, ids[i]) != kSemivowelsAfterCluster.end()) {
      mark(i) = 'F';
    }
  }
  for (size_t i = 0; i < last; ++i) {
    if (mark(i) == 'U' && V(i + 1)) mark(i) = 'F';
  }
  // The first open letter keeps its vowel if no F stands before it. This has to come before the
  // last letter is closed, so that a lone "na" stays "na".
  for (size_t i = 0; i < n && mark(i) != 'F'; ++i) {
    if (mark(i) == 'U') {
      mark(i) = 'F';
      break;
    }
  }
  if (mark(last) == 'U') mark(last) = 'H';
  // Relies on the H just given to the last letter: ka ma la stands at F U H here and becomes F F
  // H, "kamal".
  for (size_t i = 0; i < last; ++i) {
    if (mark(i) == 'U' && mark(i + 1) == 'H') mark(i) = 'F';
  }
  // Runs left to right, and each result counts for the next letter: F U U F H becomes F F U F H
  // and then F F H F H.
  for (size_t i = 0; i < n; ++i) {
    if (mark(i) != 'U') continue;
    const bool middle = i > 0 && i < last;
    mark(i) = middle && mark(i - 1) == 'F' && mark(i + 1) == 'F' ? 'H' : 'F';
  }
  for (size_t i = 0; i < n; ++i) {
    if (mark(i) == 'H' && S(i) && letters[i].text.ends_with('a')) letters[i].text.pop_back();
  }
}

// The ids are read once, before any text changes, so a rewritten sign does not affect how its
// neighbours are judged. Emptied letters stay in the vector, which keeps its indexes in step with
// the ids.
void AssimilateNasals(const CLanguageData& data, const PhonemeClasses& classes,
                      std::vector<Letter>& letters) {
  std::vector<PhonemeId> ids;
  for (const Letter& letter : letters)
    ids.push_back(data.phonemeSet().IdOf(letter.text).value_or(0));
  for (size_t i = 0; i < letters.size(); ++i) {
    if (ids[i] == kAnusvara) {
      if (i + 1 == letters.size()) {
        letters[i].text.clear();
      } else if (const auto group = NasalGroup(ids[i + 1])) {
        letters[i].text = NasalOf(*group, true);
      } else {
        letters[i].text = ids[i + 1] == 0 ? "" : "n";
      }
    } else if (ids[i] == kAnusvaraBefore && i > 0) {
      const auto group = NasalGroup(ids[i - 1]);
      letters[i].text = group ? NasalOf(*group, false) : "";
    } else if (ids[i] == kVisarga) {
      // A letter that has lost its schwa no longer has a schwa id, so a visarga after it is
      // dropped.
      const bool sounds = i > 0 && (classes.bSchwa(ids[i - 1]) || ids[i - 1] == kLongA);
      letters[i].text = sounds ? "h" : "";
    }
  }
}

// A letter may hold two sounds, and here they come apart: "ka" gives "k" and "a". A byte that
// starts no grapheme is cut off alone.
std::vector<std::string> CutGraphemes(std::string_view latin) {
  const std::string text = NormaliseLatin(latin);
  std::vector<std::string> graphemes;
  for (size_t at = 0; at < text.size();) {
    const size_t left = text.size() - at;
    const auto G = [&](size_t offset, size_t n) { return IsGrapheme(text, at + offset, n); };
    size_t size = 1;
    if (left >= 3) {
      if (G(0, 4)) {
        // With three bytes left, Piece hands this test just those three. A final "chh" therefore
        // matches here with size 3; the next test would refuse it, because its last h is a
        // grapheme too.
        size = std::min<size_t>(4, left);
      } else if (G(0, 3) && !G(2, 2)) {
        size = 3;
      } else if (G(0, 2)) {
        // "aii" gives "a" and "ii", since "ii" is a grapheme as well, but "aai" is held to "aa"
        // and "i".
        size = !G(1, 2) || text.substr(at).starts_with("aa") ? 2 : 1;
      }
    } else if (left == 2 && G(0, 2)) {
      size = 2;
    }
    graphemes.emplace_back(text.substr(at, size));
    at += size;
  }
  return graphemes;
}

Pronunciation ReadByLetterRules(const CLanguageData& data, const PhonemeClasses& classes,
                                std::string_view text) {
  const LetterTree tree(data.decisionTree(kLetterTree));
  std::string_view exception;
  std::string chunk(text);
  // An exception replaces the whole text and still goes through all the steps below. A failed or
  // empty answer leaves the text as it came.
  if (tree.Ask(kExceptionTable, chunk, exception) == kResultOk && !exception.empty()) {
    chunk = exception;
  }
  std::vector<Letter> letters = SplitLetters(data.decisionTree(kLetterTree), chunk);
  DeleteSchwas(data, classes, letters);
  AssimilateNasals(data, classes, letters);
  std::string joined;
  for (const Letter& letter : letters) joined += letter.text;
  Pronunciation ids;
  for (const std::string& grapheme : CutGraphemes(joined)) {
    const PhonemeId id = data.phonemeSet().IdOf(grapheme).value_or(0);
    // Graphemes without an id are left out, so the result can be empty even for text that is not.
    if (id != 0) ids.push_back(id);
  }
  return ids;
}

}  // namespace zuv::hindi
