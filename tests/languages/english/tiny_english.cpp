#include "languages/english/tiny_english.h"

#include "frontend/data/sections.h"
#include "languages/english/symbols.h"
#include "voicekit/language/letter_trees.h"
#include "voicekit/language/sources.h"
#include "voicekit/language/tree_writer.h"
#include "voicekit/text/compilers.h"

namespace zuv::test {
namespace {

using namespace english;
using namespace voicekit;

using Named = std::pair<const char*, PhonemeId>;

constexpr Named kVowels[] = {
    {"aa", PHONEME_aa}, {"iy", PHONEME_iy}, {"uw", PHONEME_uw}, {"ax", PHONEME_ax},
    {"ah", PHONEME_ah}, {"ao", PHONEME_ao}, {"eh", PHONEME_eh}, {"ae", PHONEME_ae},
    {"uh", PHONEME_uh}, {"ih", PHONEME_ih}, {"er", PHONEME_er}, {"ey", PHONEME_ey}};

constexpr Named kConsonants[] = {
    {"b", PHONEME_b}, {"d", PHONEME_d}, {"f", PHONEME_f},   {"hh", PHONEME_hh}, {"s", PHONEME_s},
    {"t", PHONEME_t}, {"v", PHONEME_v}, {"z", PHONEME_z},   {"sh", PHONEME_sh}, {"zh", PHONEME_zh},
    {"k", PHONEME_k}, {"l", PHONEME_l}, {"n", PHONEME_n},   {"p", PHONEME_p},   {"r", PHONEME_r},
    {"w", PHONEME_w}, {"y", PHONEME_y}, {"dh", PHONEME_dh}};

constexpr char kTags[] = R"(16 CC CD DT EX FW IN JJ JJR JJS MD NN NNP NNPS NNS PDT POS PRP PRP$
    RB RBR RBS RP SYM TO UH VB VBD VBG VBN VBP VBZ WDT WP WP$ WRB)";

constexpr char kLexicon[] = R"(
    a ax
    apple ae1 . p ax l
    bought b ao1 t
    car k aa1 r
    fish f ih1 sh
    horse hh ao1 r s
    it ih2 t
    last l ae1 s t
    new n uw1
    read r iy1 d
    read/VBD r eh1 d
    she sh iy1
    the dh ax
    to t ax
    week w iy1 k
)";

constexpr char kPatterns[] = R"(
section words
"'" w:LATIN -> join("'" w)
include common/basic_patterns.txt
)";

std::string Phones() {
  std::string lines;
  for (const auto& [name, id] : kVowels) {
    for (int stress = 0; stress <= 2; ++stress) {
      lines += std::to_string(id + stress * 0x100) + ' ' + name + ' ' + name +
               std::to_string(stress) + '\n';
    }
  }
  for (const auto& [name, id] : kConsonants) lines += std::to_string(id) + ' ' + name + '\n';
  return lines;
}

// Lists 1 and 4 are for the start and the end of a sentence, 2 and 3 hold abbreviations.
Bytes WordLists() {
  return WriteWordLists({{},
                         ReadWordValues("a ey1"),
                         ReadWordValues("dr\n café"),
                         ReadWordValues("No", true),
                         ReadWordValues("to t uw1\n car k aa1")});
}

}  // namespace

Bytes TinyEnglish::Write() const {
  using enum _eTypeLanguageData;
  const Symbols symbols(Phones(), kTags);
  Sections sections = symbols.sections();
  const auto add = [&](_eTypeLanguageData tag, Bytes payload) {
    sections[static_cast<uint32_t>(tag)] = std::move(payload);
  };

  add(Lexicon3, WriteLexicon(symbols.ReadLexicon(kLexicon)));
  add(WordLexicon, WordLists());
  add(CharacterReading, WriteCharacterReading(symbols.ReadSounds("A ey1\n T t iy1\n & ae n d")));
  add(AdditionalBinary, Bytes(phrasingModel.begin(), phrasingModel.end()));
  if (patterns) add(TokenPatterns, CompileTokenPatterns({kPatterns}).patterns);
  if (!wordTrees.empty()) add(DecisionTrees, CompileDecisionTree(wordTrees));
  if (!multiWordTree.empty()) add(DecisionTrees + 2, CompileDecisionTree(multiWordTree));
  if (foreignScripts) {
    add(OriginLexicons + 9, WriteLexicon(symbols.ReadLexicon("πας p aa1 s")));
    add(OriginLexicons + 8, WriteLexicon(symbols.ReadLexicon("да d aa1")));
    for (const size_t slotOneAndTwo : {3, 22}) add(Carts + slotOneAndTwo, WriteLetterTrees({}));
  }
  return WriteLanguageFile(sections);
}

}  // namespace zuv::test
