/*
 * Turns the words of a sentence into one record per phone and the records into the text labels and
 * pause ids for the voices. MakePhoneRecords puts in the pauses, then numbers the syllables, and
 * only then fills in the counts, which depend on those numbers. WriteLabels looks at each record
 * with two neighbours on either side. Both change what they are given: the first rewrites the
 * words and the second adjusts some fields of the records.
 */
#include "chinese/phone_labels.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace zuv::chinese {
namespace {

constexpr std::string_view kPauseShort = "pau1";
constexpr std::string_view kPauseLong = "pau2";
constexpr std::string_view kPauseEnds = "pau3";
constexpr int kMostWordsInPhrase = 18;  // what the voices were trained with
constexpr uint16_t kEndId = 4;
constexpr uint16_t kShortPauseId = 1;
constexpr uint16_t kLongPauseId = 2;
constexpr uint16_t kNoId = 65535;

bool IsPause(std::string_view name) { return name.size() == 4 && name.starts_with("pau"); }

std::vector<std::string> Tokens(std::string_view phones) {
  std::vector<std::string> tokens;
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  for (size_t at = phones.find_first_not_of(kSpace); at != std::string_view::npos;) {
    // The last token has no space behind it, so the search result is held to the length of the
    // text.
    const size_t end = std::min(phones.find_first_of(kSpace, at), phones.size());
    tokens.emplace_back(phones.substr(at, end - at));
    at = phones.find_first_not_of(kSpace, end);
  }
  return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (const auto& token : tokens) text += (text.empty() ? "" : " ") + token;
  return text;
}

// The syllables of each word: its records whose syllable differs from the record before them.
std::vector<int> SyllablesByWord(const std::vector<PhoneRecord>& records, int words) {
  std::vector<int> counts(words, 0);
  // Carried over from word to word and not reset. A pause has the number of the syllable beside
  // it, so it does not add to its word's count.
  int previous = -1;
  for (const PhoneRecord& record : records) {
    if (record.syllable != previous) ++counts[record.word];
    previous = record.syllable;
  }
  return counts;
}

void NumberSyllables(std::vector<PhoneRecord>& records) {
  int counter = 0;
  for (PhoneRecord& record : records) {
    // Pauses must be caught first: their names end in a digit too and would otherwise count as a
    // final with its tone. The phones pau3 n i3 h ao3 pau3 get 0 0 0 1 1 1.
    if (IsPause(record.name)) {
      record.syllable = counter > 0 ? counter - 1 : counter;  // with the syllable before it
      continue;
    }
    record.syllable = counter;
    if (!record.name.empty() && std::isdigit(static_cast<unsigned char>(record.name.back()))) {
      ++counter;  // a final and its tone end the syllable
    }
  }
}

// Words in the phrase of each word: phrases end after words of a level above `above`.
std::vector<int> PhraseSizes(const std::vector<int>& levels, int above) {
  std::vector<int> sizes(levels.size());
  size_t begin = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    // The last word closes its phrase whatever its level. If only the second of three words has a
    // level above the limit, the sizes are 2, 2 and 1.
    if (levels[i] > above || i + 1 == levels.size()) {
      std::fill(sizes.begin() + begin, sizes.begin() + i + 1, static_cast<int>(i + 1 - begin));
      begin = i + 1;
    }
  }
  return sizes;
}

// What the records need to know of each word with phones.
struct SpokenWord {
  int level;
  int wordClass;
  // Includes the pauses that were added to the word.
  int phones;
};

