/*
 * Turns the text files of a language into tagged binary sections. The name of a file selects a row
 * of kKinds, and Compiler::Add either compiles the file at once or keeps it until Finish, when
 * several files make one section. phones.txt and tags.txt must be read before the rest, because
 * the Symbols made from them serve the other compilers and supply the first sections.
 * CompileSections is the common path of the whole file and the partial files.
 */
#include "voicekit/language/language_compiler.h"

#include <optional>
#include <stdexcept>

#include "frontend/data/sections.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/numbers.h"
#include "voicekit/common/files.h"
#include "voicekit/language/compact_lexicon.h"
#include "voicekit/language/context_rules.h"
#include "voicekit/language/crf_writer.h"
#include "voicekit/language/jamo_rules.h"
#include "voicekit/language/kana_dictionary.h"
#include "voicekit/language/letter_trees.h"
#include "voicekit/language/prosody_trees.h"
#include "voicekit/language/sources.h"
#include "voicekit/language/tagger_model.h"
#include "voicekit/language/tree_writer.h"
#include "voicekit/text/compilers.h"

namespace zuv::voicekit {
namespace {

using Tag = _eTypeLanguageData;
using enum CCART::Kind;

// Made for one compile call and not kept, since it refers to the caller's Symbols.
struct Source {
  SourceText file;
  bool exact;  // words keep their case
  const Symbols& symbols;
};

// These adapters give the compilers one signature, so that kKinds can hold them as plain function
// pointers. The IPA and X-SAMPA sets share this one and differ only in their section tag.
Bytes Alphabet(const Source& s) { return WriteXsampaSet(s.symbols.ReadSounds(s.file.text)); }
Bytes Spelling(const Source& s) { return WriteCharacterReading(s.symbols.ReadSounds(s.file.text)); }
Bytes Lexicon(const Source& s) { return WriteLexicon(s.symbols.ReadLexicon(s.file.text), s.exact); }
Bytes Letters(const Source& s) { return WriteLetterTrees(ReadLetterSounds(s.file.text)); }
Bytes Tree(const Source& s) { return CompileDecisionTree(s.file.text); }
Bytes CharacterTree(const Source& s) { return CompileCharacterTree(s.file.text); }
Bytes Crf(const Source& s) { return CompilePhraseBreakCrf(s.file.text, s.symbols); }
Bytes JamoRules(const Source& s) { return CompileJamoRules(s.file.text, s.symbols); }
Bytes KanaDictionary(const Source& s) { return CompileKanaDictionary(s.file.text); }
Bytes AsItIs(const Source& s) { return Bytes(s.file.text.begin(), s.file.text.end()); }
Bytes ProsodyTrees(const Source& s) { return CompileProsodyTrees(s.file.text); }

Bytes CompactLexicon(const Source& s) {
  return WriteCompactLexicon(s.symbols.ReadLexicon(s.file.text), s.exact);
}

// The model is a template argument because a plain function pointer can't carry it; each model
// gives a function of its own for the table.
template <ContextModel kModel>
Bytes ContextRules(const Source& s) {
  return CompileContextRules(s.file.text, kModel);
}

template <AutomatonKind kKind>
Bytes Automaton(const Source& s) {
  return CompileAutomaton(s.file, kKind);
}

// A line is a tag and then its words. The tag of the first line is also the default for the
// section, or 1 if there are no lines.
Bytes WordTags(const Source& s) {
  std::optional<uint8_t> defaultTag;
  std::map<std::string, uint8_t> tags;
  for (std::string_view line : SourceLines(s.file.text)) {
    const uint8_t tag = s.symbols.Tag(TakeField(line, ' '));
    if (!defaultTag) defaultTag = tag;
    // emplace keeps the first tag of a word. After "NN run" and "VB run go", run is still NN and
    // go is VB.
    for (const std::string_view word : SplitWords(line)) tags.emplace(word, tag);
  }
  return WriteWordTags(tags, defaultTag.value_or(1), s.exact);
}

// One row for each file stem. A numbered file may use 0 up to numbers - 1, and a row without a
// compile function is handled by name or by its taggerSource in Compiler::Add.
struct Kind {
  std::string_view stem;
  Tag tag;  // of number 0
  size_t numbers;
  Bytes (*compile)(const Source&);  // null: the file does not make one section by itself
  std::string TaggerSources::*taggerSource = nullptr;
};

constexpr size_t kMostWordLists = 256;

// Some rows share a tag, such as additional, kana_dictionary, prosody_trees and the tagger files,
// so a language can have only one of these kinds; Compiler::Set refuses the second. The rows for
// phones and tags let those names parse, but Add makes nothing from them, because their sections
// come from Symbols.
constexpr Kind kKinds[] = {
    {"phones", Tag::PhonemeSet, 1, nullptr},
    {"tags", Tag::PoSTagSet, 1, nullptr},
    {"patterns", Tag::TokenPatterns, 1, nullptr},
    {"list", Tag::WordLexicon, kMostWordLists, nullptr},
    {"ipa", Tag::IPASet, 1, Alphabet},
    {"xsampa", Tag::XSAMPASet, 1, Alphabet},
    {"rewriter", Tag::SentenceRewriter, 1, Automaton<AutomatonKind::Rewriter>},
    {"automaton", Tag::Automata, kFamilySize, Automaton<AutomatonKind::Rewriter>},
    {"word_tags", Tag::PoSDictionaries, 2, WordTags},
    {"spelling", Tag::CharacterReading, 1, Spelling},
    {"pronounceability", Tag::Pronounceability, 1, Automaton<AutomatonKind::Pronounceability>},
    {"origin_lexicon", Tag::OriginLexicons, kFamilySize, Lexicon},
    {"word_lexicon", Tag::WordLexicons, kFamilySize, Lexicon},
    {"lexicon", Tag::Lexicon3, 1, Lexicon},
    {"compact_origin_lexicon", Tag::CompactOriginLexicons, kFamilySize, CompactLexicon},
    {"compact_word_lexicon", Tag::CompactWordLexicons, kFamilySize, CompactLexicon},
    {"compact_lexicon", Tag::CompactLexicon3, 1, CompactLexicon},
    {"letters", CartTag(0, FG2P), kFamilySize, Letters},
    {"letter_rules", CartTag(0, G2P), kFamilySize, ContextRules<ContextModel::Letters>},
    {"cased_letter_rules", CartTag(0, G2P_A), kFamilySize,
     ContextRules<ContextModel::ExactLetters>},
    {"syllable_rules", CartTag(0, G2P_A), kFamilySize, ContextRules<ContextModel::Syllables>},
    {"phrase_crf", Tag::PhraseBreakCrf, 1, Crf},
    {"jamo_rules", Tag::G2PRules, 1, JamoRules},
    {"tree", Tag::DecisionTrees, kFamilySize, Tree},
    {"character_tree", Tag::CharacterTrees, kFamilySize, CharacterTree},
    {"notation_tree", Tag::NotationTrees, kFamilySize, CharacterTree},
    {"second_notation_tree", Tag::SecondNotationTree, 1, CharacterTree},
    {"level_tree", Tag::NotationLevelTrees, kFamilySize, CharacterTree},
    {"rewrite_tree", Tag::TokenRewriteTrees, kFamilySize, CharacterTree},
    {"word_notation_tree", Tag::WordNotationTrees, kFamilySize, CharacterTree},
    {"additional", Tag::AdditionalBinary, 1, AsItIs},
    {"kana_dictionary", Tag::AdditionalBinary, 1, KanaDictionary},
    {"prosody_trees", Tag::AdditionalBinary, 1, ProsodyTrees},
    {"tagger_corpus", Tag::AdditionalBinary, 1, nullptr, &TaggerSources::corpus},
    {"tagger_lexicon", Tag::AdditionalBinary, 1, nullptr, &TaggerSources::lexicon},
    {"tagger_open_classes", Tag::AdditionalBinary, 1, nullptr, &TaggerSources::openClasses},
    {"tagger_word_classes", Tag::AdditionalBinary, 1, nullptr, &TaggerSources::wordClasses},
};

struct FileName {
  const Kind* kind = nullptr;
  size_t number = 0;
  bool exact = false;
};

// The tags of letter-to-sound sections are built from number and kind together, so they go through
// CartTag. For the others the number is added to the base: word_tags.1 gives PoSDictionaries + 1.
Tag SectionTag(const FileName& name) {
  const auto cart = CartSectionOf(name.kind->tag);
  return cart ? CartTag(name.number, cart->kind) : name.kind->tag + name.number;
}

// stem[.number][.exact].txt
std::optional<FileName> ParseFileName(std::string_view name) {
  // TakeField cuts the name from the left. "list.2.exact.txt" gives the stem list, then the number
  // 2, and leaves "exact.txt"; "phones.txt" leaves "txt" and keeps number 0.
  FileName parsed;
  const std::string_view stem = TakeField(name, '.');
  for (const Kind& kind : kKinds) {
    if (kind.stem == stem) parsed.kind = &kind;
  }
  if (LeadingDigits(name).size != 0) parsed.number = LeadingDigits(TakeField(name, '.')).value;
  parsed.exact = name == "exact.txt";
  // No result means that the name is not a source: LoadLanguageSources skips such a file, while
  // Compiler::Add throws. word_tags.2.txt is one of them, as that stem has only the numbers 0 and
  // 1.
  if (!parsed.kind || parsed.number >= parsed.kind->numbers) return std::nullopt;
  return parsed.exact || name == "txt" ? std::optional(parsed) : std::nullopt;
}

// Starts from the sections of Symbols and gathers the others. Add may be called in any order of
// files, and Finish comes once, at the end. The Symbols must outlive it.
class Compiler {
 public:
  explicit Compiler(const Symbols& symbols) : symbols_(symbols), sections_(symbols.sections()) {}

