#include "languages/common/latin_words.h"

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// Collects the reading. Each piece adds its names, each followed by a blank.
class LatinReader {
 public:
  LatinReader(const CLanguageData& data, _eTypeLanguage language, const LatinWordPolicy& policy)
      : data_(data), language_(language), policy_(policy) {}

  template <typename Ids>
  void AddIds(const Ids& ids) {
    for (const PhonemeId id : ids) {
      if (id == 0) break;
      if (const auto name = data_.phonemeSet().NameOf(id); name && !name->empty()) {
        AddNames(*name);
        reading_ += ' ';
      }
    }
  }

  // Each character of `text` from the reading table, up to a byte that starts none.
  void Spell(std::string_view text) {
    while (const Utf8Char character = DecodeUtf8(text)) {
      AddIds(data_.characterReading().Lookup(text.substr(0, character.size)));
      text.remove_prefix(character.size);
    }
  }

  // By the Latin-word lexicon, else the letter-to-sound model; else nothing.
  void ReadWhole(std::string_view piece) {
    if (const auto ids = data_.plainLexicon3().Lookup(piece, kUntagged)) {
      AddIds(*ids);
      return;
    }
    if (!data_.cart(0).IsValid()) return;
    const std::string names = data_.cart(0).Process(piece, language_, 1);
    if (names.empty()) return;
    AddNames(names);
    reading_ += ' ';
  }

  void AddNames(std::string_view names) {
    for (const char c : names) {
      if (!policy_.dropsToneMarks || !((c >= '0' && c <= '9') || c == ':')) reading_ += c;
    }
  }

  std::string Finish() {
    if (reading_.ends_with(' ')) reading_.pop_back();
    return std::move(reading_);
  }

 private:
  const CLanguageData& data_;
  _eTypeLanguage language_;
  const LatinWordPolicy& policy_;
  std::string reading_;
};

size_t FirstCharacterSize(std::string_view text) {
  const Utf8Char first = DecodeUtf8(text);
  return first ? first.size : 1;
}

// Spells the start of `piece` that the automaton accepted `accepted` bytes of: that much when it
// is one character or all of the piece, else the first character only.
void SpellPrefix(LatinReader& reader, std::string& piece, size_t accepted) {
  const size_t first = FirstCharacterSize(piece);
  const bool whole = accepted == first || (accepted > first && accepted == piece.size());
  const size_t size = std::min(whole ? accepted : first, piece.size());
  reader.Spell(std::string_view(piece).substr(0, size));
  piece.erase(0, size);
}

// The automaton accepts the letters at either end that cannot be said. Where it has no move the
// reading ends, with what it has so far.
void ReadPieces(LatinReader& reader, const CLanguageData& data, std::string_view text) {
  const CG2PPronounceability& automaton = data.pronounceability();
  const bool canSpell = automaton.loaded() && data.characterReading().loaded();
  std::string rest(text), piece;
  while (!piece.empty() || !rest.empty()) {
    if (piece.empty()) piece = std::exchange(rest, {});
    if (!canSpell) {
      reader.ReadWhole(std::exchange(piece, {}));
      continue;
    }
    const auto front = automaton.ScanForward(piece);
    if (!front) return;
    if (*front > 0) {
      SpellPrefix(reader, piece, *front);
      continue;
    }
    const auto back = automaton.ScanBackward(piece);
    if (!back) return;
    if (*back > 0 && *back != piece.size() && piece.size() > 1) {
      rest.insert(rest.begin(), piece.back());  // judge the piece again without its last byte
      piece.pop_back();
    } else if (*back > 0 || piece.size() == 1) {
      SpellPrefix(reader, piece, *back > 0 ? *back : 1);
    } else {
      reader.ReadWhole(std::exchange(piece, {}));
    }
  }
}

constexpr std::string_view kPossessive = "'s";

}  // namespace

std::string ReadLatinText(const CLanguageData& data, _eTypeLanguage language, std::string_view text,
                          G2PKind requested, const LatinWordPolicy& policy) {
  LatinReader reader(data, language, policy);
  if (requested == G2PKind::Spelled) {
    reader.Spell(text);
    return reader.Finish();
  }
  if (const auto ids = data.plainWordLexicon(0).Lookup(text, kUntagged)) {
    reader.AddIds(*ids);
    return reader.Finish();
  }
  const bool possessive =
      policy.readsPossessive && text.size() > kPossessive.size() && text.ends_with(kPossessive);
  if (possessive) text.remove_suffix(kPossessive.size());
  ReadPieces(reader, data, text);
  if (possessive) reader.AddNames("s ");
  return reader.Finish();
}

_eTypeResult AddLatinWord(CUtterance& utterance, const CLanguageData& data, _eTypeLanguage language,
                          const _sTypeParameterForAddNewWords& parameters,
                          const LatinWordPolicy& policy) {
  if (policy.checksTokenCount && parameters.consumeCount != 1) {
    return kResultNewWordsFromSeveralTokens;
  }
  std::string reading = ReadLatinText(data, language, parameters.text, parameters.kind, policy);
  if (parameters.text.empty() && !policy.emptyTextMakesWord) return kResultOk;

  CWord& word = utterance.AddWord(parameters.text);
  word.posTag = policy.tag;
  word.wordClass = 0;
  word.lookupTag = kUntagged;
  word.breakAfter = parameters.breakAfter;
  word.kind = policy.kind;
  word.pronunciation = std::move(reading);
  if (policy.takesMarkup) ApplyMarkup(word, parameters.firstToken());
  return kResultOk;
}

}  // namespace zuv
