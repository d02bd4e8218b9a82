/*
 * Builds the tiny English language that the English tests run on. Write gathers the text sources
 * by file name, adds the optional ones that the fields of TinyEnglish ask for, and has
 * CompileLanguage turn them into the bytes of a data file. Phones generates the phoneme table from
 * the two name lists. The tests rely on exact entries, so a changed word or tag here changes their
 * expected results.
 */
#include "languages/english/tiny_english.h"

#include "languages/english/symbols.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::test {
namespace {

using namespace english;
using namespace voicekit;

using Named = std::pair<const char*, PhonemeId>;

constexpr Named kVowels[] = {{"aa", PHONEME_aa}, {"iy", PHONEME_iy}, {"uw", PHONEME_uw},
                             {"ax", PHONEME_ax}, {"ah", PHONEME_ah}, {"ao", PHONEME_ao},
                             {"eh", PHONEME_eh}, {"ae", PHONEME_ae}, {"uh", PHONEME_uh},
                             {"ih", PHONEME_ih}, {"er", PHONEME_er}, {"ey", PHONEME_ey}};

constexpr Named kConsonants[] = {
    {"b", PHONEME_b}, {"d", PHONEME_d}, {"f", PHONEME_f},  {"hh", PHONEME_hh}, {"s", PHONEME_s},
    {"t", PHONEME_t}, {"v", PHONEME_v}, {"z", PHONEME_z},  {"sh", PHONEME_sh}, {"zh", PHONEME_zh},
    {"k", PHONEME_k}, {"l", PHONEME_l}, {"n", PHONEME_n},  {"p", PHONEME_p},   {"r", PHONEME_r},
    {"w", PHONEME_w}, {"y", PHONEME_y}, {"dh", PHONEME_dh}};

// The trees name a tag by its place after the leading number, counted from 0: DT is 2, NN is 10
// and VBD is 26. A tag added in the middle would shift the numbers in the trees of the tests.
constexpr char kTags[] = R"(16 CC CD DT EX FW IN JJ JJR JJS MD NN NNP NNPS NNS PDT POS PRP PRP$
    RB RBR RBS RP SYM TO UH VB VBD VBG VBN VBP VBZ WDT WP WP$ WRB)";

// An entry with a tag, read/VBD, is for words tagged that way; the plain one serves the others.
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

// Joins an apostrophe to the letters behind it, so "it's" becomes "it" and "'s" and the clitic can
// be read on its own.
constexpr char kPatterns[] = R"(
section words
"'" w:LATIN -> join("'" w)
include common/basic_patterns.txt
)";

// A vowel gets three lines, one for each stress, with 0x100 added to the id per step: aa1 is
// PHONEME_aa + 0x100 and aa2 is PHONEME_aa + 0x200. All three share the plain name, and only the
// second name has the digit. A consonant has one line and no stress.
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

}  // namespace

Bytes TinyEnglish::Write() const {
  LanguageSources sources = {
      {"phones.txt", Phones()},
      {"tags.txt", kTags},
      {"lexicon.txt", kLexicon},
      {"spelling.txt", "A ey1\n T t iy1\n & ae n d"},
      {"list.1.txt", "a ey1"},      // at the start of a sentence
      {"list.2.txt", "dr\n café"},  // abbreviations
      {"list.3.exact.txt", "No"},
      {"list.4.txt", "to t uw1\n car k aa1"},  // at its end
      {"additional.txt", std::string(phrasingModel)},
  };
  // Optional sources are left out altogether when empty, because a missing file and an empty one
  // need not mean the same to the compiler.
  if (patterns) sources["patterns.txt"] = kPatterns;
  if (!wordTrees.empty()) sources["tree.0.txt"] = wordTrees;
  if (!multiWordTree.empty()) sources["tree.2.txt"] = multiWordTree;
  if (!letterRules.empty()) sources["letter_rules.0.txt"] = letterRules;
  if (!pronounceability.empty()) sources["pronounceability.txt"] = pronounceability;
  // Greek uses lexicon 9 with letter rules 1, Cyrillic lexicon 8 with letter rules 2. The rules
  // cover just the letters of the made-up words in the tests.
  if (foreignScripts) {
    sources["origin_lexicon.9.txt"] = "πας p aa1 s";
    sources["origin_lexicon.8.txt"] = "да d aa1";
    sources["letter_rules.1.txt"] = "π -> p\n α -> aa2";
    sources["letter_rules.2.txt"] = "н -> n\n у -> uw1\n а -> aa2";
  }
  return CompileLanguage(sources);
}

}  // namespace zuv::test
