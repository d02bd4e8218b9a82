#include "languages/japanese/foreign_readings.h"

#include <array>

#include "frontend/pipeline/pronouncer.h"
#include "utilities/hangul.h"

namespace zuv::japanese {
namespace {

constexpr std::string_view kSyllableBreak = " / ";

// A forward accept spells all the bytes it took, a backward one of less than the chunk gives one
// byte back, and a lone byte is spelled.
constexpr ScanRules kJapaneseScan{.stuckFails = true,
                                  .prefix = ScanRules::Prefix::Accepted,
                                  .giveBack = ScanRules::GiveBack::Byte,
                                  .spellsLoneBytes = true};

// By consonant code: ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄸ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅃ ㅄ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ
// ㅋ ㅌ ㅍ ㅎ.
constexpr std::string_view kConsonantCodes = "123456789ABCDEFGHIJKLMNOPQRSTU";

struct ConsonantReading {
  std::string_view initial;
  std::string_view final;
  std::string_view carried;  // to a silent initial after the final
};

// ㅇ as an initial reads as what the syllable before carries.
constexpr std::array<ConsonantReading, 30> kConsonants = {{
    {"g", "/ g", ""},   {"k", "/ g", "k"},  {"", "/ k", "s"},   {"n", "/ N", ""}, {"", "/ N", "z"},
    {"", "/ N", "h"},   {"d", "/ d", ""},   {"t", "", ""},      {"r", "/ r", ""}, {"", "/ r", "g"},
    {"", "/ r", "m"},   {"", "/ r", "b"},   {"", "/ r", "s"},   {"", "/ r", "t"}, {"", "/ r", "f"},
    {"", "/ r", "h"},   {"m", "/ m u", ""}, {"p", "/ m u", ""}, {"p", "", ""},    {"", "/ b", "s"},
    {"s", "/ d", "s"},  {"sh", "/ d", "s"}, {"", "/ N", ""},    {"z", "/ z", ""}, {"z", "", ""},
    {"ch", "/ ch", ""}, {"k", "/ k", ""},   {"t", "/ t", ""},   {"p", "/ p", ""}, {"h", "/ t", ""},
}};
constexpr char kSilentInitial = 'N';

// ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ
constexpr std::array<std::string_view, 21> kVowels = {
    "A",     "E",  "yA", "E",  "O",  "E",  "i / o", "E", "O",     "wa", "o / E",
    "o / E", "yO", "U",  "wu", "we", "wi", "yU",    "U", "u / i", "I"};

// A to Z.
constexpr std::array<std::string_view, 26> kLetters = {"E",
                                                       "b I",
                                                       "sh I",
                                                       "d I",
                                                       "I",
                                                       "e / f u",
                                                       "j I",
                                                       "e / i / ch i",
                                                       "a / i",
                                                       "j e / i",
                                                       "k E",
                                                       "e / r u",
                                                       "e / m u",
                                                       "e / n u",
                                                       "O",
                                                       "p I",
                                                       "k yU",
                                                       "A / r u",
                                                       "e / s u",
                                                       "t I",
                                                       "yU",
                                                       "b u / i",
                                                       "d a / b u / r yU",
                                                       "e T / k u / s u",
                                                       "wa / i",
                                                       "z e T / t o"};

// The vowels after which a CART reading is parted into syllables.
constexpr std::string_view kSyllableEnds = "AEINOUaeiou";
constexpr int kCartMode = 1;

std::string_view LetterReading(char byte) {
  if (byte >= 'a' && byte <= 'z') return kLetters[static_cast<size_t>(byte - 'a')];
  if (byte >= 'A' && byte <= 'Z') return kLetters[static_cast<size_t>(byte - 'A')];
  return {};
}

void Spell(std::string_view letters, std::string& reading) {
  for (const char byte : letters) {
    if (!reading.empty()) reading += kSyllableBreak;
    reading += LetterReading(byte);
  }
}

// By the letter-to-sound model, with a syllable break after each sound that ends one.
void Say(std::string_view piece, const CLanguageData& data, std::string& reading) {
  const std::string sounds = data.cart(0).Process(piece, kLanguageJaJp, kCartMode);
  if (sounds.empty()) return;
  if (!reading.empty()) reading += kSyllableBreak;
  for (size_t i = 0; i < sounds.size(); ++i) {
    reading += sounds[i];
    if (i + 1 < sounds.size() && kSyllableEnds.find(sounds[i]) != std::string_view::npos) {
      reading += kSyllableBreak;
    }
  }
}

}  // namespace

std::string ReadHangul(std::string_view text) {
  const std::string codes = HangulLetterCodes(text).value_or("");
  std::string reading;
  std::string_view carried;
  for (size_t at = 0; at + 3 <= codes.size(); at += 3) {
    const char initial = codes[at], vowel = codes[at + 1], final = codes[at + 2];
    if (initial == kSilentInitial) {
      if (!carried.empty()) reading.append(carried).append(" ");
    } else if (const size_t i = kConsonantCodes.find(initial); i != std::string_view::npos) {
      reading.append(kConsonants[i].initial).append(" ");
    }
    if (vowel >= 'a' && vowel <= 'u') reading += kVowels[static_cast<size_t>(vowel - 'a')];
    carried = {};
    if (const size_t f = kConsonantCodes.find(final); final != '_' && f != std::string_view::npos) {
      reading.append(" ").append(kConsonants[f].final);
      carried = kConsonants[f].carried;
    }
    if (at + 3 < codes.size()) reading += kSyllableBreak;
  }
  return reading;
}

std::string SpellLatin(std::string_view text) {
  std::string reading;
  Spell(text, reading);
  return reading;
}

_eTypeResult ReadLatin(std::string_view text, const CLanguageData& data, std::string& reading) {
  const CG2PPronounceability& automaton = data.pronounceability();
  // Without the automaton both scans reject.
  if (!automaton.loaded()) {
    if (text.size() == 1) {
      Spell(text, reading);
    } else if (!text.empty()) {
      Say(text, data, reading);
    }
    return kResultOk;
  }
  PronounceabilityWalk walk(automaton, text, kJapaneseScan);
  while (const auto piece = walk.Next()) {
    if (piece->spelled) {
      Spell(piece->text, reading);
    } else {
      Say(piece->text, data, reading);
    }
  }
  return walk.result();
}

}  // namespace zuv::japanese
