#include "tagger/fsa/lexicon_base.h"

#include <istream>

#include "tagger/fsa/lemma_code.h"
#include "tagger/fsa/quoter.h"
#include "tagger/messages.h"
#include "tagger/streams.h"
#include "utilities/ascii.h"

namespace zuv::fsa {
namespace {

// The two largest counts of a lemma code are the reserved labels, and cannot be stored either.
std::string StorableLemmaCode(const std::string& word, const std::string& lemma) {
  try {
    std::string code = KLEndEncode(word, lemma);
    if (IsPlainKey(code.substr(0, 2))) return code;
  } catch (const std::out_of_range&) {
  }
  throw MeTaggerException("lemma too unlike its word in lexicon: `" + word + "`");
}

void AddLine(FSAMultiStore::Builder& builder, std::string_view line) {
  line = line.substr(0, line.find('#'));
  if (line.empty() || line.front() == '\t') return;

  std::vector<std::string> fields;
  for (const std::string_view field : SplitWords(line, "\t")) {
    fields.push_back(MeTaggerQuoter().unescape(field));
  }
  if (fields.size() < 2) {
    throw MeTaggerException("at least two fields expected in lexicon, was: `" + std::string(line) +
                            "`");
  }
  fields[1] = StorableLemmaCode(fields[0], fields[1]);
  builder.addSeparatedLine(Join(fields, "\t"));
}

}  // namespace

const FSAMultiStore& FSALexiconBase::store() const {
  static const FSAMultiStore kNothing;
  return store_ ? *store_ : kNothing;
}

std::vector<std::string> FSALexiconBase::getRecords(std::string_view word) const {
  return store().get(word);
}

void FSALexiconBase::readPlainText(const std::string& fileName) {
  metagger::Log("Reading lexicon from file: " + fileName);
  metagger::ReadTextFrom(fileName, "Error opening lexicon file: ", [this](std::istream& text) {
    readPlainText(text);
  });
}

void FSALexiconBase::readPlainText(std::istream& text) {
  FSAMultiStore::Builder builder;
  for (std::string line; std::getline(text, line);) AddLine(builder, line);
  store_ = builder.build();
}

void FSALexiconBase::loadBinary(ByteReader& in) {
  auto store = std::make_shared<FSAMultiStore>();
  store->load(in);
  if (in.ok()) store_ = std::move(store);
}

void FSALexiconBase::loadBinary(std::istream& in) {
  metagger::LoadFromStream(in, [this](ByteReader& reader) { loadBinary(reader); });
}

void FSALexiconBase::loadBinary(const std::string& fileName) {
  auto store = std::make_shared<FSAMultiStore>();
  store->load(fileName);
  store_ = std::move(store);
}

}  // namespace zuv::fsa
