#include "languages/common/latin_words.h"

#include <utility>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"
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

// A front accept spells all of the piece or its first character, a back accept of less than the
// piece gives one byte back, a lone byte is spelled, and where the automaton has no move the
// reading ends with what it has so far.
void ReadPieces(LatinReader& reader, const CLanguageData& data, std::string_view text) {
  const CG2PPronounceability& automaton = data.pronounceability();
  if (text.empty()) return;
  if (!automaton.loaded() || !data.characterReading().loaded()) {
    reader.ReadWhole(text);
    return;
  }
  PronounceabilityWalk walk(automaton, text, kLatinWordScan);
  while (const auto piece = walk.Next()) {
    if (piece->spelled) {
      reader.Spell(piece->text);
    } else {
      reader.ReadWhole(piece->text);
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
