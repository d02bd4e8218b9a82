#include "tagger/dictionary.h"

#include "tagger/fsa/lemma_code.h"
#include "tagger/messages.h"
#include "tagger/streams.h"
#include "utilities/ascii.h"

namespace zuv::metagger {
namespace {

constexpr std::string_view kFileKind = "dictionary";

struct Record {
  std::string_view lemmaCode;
  std::string_view tag;
};

// Where there is a TAB it divides, since a lemma may have spaces: "go away". The fields are still
// trimmed, as a comment or a carriage return in the lexicon's text leaves white space on them.
Record SplitRecord(std::string_view text) {
  if (Contains(text, '\t')) {
    const std::string_view lemmaCode = TakeField(text, '\t');
    return {Trim(lemmaCode), Trim(TakeField(text, '\t'))};
  }
  std::vector<std::string_view> fields = SplitWords(text);
  fields.resize(2);
  return {fields[0], fields[1]};
}

}  // namespace

DictionaryItem Dictionary::lookUp(std::string_view word) const {
  DictionaryItem item{std::string(word), false, {}};
  // Invalid UTF-8 in a text must not act as a wildcard and fetch the records of other words.
  if (fsa::IsPlainKey(word)) {
    addReadings(word, item.readings);
    if (const std::string lower = lowercase(word); lower != word) addReadings(lower, item.readings);
  }
  if (item.readings.empty()) item.readings.push_back({item.word, std::string(kUnknownTag)});
  return item;
}

void Dictionary::addReadings(std::string_view form, std::vector<Interpretation>& readings) const {
  for (const std::string& text : lexicon_.getRecords(form)) {
    const auto [lemmaCode, tag] = SplitRecord(text);
    if (IsLemmaCode(form, lemmaCode)) {
      readings.push_back({KLEndDecode(form, lemmaCode), std::string(tag)});
    }
  }
}

std::string Dictionary::lowercase(std::string_view text) const {
  std::string lower(text);
  std::use_facet<std::ctype<char>>(locale_).tolower(lower.data(), lower.data() + lower.size());
  return lower;
}

void Dictionary::setLanguage(std::string_view language) {
  locale_ = std::locale(ReplaceAll(language, "-", "_") + ".utf8");
}

void Dictionary::load(ByteReader& in) {
  Log("Loading dictionary data");
  lexicon_.loadBinary(in);
  if (in.ok()) Log("Done");
}

void Dictionary::load(std::istream& in) {
  LoadFromStream(in, [this](ByteReader& reader) { load(reader); });
}

void Dictionary::load(const std::string& path) {
  LoadFromFile(path, kFileKind, [this](ByteReader& in) { load(in); });
}

void Dictionary::save(std::ostream& out) const {
  Log("Saving dictionary data");
  lexicon_.saveBinary(out);
  Log("Done");
}

void Dictionary::save(const std::string& path) const {
  SaveToFile(path, kFileKind, [this](std::ostream& out) { save(out); });
}

}  // namespace zuv::metagger
