// The readings that a word may have, as the tagger asks for them.
#pragma once

#include <locale>

#include "tagger/fsa/lexicon_base.h"

namespace zuv::metagger {

// The tag of the one reading of a word that the lexicon does not have.
inline constexpr std::string_view kUnknownTag = "unknown";

struct Interpretation {
  std::string lemma;
  std::string tag;

  bool operator==(const Interpretation&) const = default;
};

struct DictionaryItem {
  std::string word;  // as written
  bool isMarker = false;
  std::vector<Interpretation> readings;  // none for a marker, at least one for a word
};

class Dictionary {
 public:
  static DictionaryItem beginOfText() { return {"<tagger>", true, {}}; }
  static DictionaryItem endOfText() { return {"</tagger>", true, {}}; }
  static DictionaryItem beginOfSentence() { return {"<s>", true, {}}; }
  static DictionaryItem endOfSentence() { return {"</s>", true, {}}; }

  // The readings of the word as written, then those of its lower-case form. Records that a damaged
  // lexicon has garbled are left out.
  DictionaryItem lookUp(std::string_view word) const;

  // Byte by byte, so under the default locale only A to Z change.
  std::string lowercase(std::string_view text) const;
  // Takes the case mapping of a system locale, such as "fr-FR"; throws if there is none.
  void setLanguage(std::string_view language);

  // These fail as FSALexiconBase does.
  void readDictionary(const std::string& path) { lexicon_.readPlainText(path); }
  void readDictionary(std::istream& text) { lexicon_.readPlainText(text); }
  void load(ByteReader& in);
  void load(std::istream& in);
  void load(const std::string& path);
  void save(std::ostream& out) const;
  void save(const std::string& path) const;

 private:
  void addReadings(std::string_view form, std::vector<Interpretation>& readings) const;

  std::locale locale_;
  fsa::FSALexiconBase lexicon_;
};

}  // namespace zuv::metagger
