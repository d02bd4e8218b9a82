/*
 * Replaces runs of ASCII letters and apostrophes by Hangul, either in a generated text before its
 * words are made or in words already in the utterance. Both entry points cut out the runs and pass
 * them to LatinWordInHangul, which looks for a whole-word entry and then reads pieces, through
 * their own list or through English phonemes and jamo. Readings are appended to an output string,
 * and finding none is not an error: the entry points see that nothing was added and ask again with
 * the letters spelled. Which path is taken depends on the lexicon, trees and automata that are
 * loaded.
 */
#include "languages/korean/latin_words.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "frontend/pipeline/pronouncer.h"
#include "frontend/text/token_pattern.h"
#include "utilities/ascii.h"
#include "utilities/hangul.h"
#include "utilities/numbers.h"
#include "utilities/utf8.h"

namespace zuv::korean {
namespace {

constexpr size_t kContextPhonemeTree = 3;  // tree 4
constexpr size_t kPhonemeToJamoTree = 4;   // tree 5
constexpr size_t kLetterCart = 0;
constexpr int kSilentInitial = 11;  // ㅇ
constexpr int kVowelEu = 18;        // ㅡ
constexpr uint32_t kPieceList = 0, kWholeWordList = 1;
constexpr uint16_t kSpellingStart = 1;
constexpr size_t kPhonemeWindow = 16;
constexpr auto kNoLocale = static_cast<_eTypeLanguage>(0);
constexpr int kLetterCartMode = 1;

// Names the letters: "PC" gives 피씨.
_eTypeResult Spell(const CLanguageData& data, std::string_view letters, std::string& out) {
  // Each call begins at kSpellingStart, so no state carries over from the piece before.
  uint16_t state = kSpellingStart;
  return data.tokenAutomaton().Rewrite(letters, state, out);
}

// The tree goes first because it can weigh the three following words. The cart, which is given the
// piece alone, steps in when the tree is not loaded or finds no leaf.
std::string EnglishPhonemes(const CLanguageData& data, std::string_view piece,
                            const NextWords& next) {
  const CCART& cart = data.cart(kLetterCart);
  const CDecisionTree& tree = data.decisionTree(kContextPhonemeTree);
  if (tree.loaded()) {
    const std::string lower = AsciiLower(piece);
    const TreeFeature features[] = {next[0], next[1], next[2], lower};
    std::string_view leaf;
    if (tree.Do(features, leaf) == kResultOk) return std::string(leaf);
  }
  return cart.Process(piece, kNoLocale, kLetterCartMode);
}

// Success with nothing appended means that no reading was found; callers tell by looking at `out`.
_eTypeResult ReadPiece(const CLanguageData& data, std::string_view piece, const NextWords& next,
                       std::string& out) {
  const CLexicon& lexicon = data.wordLexicon();
  if (lexicon.loaded()) {
    // A loaded lexicon without lists is an error, while an entry with an empty value merely counts
    // as not found.
    if (lexicon.listCount() == 0) return kResultNoSuchWordList;
    const auto value = lexicon.Lookup(kPieceList, piece);
    if (value && !value->empty()) {
      out += *value;
      return kResultOk;
    }
  }
  if (piece.empty() || !data.cart(kLetterCart).IsValid()) return kResultOk;
  const std::string phonemes = EnglishPhonemes(data, piece, next);
  if (phonemes.empty()) return kResultOk;
  const CDecisionTree& toJamo = data.decisionTree(kPhonemeToJamoTree);
  // Without the jamo tree the phoneme string is itself taken as jamo codes.
  if (!toJamo.loaded()) {
    out += JasoCodesToSyllables(phonemes);
    return kResultOk;
  }
  return EnglishPhonemesToHangul(toJamo, phonemes, out);
}

// A spelled prefix is one character whatever the automaton took, a suffix taken at the back goes
// back to the rest whole, and a lone byte is spelled.
constexpr ScanRules kKoreanScan{.stuckFails = true,
                                .prefix = ScanRules::Prefix::FirstCharacter,
                                .giveBack = ScanRules::GiveBack::Suffix,
                                .spellsLoneBytes = true};

// Splits the word into letters that cannot be said, spelled one by one, and pieces read whole:
// "BBC" spells B and B, and reads C.
_eTypeResult ReadInPieces(const CLanguageData& data, std::string_view word, const NextWords& next,
                          std::string& out) {
  PronounceabilityWalk walk(data.pronounceability(), word, kKoreanScan);
  while (const auto piece = walk.Next()) {
    const _eTypeResult read =
        piece->spelled ? Spell(data, piece->text, out) : ReadPiece(data, piece->text, next, out);
    if (read) return read;
  }
  // The end of the loop does not say whether the walk got through the word, so the walk's own
  // result is returned. Readings appended before a failure stay in `out`.
  return walk.result();
}

// A leaf of the phoneme tree: how many phonemes it stands for, whitespace and their jamo.
struct CountedLeaf {
  _eTypeResult result = kResultOk;
  size_t count = 0;
  std::string_view text;
};

bool IsLeafSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

CountedLeaf Malformed(_eTypeResult result) { return {result, 0, {}}; }

// Splits "2 ㅍㅏ" into 2 and "ㅍㅏ". One blank is dropped, so "2 " is valid and stands for two
// phonemes that write nothing, while "2" alone, "0 ㅍ" and a count above `most` are refused.
CountedLeaf ParseCountedLeaf(std::string_view leaf, size_t most) {
  if (leaf.empty()) return Malformed(kResultEmptyKanaLeaf);
  for (const char c : leaf) {
    // The cast matters where char is signed: the UTF-8 bytes of jamo would be negative there and
    // pass for control characters.
    if (static_cast<unsigned char>(c) < 0x20 && !IsLeafSeparator(c))
      return Malformed(kResultBadKanaLeaf);
  }
  const auto count = LeadingDigits(leaf);
  const std::string_view after = leaf.substr(count.size);
  if (after.empty()) return Malformed(kResultKanaLeafWithoutText);
  if (count.size == 0 || !IsLeafSeparator(after.front())) return Malformed(kResultBadKanaLeaf);
  if (count.value < 1 || count.value > most) return Malformed(kResultKanaLeafWithoutText);
  return {kResultOk, count.value, after.substr(1)};
}

std::vector<std::string_view> SplitPhonemes(std::string_view phonemes) {
  std::vector<std::string_view> names;
  while (!phonemes.empty()) {
    // When nothing is found, npos is cut down to the length that remains, so blanks at the end add
    // no empty name.
    const size_t start = std::min(phonemes.size(), phonemes.find_first_not_of(" \t\r\n"));
    phonemes.remove_prefix(start);
    const size_t end = std::min(phonemes.size(), phonemes.find_first_of(" \t\r\n"));
    if (end > 0) names.push_back(phonemes.substr(0, end));
    phonemes.remove_prefix(end);
  }
  return names;
}

// What a code can be in a syllable.
enum class Role { Both, InitialOnly, FinalOnly, Vowel, Other };

Role RoleOf(char code) {
  if (code >= 'a' && code <= 'u') return Role::Vowel;
  // Settled before the tables are searched, so an underscore can close a syllable but not open
  // one.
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
// A code missing from the table gives npos, which becomes -1 as an int. Callers that take a
// closing code clamp it to 0, which stands for no final consonant.
int FinalIndex(char code) { return static_cast<int>(kHangulFinalCodes.find(code)); }

}  // namespace

// A machine of three states: Seek has no open syllable, Initial holds a consonant, and Vowel holds
// a consonant and a vowel. "1a4" passes through Initial and Vowel and is closed by the 4. "11a"
// gives 그가, since the first consonant must be completed before the second can open a syllable, and
// "aa" gives 아아.
std::string JasoCodesToSyllables(std::string_view codes) {
  // Filtering comes first so that the lookahead below sees the next code that counts, and the
  // states need not deal with Role::Other.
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
      // A closing code that arrives with no syllable open is dropped.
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
          // What reaches this branch can open a syllable, so InitialIndex finds it.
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
          // S and T open a new syllable whatever follows: "1aS" gives 가트.
          out.Write(initial, vowel);
          initial = InitialIndex(c);
          state = State::Initial;
        } else {
          // A consonant closes this syllable unless a vowel or a closing consonant follows.
          const Role next = i + 1 < known.size() ? RoleOf(known[i + 1]) : Role::Other;
          // A closing code needs an open syllable to close, so before one this consonant starts a
          // syllable of its own, which gets ㅡ.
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
  // The loop writes a syllable when a later code ends it, so the last one may still be pending
  // here.
  if (state == State::Initial) out.Write(initial, kVowelEu);
  if (state == State::Vowel) out.Write(initial, vowel);
  return out.take();
}

// Walks the phonemes from left to right. The tree sees up to 16 names from the current one on,
// padded with empty ones, and its leaf says how many to consume. Jamo are gathered for the whole
// word before they are composed, so one syllable can draw on several leaves.
_eTypeResult EnglishPhonemesToHangul(const CDecisionTree& tree, std::string_view phonemes,
                                     std::string& out) {
  const std::vector<std::string_view> names = SplitPhonemes(phonemes);
  std::string jaso;
  _eTypeResult result = kResultOk;
  for (size_t at = 0; at < names.size();) {
    std::array<TreeFeature, kPhonemeWindow> window;
    for (size_t i = 0; i < kPhonemeWindow; ++i) {
      window[i] = TreeFeature(at + i < names.size() ? names[at + i] : "");
    }
    std::string_view leaf;
    // Without a leaf this phoneme is left out and the walk goes on with the next.
    if (tree.Do(window, leaf) != kResultOk) {
      ++at;
      continue;
    }
    const CountedLeaf parsed = ParseCountedLeaf(leaf, kPhonemeWindow);
    // ParseCountedLeaf refuses a count of 0, which would hold the loop on the same phoneme
    // forever. The jamo gathered before an error are still written to `out`.
    if ((result = parsed.result) != kResultOk) break;
    jaso += parsed.text;
    // No further than the phonemes there are.
    at += std::min(parsed.count, names.size() - at);
  }
  out += JasoToSyllables(jaso, JasoSpelling::Loanword);
  return result;
}

// A request to spell is honoured only if the token automaton is loaded; otherwise the word is read
// like any other. The whole-word list is asked before any splitting, so an entry there overrides
// the pieces.
_eTypeResult LatinWordInHangul(const CLanguageData& data, std::string_view word, bool spell,
                               const NextWords& next, std::string& out) {
  const bool spells = data.tokenAutomaton().loaded();
  if (spell && spells) return Spell(data, word, out);
  const CLexicon& lexicon = data.wordLexicon();
  if (lexicon.loaded()) {
    // The whole-word list has index 1, so two lists must exist.
    if (lexicon.listCount() < 2) return kResultNoSuchWordList;
    const auto value = lexicon.Lookup(kWholeWordList, word);
    if (value && !value->empty()) {
      out += *value;
      return kResultOk;
    }
  }
  if (word.empty()) return kResultOk;
  // Splitting needs one automaton to find the pieces and another to name the letters. If either is
  // absent, the word is read as a single piece.
  if (!spells || !data.pronounceability().loaded()) return ReadPiece(data, word, next, out);
  return ReadInPieces(data, word, next, out);
}

namespace {

constexpr uint8_t kForeignTag = 't', kVoiceTag = 'v';
constexpr uint8_t kLiteralSource = UINT8_MAX;
constexpr std::string_view kKeptBefore = "오";
constexpr std::string_view kKeptAfter[] = {"이", "일", "사", "오", "육"};

bool InRun(char c) { return IsAsciiLetter(c) || c == '\''; }

// Between Latin words an underscore joins them, and a small voice says "오_이" as one unit.
bool KeepsUnderscore(std::string_view text, size_t at, uint8_t tag,
                     const RecombineOptions& options) {
  if (tag == kForeignTag) return false;
  if (tag != kVoiceTag) return true;
  const size_t syllable = kKeptBefore.size();
  if (!options.smallVoice || at < syllable || text.size() - at - 1 < syllable) return false;
  const std::string_view after = text.substr(at + 1, syllable);
  return text.substr(at - syllable, syllable) == kKeptBefore &&
         std::ranges::find(kKeptAfter, after) != std::end(kKeptAfter);
}

}  // namespace

_eTypeResult AddLatinWords(CUtterance& utterance, const CLanguageData& data,
                           const _sTypeParameterForAddNewWords& parameters,
                           const RecombineOptions& options) {
  const std::string_view text = parameters.text;
  const auto sourceOf = [&](size_t at) {
    return at < parameters.sources.size() ? parameters.sources[at] : kLiteralSource;
  };
  // Each rewritten run keeps the token of the run it replaces.
  std::string rewritten;
  // Runs parallel to `rewritten` with one entry per byte, so the two must grow together.
  std::vector<uint8_t> sources;
  bool converted = false;
  for (size_t at = 0; at < text.size();) {
    if (!InRun(text[at])) {
      if (text[at] != '_' || !options.recombine ||
          KeepsUnderscore(text, at, parameters.tag, options)) {
        rewritten += text[at];
        sources.push_back(sourceOf(at));
      }
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && InRun(text[end])) ++end;
    const std::string_view run = text.substr(at, end - at);
    std::string reading;
    // The words that follow are not passed in here, so the tree gets empty context.
    if (const auto result = LatinWordInHangul(data, run, false, {}, reading)) return result;
    if (reading.empty()) {
      if (const auto result = LatinWordInHangul(data, run, true, {}, reading)) return result;
    }
    // Has to come before the reading's size is used to extend `sources`.
    if (options.recombine) std::erase(reading, '_');
    rewritten += reading;
    // The whole reading takes the source of the run's first byte: "TV" as 티브이 adds nine equal
    // entries.
    sources.insert(sources.end(), reading.size(), sourceOf(at));
    converted = true;
    at = end;
  }
  const bool tagged = parameters.tag == kForeignTag || parameters.tag == kVoiceTag;
  // Under these two tags recombining may have dropped underscores even where no run was found.
  // Other tags keep their underscores, so without a run their text is unchanged and can be left to
  // the default.
  if (!converted && !(options.recombine && tagged)) return kResultNotHandled;
  _sTypeParameterForAddNewWords copy = parameters;
  copy.text = rewritten;
  copy.sources = sources;
  if (copy.tag == 0) copy.tag = kForeignTag;
  return CTokenPattern::Normalize_AddNewWords(utterance, copy);
}

// Changes the words in place. Success is reported as kResultNotHandled, so the result does not
// tell whether any word changed. Other results are errors, after which the words already rewritten
// stay so.
_eTypeResult RewriteLatinInWords(CUtterance& utterance, const CLanguageData& data) {
  // An array of pointers lets the loop look three words ahead by index.
  std::vector<CWord*> words;
  for (CWord& word : utterance.words()) words.push_back(&word);
  for (size_t w = 0; w < words.size(); ++w) {
    CWord& word = *words[w];
    if (std::ranges::none_of(word.text(), [](char c) { return IsAsciiLetter(c); })) continue;
    NextWords next;
    for (size_t i = 0; i < next.size() && w + 1 + i < words.size(); ++i) {
      // Words are rewritten from first to last, so the ones ahead still show their Latin text.
      // Beyond the last word the entries stay empty.
      next[i] = words[w + 1 + i]->text();
    }
    const bool spelled = word.kind == G2PKind::Spelled;
    const std::string_view text = word.text();
    std::string rewritten;
    for (size_t at = 0; at < text.size();) {
      if (!InRun(text[at])) {
        rewritten += text[at++];
        continue;
      }
      size_t end = at;
      while (end < text.size() && InRun(text[end])) ++end;
      const std::string_view run = text.substr(at, end - at);
      // Readings are appended, so an unchanged length afterwards means that there was none.
      const size_t before = rewritten.size();
      if (const auto result = LatinWordInHangul(data, run, spelled, next, rewritten)) return result;
      if (rewritten.size() == before && !spelled) {
        if (const auto result = LatinWordInHangul(data, run, true, next, rewritten)) return result;
      }
      at = end;
    }
    // Done after the scan because `text` and the runs are views of the word's old text.
    word.SetText(rewritten);
  }
  return kResultNotHandled;
}

}  // namespace zuv::korean
