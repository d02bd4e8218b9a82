// Joins the sources in data/en_US, the converted dictionary and the tags of the part-of-speech
// lexicon into STEM.lng, with STEM.copyright.
#include <cstdio>
#include <exception>

#include "frontend/data/sections.h"
#include "utilities/files.h"
#include "voicekit/common/files.h"
#include "voicekit/common/program.h"
#include "voicekit/demo/english_dictionary.h"
#include "voicekit/demo/english_tags.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::voicekit {
namespace {

using Tag = _eTypeLanguageData;

// Goes directly before the text of the dictionary package's notice, hence the blank line at its
// end.
constexpr char kNotice[] =
    "The lexicon, letter names and letter-to-sound rules in the .lng file of this name are a\n"
    "converted and MODIFIED form of the Debian package festlex-cmu, Copyright 1996-1998 Centre "
    "for\n"
    "Speech Technology Research, University of Edinburgh, based on CMUDICT 0.4. Words were added\n"
    "and readings changed. The notice of that package follows.\n\n";

// The leading line break parts it from the notice that it follows.
constexpr char kTagNotice[] =
    "\nThe rules of the tagger for the words that data/en_US does not name are a converted and\n"
    "MODIFIED form of the lexicon of the Debian package festlex-poslex: each word keeps only its\n"
    "likeliest tag. The notice of that package follows.\n\n";

// Compiles the folder's own sources first, then puts the converted dictionary, letter names and
// letter-to-sound rules in place of, or beside, the sections that this gave.
Bytes BuildLanguage(const std::string& folder, const std::string& dictionaryFolder,
                    const std::string& tagLexicon) {
  const auto load = [&](const char* name) { return LoadText(JoinPath(dictionaryFolder, name)); };
  LanguageSources sources = LoadLanguageSources(folder);
  // The new rules must be in tree.txt before CompileSections reads it. The converter sees the text
  // as it was before the addition, so only words named there count as taken.
  sources.at("tree.txt") +=
      ConvertTagLexicon(LoadText(tagLexicon), sources.at("tree.txt"), sources.at("tags.txt"));
  Sections sections = CompileSections(sources, folder);
  // Overwrites a section already stored under the tag, so it has to run after CompileSections.
  const auto set = [&](Tag tag, Bytes bytes) {
    sections[static_cast<uint32_t>(tag)] = std::move(bytes);
  };

  // One symbol table serves the dictionary, its additions, lexicon.txt and spelling.txt, so their
  // phoneme ids agree.
  const Symbols symbols(sources.at("phones.txt"), sources.at("tags.txt"));
  std::vector<LexiconEntry> entries = ConvertDictionary(load("cmudict-0.4.out"), symbols);
  Correct(entries, ConvertAdditions(load("cmulex.scm"), symbols));
  // Each correction outranks what came before: a word found in all three sources keeps only its
  // readings from lexicon.txt.
  Correct(entries, symbols.ReadLexicon(sources.at("lexicon.txt")));

  auto spelling = symbols.ReadSounds(sources.at("spelling.txt"));
  // Merging leaves existing keys alone, so a reading in spelling.txt wins over a letter's name.
  // The names must be taken here, before the entries are moved into the lexicon.
  spelling.merge(LetterNames(entries));
  set(Tag::CharacterReading, WriteCharacterReading(spelling));
  set(Tag::Lexicon3, WriteLexicon(std::move(entries)));
  set(CartTag(0, CCART::Kind::FG2P),
      WriteLetterTrees(ConvertLetterRules(load("cmu_lts_rules.scm"))));
  return WriteLanguageFile(sections);
}

}  // namespace
}  // namespace zuv::voicekit

int main(int argc, char** argv) {
  using namespace zuv::voicekit;
  const ProgramUsage usage{
      6, "SOURCES DICTIONARY_FOLDER DICTIONARY_COPYRIGHT TAG_LEXICON TAG_LEXICON_COPYRIGHT STEM",
      "Reads the language sources in SOURCES (data/en_US), the pronouncing dictionary in\n"
      "DICTIONARY_FOLDER, the part-of-speech lexicon TAG_LEXICON and their licence notices, and\n"
      "writes STEM.lng and STEM.copyright.\n"};
  if (const auto code = CheckArguments(argc, argv, usage)) return *code;
  try {
    const std::string stem = argv[6];
    SaveText(stem + ".copyright", kNotice + LoadText(argv[3]) + kTagNotice + LoadText(argv[5]));
    SaveBytes(stem + ".lng", BuildLanguage(argv[1], argv[2], argv[4]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
}
