#include "languages/korean/foreign_scripts.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "frontend/markup/token_types.h"
#include "frontend/text/token_pattern.h"
#include "utilities/ascii.h"
#include "utilities/hangul.h"
#include "utilities/numbers.h"
#include "utilities/utf8.h"

namespace zuv::korean {
namespace {

constexpr size_t kKanaReadingTree = 3;   // 0xd0000104
constexpr size_t kHanjaReadingTree = 4;  // 0xd0000105
constexpr size_t kKanaToHangulTree = 2;  // tree 3
constexpr size_t kKanaWindow = 5;
constexpr uint8_t kForeignTag = 't';
constexpr uint8_t kLiteralSource = UINT8_MAX;

enum class Unknown { Keep, Drop };

// The next character, which is a Hangul syllable or not; an undecodable byte is one of its own.
struct Character {
  std::string_view text;
  char32_t codePoint;
  bool valid;
};

Character CharacterAt(std::string_view text, size_t at) {
  const Utf8Char c = DecodeUtf8(text, at);
  return c ? Character{text.substr(at, c.size), c.codePoint, true}
           : Character{text.substr(at, 1), 0, false};
}

// Characters from `at` that are neither Hangul syllables nor undecodable, at most `most`.
std::vector<Character> Window(std::string_view text, size_t at, size_t most) {
  std::vector<Character> window;
  while (at < text.size() && window.size() < most) {
    const Character c = CharacterAt(text, at);
    if (!c.valid || IsHangulSyllable(c.codePoint)) break;
    window.push_back(c);
    at += c.text.size();
  }
  return window;
}

// A rewritten text, with the position in the old text that each of its bytes stands for.
struct Rewritten {
  std::string text;
  std::vector<size_t> from;

