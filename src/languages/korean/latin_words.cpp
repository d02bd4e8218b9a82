#include "languages/korean/latin_words.h"

#include "utilities/ascii.h"
#include "utilities/hangul.h"
#include "utilities/utf8.h"

namespace zuv::korean {
namespace {

constexpr uint32_t kWordList = 1;   // whole words
constexpr uint32_t kPieceList = 0;  // pieces of words
constexpr size_t kCartSlot = 0;
constexpr int kCartMode = 1;
constexpr int kSilentInitial = 11;  // ㅇ
constexpr int kVowelEu = 18;        // ㅡ

bool IsLatinLetter(char c) { return IsAsciiLetter(c) || c == '\''; }

// What a code can be in a syllable.
enum class Role { Both, InitialOnly, FinalOnly, Vowel, Other };

Role RoleOf(char code) {
  if (code >= 'a' && code <= 'u') return Role::Vowel;
  if (code == '_') return Role::FinalOnly;
  const bool initial = kHangulInitialCodes.find(code) != std::string_view::npos;
  const bool final = kHangulFinalCodes.find(code) != std::string_view::npos;
  if (initial && final) return Role::Both;
  if (initial) return Role::InitialOnly;
  return final ? Role::FinalOnly : Role::Other;
}

class SyllableWriter {
 public:
  void Write(int initial, int vowel, int final = 0) {
    AppendUtf8(out_, ComposeHangul({.initial = initial, .vowel = vowel, .final = final}));
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

int InitialIndex(char code) { return static_cast<int>(kHangulInitialCodes.find(code)); }
int FinalIndex(char code) { return static_cast<int>(kHangulFinalCodes.find(code)); }

}  // namespace

std::string JasoCodesToSyllables(std::string_view codes) {
  std::string known;
  for (const char c : codes) {
    if (RoleOf(c) != Role::Other) known += c;  // anything else is passed over
  }
  SyllableWriter out;
  enum class State { Seek, Initial, Vowel } state = State::Seek;
  int initial = kSilentInitial, vowel = 0;
  for (size_t i = 0; i < known.size(); ++i) {
    const char c = known[i];
    const Role role = RoleOf(c);
    switch (state) {
      case State::Seek:
        if (role == Role::Both || role == Role::InitialOnly) {
          initial = InitialIndex(c);
          state = State::Initial;
        } else if (role == Role::Vowel) {
          initial = kSilentInitial;
          vowel = c - 'a';
          state = State::Vowel;
        }
        break;
      case State::Initial:
        if (role == Role::Vowel) {
          vowel = c - 'a';
          state = State::Vowel;
        } else if (role == Role::FinalOnly) {
          out.Write(initial, kVowelEu, std::max(FinalIndex(c), 0));
          state = State::Seek;
        } else {
          out.Write(initial, kVowelEu);
          initial = InitialIndex(c);
        }
        break;
      case State::Vowel:
        if (role == Role::Vowel) {
          out.Write(initial, vowel);
          initial = kSilentInitial;
          vowel = c - 'a';
        } else if (role == Role::FinalOnly) {
          out.Write(initial, vowel, std::max(FinalIndex(c), 0));
          state = State::Seek;
        } else if (role == Role::InitialOnly || c == 'S' || c == 'T') {
          out.Write(initial, vowel);
          initial = InitialIndex(c);
          state = State::Initial;
        } else {
          // A consonant closes this syllable unless a vowel or a closing consonant follows.
          const Role next = i + 1 < known.size() ? RoleOf(known[i + 1]) : Role::Other;
          if (next == Role::Vowel || next == Role::FinalOnly) {
            out.Write(initial, vowel);
            initial = InitialIndex(c);
            state = State::Initial;
          } else {
            out.Write(initial, vowel, FinalIndex(c));
            state = State::Seek;
          }
        }
        break;
    }
  }
  if (state == State::Initial) out.Write(initial, kVowelEu);
  if (state == State::Vowel) out.Write(initial, vowel);
  return out.take();
}

namespace {

std::string ReadRun(const CLanguageData& data, std::string_view run) {
  const CLexicon& lists = data.wordLexicon();
  if (const auto word = lists.Lookup(kWordList, run)) return std::string(*word);
  if (const auto piece = lists.Lookup(kPieceList, run)) return std::string(*piece);
  const CCART& cart = data.cart(kCartSlot);
  if (!cart.IsValid()) return {};
  const std::string sounds = cart.Process(run, kLanguageKoKr, kCartMode);
  std::string codes;
  for (const std::string_view sound : SplitWords(sounds)) codes += sound;
  return JasoCodesToSyllables(codes);
}

}  // namespace

std::optional<std::string> LatinInHangul(const CLanguageData& data, std::string_view text) {
  std::string out;
  bool converted = false;
  for (size_t at = 0; at < text.size();) {
    if (!IsLatinLetter(text[at])) {
      out += text[at++];
      continue;
    }
    size_t end = at;
    while (end < text.size() && IsLatinLetter(text[end])) ++end;
    out += ReadRun(data, text.substr(at, end - at));
    converted = true;
    at = end;
  }
  return converted ? std::optional(std::move(out)) : std::nullopt;
}

}  // namespace zuv::korean
