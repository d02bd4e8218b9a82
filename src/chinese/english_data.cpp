/*
 * Reads an English word as a string of units, each an "E" and a capitalised phoneme name,
 * separated by blanks. ReadEnglishWithData tries the word lexicon first, then spells known
 * acronyms, and otherwise breaks the word into parts. A Conversion appends to the caller's string
 * throughout, and a failed lookup appends nothing, so the next source can simply carry on.
 */
#include "chinese/english_data.h"

#include <algorithm>
#include <cctype>

#include "chinese/tables.h"
#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"
#include "utilities/utf8.h"

namespace zuv::chinese {
namespace {

// The language value that the letter-to-sound model is asked with.
constexpr auto kMandarin = static_cast<_eTypeLanguage>(0x200);
constexpr int kLetterToSoundMode = 1;

// "aa1" becomes "EAA": the name in capitals without stress digits and length marks.
void AppendUnit(std::string& out, std::string_view name) {
  out += 'E';
  for (const char c : name) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == ':') continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  out += ' ';
}

template <typename Ids>
void AppendIds(std::string& out, const CLanguageData& data, const Ids& ids) {
  for (const PhonemeId id : ids) {
    // An id without a name is passed over and leaves no unit.
    const std::string_view name = data.phonemeSet().NameOf(id).value_or("");
    if (!name.empty()) AppendUnit(out, name);
  }
}

bool IsAcronym(std::string_view word) {
  const auto acronyms = DataAcronyms();
  // The binary search needs the acronyms sorted by their text, and it matches case exactly.
  return std::ranges::binary_search(acronyms, word, {},
                                    [](uint32_t at) { return std::string_view(PoolText(at)); });
}

// The minimum of 1 keeps Spell moving forward even if decoding reports a size of 0.
size_t FirstCharacter(std::string_view text) { return std::max<size_t>(1, DecodeUtf8(text).size); }

class Conversion {
 public:
  Conversion(const CLanguageData& data, std::string& out) : data_(data), out_(out) {}

  void Spell(std::string_view text) {
    const CG2PCharReading& table = data_.characterReading();
    if (!table.loaded()) return;
    while (!text.empty()) {
      const size_t size = FirstCharacter(text);
      AppendIds(out_, data_, table.Lookup(text.substr(0, size)));
      text.remove_prefix(size);
    }
  }

  bool LookUp(const CG2PLexicon& lexicon, std::string_view text) {
    if (!lexicon.loaded()) return false;
    const auto found = lexicon.Lookup(text, IG2PLexicon::kGeneralTag);
    if (found) AppendIds(out_, data_, *found);
    // True means the entry exists, even if none of its ids had a name; callers then try no other
    // source.
    return found.has_value();
  }

  void Predict(std::string_view part) {
    const CCART& model = data_.cart(0);
    if (!model.IsValid()) return;
    const std::string names = model.Process(part, kMandarin, kLetterToSoundMode);
    std::string_view rest = names;
    while (!rest.empty()) {
      const size_t blank = std::min(rest.find(' '), rest.size());
      if (blank > 0) AppendUnit(out_, rest.substr(0, blank));
      // The last name has no blank after it, so the step is capped: "ae t" removes 3 bytes, then
      // 1.
      rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
  }

  // The parts of the word: what the automaton finds unsayable is spelled, the rest looked up in
  // the lexicon of parts or predicted. Where the automaton gets stuck the word ends.
  void Parts(std::string_view word) {
    const CG2PPronounceability& automaton = data_.pronounceability();
    if (word.empty()) return;
    // Without the reading table Spell would add nothing and spelled parts would vanish, so the
    // word is then said as a whole.
    if (!automaton.loaded() || !data_.characterReading().loaded()) {
      Say(word);
      return;
    }
    PronounceabilityWalk walk(automaton, word, kLatinWordScan);
    while (const auto part = walk.Next()) {
      if (part->spelled) {
        Spell(part->text);
      } else {
        Say(part->text);
      }
    }
  }

 private:
  void Say(std::string_view part) {
    if (!LookUp(data_.plainLexicon3(), part)) Predict(part);
  }

  const CLanguageData& data_;
  std::string& out_;
};

}  // namespace

bool CanReadEnglish(const CLanguageData& data) { return data.cart(0).IsValid(); }

std::string ReadEnglishWithData(const CLanguageData& data, std::string_view word) {
  std::string out;
  Conversion conversion(data, out);
  if (!conversion.LookUp(data.plainWordLexicon(0), word)) {
    if (IsAcronym(word)) {
      conversion.Spell(word);
    } else {
      conversion.Parts(word);
    }
  }
  // AppendUnit ends each unit with a blank, and the last one goes here.
  if (out.ends_with(' ')) out.pop_back();
  return out;
}

}  // namespace zuv::chinese