  void Append(std::string_view piece, size_t position) {
    text += piece;
    from.insert(from.end(), piece.size(), position);
  }
};

// A leaf is a count of characters, '/' and their reading: "2/한자".
Rewritten ReadByCharacterTree(const CDecisionTreeUTF32& tree, std::string_view text,
                              Unknown unknown) {
  Rewritten out;
  for (size_t at = 0; at < text.size();) {
    const Character first = CharacterAt(text, at);
    if (first.valid && IsHangulSyllable(first.codePoint)) {
      out.Append(first.text, at);
      at += first.text.size();
      continue;
    }
    const std::vector<Character> window = Window(text, at, tree.window());
    std::u32string codes;
    for (const Character& c : window) codes += c.codePoint;
    const std::optional<std::string_view> leaf = window.empty() ? std::nullopt : tree.Do(codes);
    const auto count = leaf ? LeadingDigits(*leaf) : decltype(LeadingDigits("")){};
    if (!leaf || count.size == 0 || count.value == 0) {
      // An undecodable byte has no reading and is not kept.
      if (!leaf && unknown == Unknown::Keep && first.valid) out.Append(first.text, at);
      at += first.text.size();
      continue;
    }
    if (leaf->substr(count.size).starts_with('/')) out.Append(leaf->substr(count.size + 1), at);
    // No further than the window reaches.
    for (size_t i = 0; i < std::min<size_t>(count.value, window.size()); ++i) {
      at += window[i].text.size();
    }
  }
  return out;
}

// A leaf of tree 3 is a count of kana from 1 to 5, a blank and their Hangul: "2 가나".
_eTypeResult KanaToHangul(const CDecisionTree& tree, std::string_view text, std::string& out) {
  for (size_t at = 0; at < text.size();) {
    const Character first = CharacterAt(text, at);
    if (first.valid && IsHangulSyllable(first.codePoint)) {
      out += first.text;
      at += first.text.size();
      continue;
    }
    const std::vector<Character> window = Window(text, at, kKanaWindow);
    std::array<TreeFeature, kKanaWindow> features;
    for (size_t i = 0; i < kKanaWindow; ++i) {
      features[i] = TreeFeature(i < window.size() ? window[i].text : "");
    }
    std::string_view leaf;
    if (window.empty() || tree.Do(features, leaf) != kResultOk) {
      at += first.text.size();
      continue;
    }
    if (leaf.empty()) return kResultEmptyKanaLeaf;
    const auto count = LeadingDigits(leaf);
    const std::string_view rest = leaf.substr(count.size);
    if (rest.empty() || count.size == 0 || count.value < 1 || count.value > kKanaWindow) {
      return count.size == 0 && !rest.empty() ? kResultBadKanaLeaf : kResultKanaLeafWithoutText;
    }
    if (!IsAsciiSpace(static_cast<unsigned char>(rest.front()))) return kResultBadKanaLeaf;
    out += rest.substr(1);
    for (size_t i = 0; i < std::min<size_t>(count.value, window.size()); ++i) {
      at += window[i].text.size();
    }
  }
  return kResultOk;
}

// Lets a loose jamo after an open syllable become its final: 가 and ㄴ give 간.
std::string Recompose(std::string_view hangul) {
  std::string jaso;
  for (size_t at = 0; at < hangul.size();) {
    const Character c = CharacterAt(hangul, at);
    at += c.text.size();
    if (!c.valid) continue;
    if (IsHangulSyllable(c.codePoint)) {
      std::string letters = SyllablesToJaso(c.text);
      if (letters.ends_with('_')) letters.pop_back();
      jaso += letters;
    } else if (IsCompatibilityJamo(c.codePoint)) {
      jaso += c.text;
    }
  }
  return jaso.empty() ? std::string(hangul) : JasoToSyllables(jaso);
}

std::string KanaInHangul(const CLanguageData& data, std::string_view text) {
  const CDecisionTreeUTF32& reading = data.characterTrees()[kKanaReadingTree];
  const std::string kana =
      reading.loaded() ? ReadByCharacterTree(reading, text, Unknown::Keep).text : std::string(text);
  const CDecisionTree& toHangul = data.decisionTree(kKanaToHangulTree);
  if (!toHangul.loaded()) return kana;
  std::string hangul;
  KanaToHangul(toHangul, kana, hangul);  // a damaged leaf keeps what was written before it
  return hangul.empty() ? kana : Recompose(hangul);
}

}  // namespace

_eTypeResult AddForeignScriptWords(CUtterance& utterance, const CLanguageData& data,
                                   const _sTypeParameterForAddNewWords& parameters) {
  const uint16_t type = parameters.firstToken().type;
  std::string text;
  std::vector<uint8_t> sources;
  const auto sourceOf = [&parameters](size_t at) {
    return at < parameters.sources.size() ? parameters.sources[at] : kLiteralSource;
  };
  if (type == T_HANJA) {
    // Each reading stands for the token of the characters it reads: 韓國 from two tokens.
    const CDecisionTreeUTF32& reading = data.characterTrees()[kHanjaReadingTree];
    Rewritten read;
    if (reading.loaded()) read = ReadByCharacterTree(reading, parameters.text, Unknown::Drop);
    if (read.text.empty()) {
      read = {};
      for (size_t at = 0; at < parameters.text.size(); ++at) {
        read.Append(parameters.text.substr(at, 1), at);
      }
    }
    text = std::move(read.text);
    std::ranges::transform(read.from, std::back_inserter(sources), sourceOf);
  } else if (type == T_GANA) {
    // A kana run is one token, which the whole new text stands for.
    text = KanaInHangul(data, parameters.text);
    sources.assign(text.size(), sourceOf(0));
  } else {
    return kResultNotHandled;
  }
  _sTypeParameterForAddNewWords rewritten = parameters;
  rewritten.text = text;
  rewritten.sources = sources;
  if (rewritten.tag == 0) rewritten.tag = kForeignTag;
  return CTokenPattern::Normalize_AddNewWords(utterance, rewritten);
}

}  // namespace zuv::korean
