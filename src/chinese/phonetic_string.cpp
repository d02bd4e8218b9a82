/*
 * Spells phone tokens as pinyin with a small state machine. PhoneticString cuts each word's phones
 * at blanks and passes the tokens that are not English phones to Convert with the current state;
 * the Step that comes back holds the text to append and the state for the next token. The state
 * tells a final whether an initial came before it, and so which of its two spellings to take. It
 * is carried across word boundaries, and a token that cannot be converted sets it back to the
 * start.
 */
#include "chinese/phonetic_string.h"

#include <array>
#include <optional>

#include <algorithm>

#include "utilities/utf8.h"

namespace zuv::chinese {
namespace {

// States of the conversion: after a final, at the start (also after a pause or an English phone),
// and after each initial.
constexpr int kAfterFinal = 0;
constexpr int kStart = 1;
// These three must equal 2 plus the index in kInitials: j is at index 11, hence 13. Reordering
// that table means changing them too.
constexpr int kAfterJ = 13;
constexpr int kAfterQ = 14;
constexpr int kAfterX = 15;
constexpr std::string_view kUnmatched = "---";
constexpr size_t kMostTrailingBytes = 6;

// An initial's code is one character and a final's is two, so the two tables cannot clash in
// Convert.
struct Initial {
  std::string_view code;
  std::string_view spelling;
};

// In the order of their states, from 2.
constexpr std::array<Initial, 21> kInitials = {
    {{"b", "b"}, {"p", "p"}, {"m", "m"}, {"f", "f"},  {"d", "d"},  {"t", "t"},  {"n", "n"},
     {"l", "l"}, {"g", "g"}, {"k", "k"}, {"h", "h"},  {"j", "j"},  {"q", "q"},  {"x", "x"},
     {"z", "z"}, {"c", "c"}, {"s", "s"}, {"u", "zh"}, {"a", "ch"}, {"o", "sh"}, {"r", "r"}}};
constexpr int kFirstInitialState = 2;

struct Final {
  std::string_view code;
  std::string_view afterInitial;
  std::string_view alone;  // with no initial
};

constexpr Final kFinals[] = {
    {"aa", "a", "a"},       {"oo", "o", "o"},       {"ee", "e", "e"},       {"ii", "i", "yi"},
    {"uu", "u", "wu"},      {"vv", "ü", "yu"},      {"ia", "ia", "ya"},     {"ib", "iao", "yao"},
    {"ic", "ian", "yan"},   {"id", "iang", "yang"}, {"if", "iong", "yong"}, {"ua", "ua", "wa"},
    {"uo", "uo", "wo"},     {"ub", "uai", "wai"},   {"uc", "uan", "wan"},   {"ud", "uang", "wang"},
    {"uf", "ueng", "weng"}, {"vb", "üan", "yuan"},  {"ai", "ai", "ai"},     {"ei", "ei", "ei"},
    {"ui", "ui", "wei"},    {"ao", "ao", "ao"},     {"ou", "ou", "ou"},     {"iu", "iu", "you"},
    {"ie", "ie", "ye"},     {"ue", "ue", "yue"},    {"ve", "üe", "yue"},    {"er", "er", "er"},
    {"an", "an", "an"},     {"en", "en", "en"},     {"in", "in", "yin"},    {"un", "un", "wen"},
    {"vn", "ün", "yun"},    {"ab", "ang", "ang"},   {"eb", "eng", "eng"},   {"ig", "ing", "ying"},
    {"ob", "ong", "ong"},   {"iz", "i", "i"},       {"ih", "i", "i"}};

// After j, q and x the ü of pinyin is written u: ju, juan, jue, jun.
std::string Spelling(const Final& final, int state) {
  if (state == kAfterFinal || state == kStart) return std::string(final.alone);
  std::string spelling(final.afterInitial);
  const bool dropsDiaeresis = state == kAfterJ || state == kAfterQ || state == kAfterX;
  // ü is two bytes in UTF-8, hence the 2. After l it stays: "l vv4" gives lǜ, while "j vv4" gives
  // jù.
  if (dropsDiaeresis && spelling.starts_with("ü")) spelling.replace(0, 2, "u");
  return spelling;
}

// Pinyin vowels with their four tone marks, in UTF-8.
struct MarkedVowel {
  std::string_view plain;
  std::array<std::string_view, 4> marked;
};

constexpr MarkedVowel kMarkedVowels[] = {{"a", {"ā", "á", "ǎ", "à"}}, {"e", {"ē", "é", "ě", "è"}},
                                         {"o", {"ō", "ó", "ǒ", "ò"}}, {"i", {"ī", "í", "ǐ", "ì"}},
                                         {"u", {"ū", "ú", "ǔ", "ù"}}, {"ü", {"ǖ", "ǘ", "ǚ", "ǜ"}}};

// The tone goes on a or e, else on o, else on the second vowel of iu and ui, else on the only one.
std::string WithTone(std::string spelling, int tone) {
  if (tone < 1 || tone > 4) return spelling;
  size_t at = std::string::npos;
  // The first vowel found in this order wins, wherever it stands: "ao" is marked on a, "uo" on o.
  for (const std::string_view vowel : {"a", "e", "o"}) {
    if (at == std::string::npos) at = spelling.find(vowel);
  }
  if (at == std::string::npos) {
    const size_t pair =
        spelling.find("iu") != std::string::npos ? spelling.find("iu") : spelling.find("ui");
    // Without either pair this looks for a plain i or u, as in "ing"; the bytes of ü match
    // neither, so ü needs its own search.
    at = pair != std::string::npos ? pair + 1 : spelling.find_first_of("iu");
    if (at == std::string::npos) at = spelling.find("ü");
  }
  if (at == std::string::npos) return spelling;
  for (const MarkedVowel& vowel : kMarkedVowels) {
    if (spelling.compare(at, vowel.plain.size(), vowel.plain) == 0) {
      spelling.replace(at, vowel.plain.size(), vowel.marked[tone - 1]);
      break;
    }
  }
  return spelling;
}

struct Step {
  std::string output;
  int next;
};

std::optional<Step> Convert(std::string_view token, int state) {
  if (token == "pau2") return Step{",", kStart};
  if (token == "pau3") return Step{" ", kStart};
  for (size_t i = 0; i < kInitials.size(); ++i) {
    if (token == kInitials[i].code) {
      return Step{std::string(kInitials[i].spelling), kFirstInitialState + static_cast<int>(i)};
    }
  }
  // Tone 5 is accepted here but WithTone leaves it unmarked, like a code without a digit. "ii3" in
  // state 8, after n, gives "ǐ".
  const bool toned = token.size() == 3 && token[2] >= '1' && token[2] <= '5';
  const std::string_view code = token.substr(0, 2);
  if (token.size() != 2 && !toned) return std::nullopt;
  for (const Final& final : kFinals) {
    if (final.code == code) {
      return Step{WithTone(Spelling(final, state), toned ? token[2] - '0' : 5), kAfterFinal};
    }
  }
  return std::nullopt;
}

bool EndsSentence(char32_t c) {
  constexpr char32_t kStops[] = {U'\u3002', U'\uFF61', U'!',      U'\u00A1', U'?',     U'\u00BF',
                                 U'\u061F', U'.',      U'\uFF01', U'\uFF1F', U'\uFF0E'};
  return std::ranges::find(kStops, c) != std::end(kStops);
}

}  // namespace

// Steps back from the end to the nearest byte that is not a continuation byte; an empty text gives
// an empty view.
std::string_view LastCharacter(std::string_view utf8) {
  size_t start = utf8.size();
  for (size_t looked = 0; looked < kMostTrailingBytes && start > 0; ++looked) {
    --start;
    if (!IsUtf8Continuation(utf8[start])) return utf8.substr(start);
  }
  // The last six bytes were all continuation bytes: one more is taken with them, if there is one.
  return utf8.substr(utf8.size() > kMostTrailingBytes ? utf8.size() - kMostTrailingBytes - 1 : 0);
}

std::string PhoneticString(const Sentence& words, std::string_view lastCharacter) {
  std::string out;
  int state = kStart;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool edge = i == 0 || i + 1 == words.size();
    std::string_view phones = words[i].phones;
    while (!phones.empty()) {
      const size_t blank = std::min(phones.find(' '), phones.size());
      const std::string_view token = phones.substr(0, blank);
      phones.remove_prefix(std::min(blank + 1, phones.size()));
      // Blanks in a row give empty tokens. In the first and last word pau3 writes nothing; in the
      // words between, Convert turns it into a blank.
      if (token.empty() || (edge && token == "pau3")) continue;
      // English phones are copied unchanged between blanks, and a final after one is spelled as if
      // it had no initial.
      if (token.starts_with('E')) {
        out.append(" ").append(token).append(" ");
        state = kStart;
      } else if (const auto step = Convert(token, state)) {
        out += step->output;
        state = step->next;
      } else {
        out += kUnmatched;
        state = kStart;
      }
    }
    if (i + 1 < words.size()) out += ' ';
  }
  const Utf8Char decoded = DecodeUtf8(lastCharacter);
  // The decoded character must span all of `lastCharacter`; if bytes are left over, the line break
  // is written instead.
  if (decoded && decoded.size == lastCharacter.size() && EndsSentence(decoded.codePoint)) {
    out += lastCharacter;
  } else {
    out += "\r\n";
  }
  return out;
}

}  // namespace zuv::chinese