  void Add(std::string_view fileName, const SourceText& file) {
    const std::optional<FileName> name = ParseFileName(fileName);
    if (!name) throw std::runtime_error("no section is made from a file of this name");
    const Kind& kind = *name->kind;
    if (kind.compile) {
      Set(SectionTag(*name), kind.compile({file, name->exact, symbols_}));
    } else if (kind.tag == Tag::TokenPatterns) {
      // One patterns file makes two sections, the patterns and the automaton that belongs to them.
      CompiledPatterns compiled = CompileTokenPatterns(file);
      Set(Tag::TokenPatterns, std::move(compiled.patterns));
      Set(Tag::TokenAutomaton, std::move(compiled.automaton));
    } else if (kind.tag == Tag::WordLexicon) {
      // The section holds all the lists together, so they wait for Finish. A gap in the numbers
      // becomes an empty list: with list.2.txt alone, lists 0 and 1 are empty and list 2 keeps its
      // index.
      lists_.resize(std::max(lists_.size(), name->number + 1));
      lists_[name->number] = ReadWordValues(file.text, name->exact);
    } else if (kind.taggerSource) {
      // Each tagger file fills one member of the same TaggerSources; training has to wait until
      // the last of them is added.
      if (!tagger_) tagger_.emplace();
      (*tagger_).*kind.taggerSource = file.text;
    }
  }