void FillCounts(std::vector<PhoneRecord>& records, const std::vector<SpokenWord>& spoken) {
  const int words = static_cast<int>(spoken.size());
  std::vector<int> levels;
  for (const SpokenWord& word : spoken) levels.push_back(word.level);
  const std::vector<int> syllables = SyllablesByWord(records, words);
  const std::vector<int> phraseSizes = PhraseSizes(levels, kBreakShort);
  const std::vector<int> minorSizes = PhraseSizes(levels, kBreakNone);
  // -1 marks a word that has no record yet, as 0 is a real syllable number.
  std::vector<int> firstSyllable(words, -1);
  std::vector<int> lastSyllable(words, 0);
  for (const PhoneRecord& record : records) {
    if (firstSyllable[record.word] < 0) firstSyllable[record.word] = record.syllable;
    lastSyllable[record.word] = record.syllable;
  }
  // After a word of level 0 or below the minor count goes on; after any other it starts again,
  // and so does the major one unless the level is 1.
  std::vector<int> inPhrase(words, 0);
  std::vector<int> inMinor(words, 0);
  for (int i = 0, major = 0, minor = 0; i < words; ++i) {
    inPhrase[i] = major;
    inMinor[i] = minor;
    minor = levels[i] <= 0 ? minor + 1 : 0;
    major = levels[i] > 0 && levels[i] != kBreakNone ? 0 : major + 1;
  }
  // A neighbour before the first word or after the last one counts as 0, which is also the class
  // of an unknown tag.
  const auto of = [&](int word, auto field) { return word >= 0 && word < words ? field(word) : 0; };
  for (PhoneRecord& record : records) {
    const int word = record.word;
    const int level = levels[word];
    record.breakLevel = level;
    record.wordSyllables = syllables[word];
    record.previousWordSyllables = of(word - 1, [&](int w) { return syllables[w]; });
    record.nextWordSyllables = of(word + 1, [&](int w) { return syllables[w]; });
    record.previousWordClass = of(word - 1, [&](int w) { return spoken[w].wordClass; });
    record.wordClass = spoken[word].wordClass;
    record.nextWordClass = of(word + 1, [&](int w) { return spoken[w].wordClass; });
    record.previousWordPhones = of(word - 1, [&](int w) { return spoken[w].phones; });
    record.wordPhones = spoken[word].phones;
    record.nextWordPhones = of(word + 1, [&](int w) { return spoken[w].phones; });
    record.minorPhraseSize = minorSizes[word];
    record.wordInMinorPhrase = inMinor[word] + 1;
    record.wordFromMinorPhraseEnd = minorSizes[word] - inMinor[word];
    // Both positions count from 1: in a word with syllables 3 and 4, syllable 3 is first from the
    // start and second from the end.
    record.syllableInWord = record.syllable - firstSyllable[word] + 1;
    record.syllableFromWordEnd = lastSyllable[word] - record.syllable + 1;
    record.majorPhraseSize = phraseSizes[word];
    record.wordInMajorPhrase = inPhrase[word] + 1;
    record.wordFromMajorPhraseEnd = phraseSizes[word] - inPhrase[word];
    record.sentenceSize = words;
    record.wordInSentence = word + 1;
    record.wordFromSentenceEnd = words - word;
    const char last = record.name.empty() ? 'x' : record.name.back();
    // The tone is the digit at the end of a final, as in "ao3". A pause name ends in a digit that
    // is no tone, hence the separate test.
    record.tone = IsPause(record.name) || last < '1' || last > '9' ? 'x' : last;
  }
}

// The name of a phone as a label shows it in slot `slot` (0 to 4: LL, L, C, R, RR).
std::string SlotName(std::string name, size_t slot) {
  constexpr size_t kCentre = 2;
  if (slot != kCentre && name.starts_with("nil")) name = "x";
  // The pauses are renamed before names are cut to two letters, since the cut would make "pa" of
  // them.
  if (name == kPauseEnds) name = "sp";
  // A long pause looks different by its place: "t" just after the centre, "p" two after it, and
  // "sp" at the centre or before it.
  if (name == kPauseLong) name = slot == 3 ? "t" : slot == 4 ? "p" : "sp";
  if (!name.starts_with("E") && name.size() > 2) name.resize(2);
  // The digit in names like "r4" is no tone for the label; WriteLabels goes by "rr" to clear the
  // one that FillCounts took from it.
  if (name.size() == 2 && name[0] == 'r' && name[1] >= '1' && name[1] <= '5') name = "rr";
  return name;
}

}  // namespace

int WordClass(std::string_view tag) {
  static constexpr std::string_view kClasses[] = {"p", "nx", "a", "c", "b", "e", "d",
                                                  "f", "i",  "j", "m", "l", "o", "n"};
  static constexpr std::string_view kLaterClasses[] = {"s", "r", "u", "t", "v", "z"};
  // The class is the place in the list, counted from 1, so the order of both lists is fixed: "p"
  // is 1, "n" 14, "s" 16 and "z" 21. Tags must match in full, so a longer tag that starts with "n"
  // gives 0 unless it is listed.
  for (size_t i = 0; i < std::size(kClasses); ++i) {
    if (tag == kClasses[i]) return static_cast<int>(i + 1);
  }
  for (size_t i = 0; i < std::size(kLaterClasses); ++i) {
    if (tag == kLaterClasses[i]) return static_cast<int>(i + 16);  // 15 is not used
  }
  return 0;
}

