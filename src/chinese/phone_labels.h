// From the analysed words to one full-context label per phone: the pauses are added, each phone
// gets its quinphone and its place in syllable, word, phrase and sentence, and is written in the
// label format that Mandarin voices are trained on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chinese/word.h"

namespace zuv::chinese {

inline constexpr size_t kLongestPhoneName = 4;

// The counts of one phone; positions count from 1 and cover only words that have phones.
struct PhoneRecord {
  std::string name;  // at most four characters
  char tone = 'x';   // '1' to '9', or 'x'
  int word = 0;      // among the words with phones, from 0
  int syllable = 0;  // in the sentence, from 0
  int breakLevel = 0;
  // Of the word before, this word and the word after (0 when there is none).
  int previousWordClass = 0;
  int wordClass = 0;
  int nextWordClass = 0;
  int previousWordPhones = 0;
  int wordPhones = 0;  // its pauses included
  int nextWordPhones = 0;
  int previousWordSyllables = 0;
  int nextWordSyllables = 0;
  int minorPhraseSize = 0;
  int wordInMinorPhrase = 0;
  int wordFromMinorPhraseEnd = 0;
  int syllableInWord = 0;
  int syllableFromWordEnd = 0;
  int wordSyllables = 0;
  int majorPhraseSize = 0;
  int wordInMajorPhrase = 0;
  int wordFromMajorPhraseEnd = 0;
  int sentenceSize = 0;
  int wordInSentence = 0;
  int wordFromSentenceEnd = 0;
};

// The number of a part-of-speech tag: "p" 1, "nx" 2, "a" 3 ... "z" 21; 0 for any other.
int WordClass(std::string_view tag);

// Adds "pau3" at both ends, "pau1" and "pau2" after words of break level 2 and 3, drops the
// trailing words without phones, and makes the records; none when no word has phones.
std::vector<PhoneRecord> MakePhoneRecords(Sentence& words);

// Whether every count of the records fits the 16 bits that the C records hold them in. A sentence
// whose counts do not fit is refused rather than given counts that wrap.
bool CountsFitSixteenBits(const std::vector<PhoneRecord>& records);

struct Label {
  std::string text;
  uint16_t id = 0;  // 4 at both ends, 1 and 2 for the pauses inside, else 65535
};

// "x^sp-n+ii=h/x_0/S:1@2_2/U:1=1_1/T:1" and the like. Caps each record's major phrase at 18 words.
std::vector<Label> WriteLabels(std::vector<PhoneRecord>& records);

}  // namespace zuv::chinese