  // Moves the sections out, so the compiler is spent afterwards.
  Sections Finish() {
    if (!lists_.empty()) Set(Tag::WordLexicon, WriteWordLists(lists_));
    if (tagger_) Set(Tag::AdditionalBinary, TrainTagger(*tagger_));
    return std::move(sections_);
  }

 private:
  // A tag is set once. A second payload for it throws instead of replacing the first, so the
  // result never depends on which file came last.
  void Set(Tag tag, Bytes payload) {
    if (!sections_.emplace(static_cast<uint32_t>(tag), std::move(payload)).second) {
      throw std::runtime_error("another file makes the same section");
    }
  }

  const Symbols& symbols_;
  Sections sections_;
  std::vector<WordValues> lists_;
  std::optional<TaggerSources> tagger_;
};

// The reference points into `sources`, which must stay alive while it is used.
const std::string& Required(const LanguageSources& sources, const std::string& name) {
  const auto found = sources.find(name);
  if (found == sources.end()) throw std::runtime_error(name + " is missing");
  return found->second;
}

}  // namespace

// Files with other names are left out without an error, so notes may lie in the same folder.
LanguageSources LoadLanguageSources(const std::string& folder) {
  LanguageSources sources;
  for (const std::string& name : ListFolder(folder)) {
    if (ParseFileName(name)) sources[name] = LoadText(JoinPath(folder, name));
  }
  return sources;
}

Sections CompileSections(const LanguageSources& sources, const std::string& folder) {
  const Symbols symbols(Required(sources, "phones.txt"), Required(sources, "tags.txt"));
  Compiler compiler(symbols);
  for (const auto& [name, text] : sources) {
    try {
      compiler.Add(name, {text, folder.empty() ? name : JoinPath(folder, name)});
    } catch (const std::runtime_error& error) {
      // The file's name is put before the message unless the message has it already, which avoids
      // naming it twice.
      if (Contains(error.what(), name)) throw;
      throw std::runtime_error(name + ": " + error.what());
    }
  }
  return compiler.Finish();
}

Bytes CompileLanguage(const LanguageSources& sources, const std::string& folder) {
  return WriteLanguageFile(CompileSections(sources, folder));
}

std::map<uint32_t, Bytes> CompilePartialFiles(const LanguageSources& sources,
                                              const std::string& folder) {
  LanguageSources symbolsAlone;
  for (const std::string name : {"phones.txt", "tags.txt"})
    symbolsAlone[name] = Required(sources, name);
  // The symbols are compiled alone first, just to learn which tags they make. Those tags are then
  // left out of the full result, and each section that remains gets a file of its own.
  const Sections fromSymbols = CompileSections(symbolsAlone, folder);
  std::map<uint32_t, Bytes> files;
  for (const auto& [tag, payload] : CompileSections(sources, folder)) {
    if (!fromSymbols.contains(tag)) files[tag] = WriteLanguageFile({{tag, payload}});
  }
  return files;
}

}  // namespace zuv::voicekit