// Call this once for a sentence: the pauses are written back into the words, and a second call
// would add them again. The words may also become fewer.
std::vector<PhoneRecord> MakePhoneRecords(Sentence& words) {
  std::vector<std::vector<std::string>> phones;
  for (Word& word : words) phones.push_back(Tokens(word.phones));
  const auto last =
      std::find_if(phones.rbegin(), phones.rend(), [](auto& p) { return !p.empty(); });
  // No word has phones, or there are no words at all: everything below relies on at least one word
  // with phones.
  if (last == phones.rend()) {
    for (Word& word : words) word.phones.clear();
    return {};
  }
  const size_t end = phones.rend() - last;  // one past the last word with phones
  // The words after the last spoken one are dropped, but the break at the end of the sentence must
  // survive, so it moves to that word before the resize.
  words[end - 1].breakLevel = words.back().breakLevel;
  words.resize(end);
  phones.resize(end);

  // Words without phones in the middle stay in the sentence but get no records, so `word` in a
  // record is an index into this list and not into `words`.
  std::vector<size_t> spoken;  // the words with phones
  for (size_t i = 0; i < end; ++i) {
    if (!phones[i].empty()) spoken.push_back(i);
  }
  auto& first = phones[spoken.front()];
  first.insert(first.begin(), std::string(kPauseEnds));
  for (const size_t i : spoken) {
    if (words[i].breakLevel == kBreakShort) phones[i].emplace_back(kPauseShort);
    if (words[i].breakLevel == kBreakLong) phones[i].emplace_back(kPauseLong);
  }
  auto& closing = phones[spoken.back()];
  // A break after the last word has already added a pause, which becomes the closing one by its
  // digit, so that two pauses never stand together at the end.
  if (IsPause(closing.back())) {
    closing.back().back() = '3';
  } else {
    closing.emplace_back(kPauseEnds);
  }

  std::vector<PhoneRecord> records;
  std::vector<SpokenWord> spokenWords;
  for (const size_t i : spoken) {
    for (const std::string& name : phones[i]) {
      // Only the record's name is cut to length; the word keeps the full one.
      records.push_back({.name = name.substr(0, kLongestPhoneName),
                         .word = static_cast<int>(spokenWords.size())});
    }
    spokenWords.push_back(
        {words[i].breakLevel, WordClass(words[i].tag), static_cast<int>(phones[i].size())});
  }
  for (size_t i = 0; i < end; ++i) words[i].phones = Joined(phones[i]);
  NumberSyllables(records);
  FillCounts(records, spokenWords);
  return records;
}

// Every count is at most one of three: the words of the sentence (sizes and positions of words),
// the phones of a word (which bound its syllables and their positions), or a syllable index.
bool CountsFitSixteenBits(const std::vector<PhoneRecord>& records) {
  return std::ranges::all_of(records, [](const PhoneRecord& record) {
    // The largest of the three is compared as an int, so the check itself cannot wrap. Without
    // records the result is true.
    return std::max({record.sentenceSize, record.wordPhones, record.syllable}) <= INT16_MAX;
  });
}

std::vector<Label> WriteLabels(std::vector<PhoneRecord>& records) {
  std::vector<Label> labels;
  const auto nameAt = [&](size_t i, ptrdiff_t offset) -> std::string {
    // Signed, since the first two records look at places before the start; those and the places
    // past the end read as "nil".
    const ptrdiff_t at = static_cast<ptrdiff_t>(i) + offset;
    return at >= 0 && static_cast<size_t>(at) < records.size() ? records[at].name : "nil";
  };
  for (size_t i = 0; i < records.size(); ++i) {
    PhoneRecord& record = records[i];
    std::array<std::string, 5> slots;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      slots[slot] = SlotName(nameAt(i, static_cast<ptrdiff_t>(slot) - 2), slot);
    }
    // Changed in the record as well as in the label. Only the size is capped here: a phrase of 25
    // words shows 18.
    record.majorPhraseSize = std::min(record.majorPhraseSize, kMostWordsInPhrase);
    if (slots[2] == "rr") record.tone = 'x';
    const auto& [ll, l, c, r, rr] = slots;
    std::string text;
    if (c.starts_with("E")) {
      // Names with "E" are kept whole by SlotName and carry zeros in place of all counts.
      text = fmt::format("{}^{}-{}+{}={}/x_x/S:0@0_0/U:0=0_0/T:0", ll, l, c, r, rr);
    } else if ((c[0] == 's' || c[0] == 'l') && c.size() > 1 && c[1] == 'p') {
      text = fmt::format("{}^{}-{}+{}={}/x_x/S:x@x_x/U:x=x_x/T:x", ll, l, c, r, rr);
    } else {
      // The closing pause belongs to the last word, so the phone before it is recognised by the
      // "sp" on its right and not by a change of word.
      const bool wordEnds = r == "sp" || r == "lp" || i + 1 == records.size() ||
                            records[i + 1].wordInSentence != record.wordInSentence;
      // The break level shows only at the end of a word; at any other phone the label has 0.
      const int level = record.breakLevel == kBreakNone    ? 0
                        : record.breakLevel == kBreakShort ? 1
                                                           : record.breakLevel;
      text = fmt::format("{}^{}-{}+{}={}/{}_{}/S:{}@{}_{}/U:{}={}_{}/T:{}", ll, l, c, r, rr,
                         record.tone, wordEnds ? level : 0, record.syllableInWord,
                         record.syllableFromWordEnd, record.wordSyllables, record.wordInMajorPhrase,
                         record.wordFromMajorPhraseEnd, record.majorPhraseSize,
                         record.wordFromSentenceEnd == 1 ? 1 : 0);
    }
    uint16_t id = kNoId;
    // The first and last records are the opening and closing pauses, and their place decides the
    // id before any name is looked at.
    if (i == 0 || i + 1 == records.size()) {
      id = kEndId;
    } else if (record.name == kPauseShort) {
      id = kShortPauseId;
    } else if (record.name == kPauseLong) {
      id = kLongPauseId;
    }
    labels.push_back({std::move(text), id});
  }
  return labels;
}

}  // namespace zuv::chinese
