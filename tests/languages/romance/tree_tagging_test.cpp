// The tagging that reads a word in parts divided by apostrophes, and then its window.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "frontend/pipeline/front_end.h"
#include "languages/common/tree_tagging.h"
#include "support/folders.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::test {
namespace {

class PartTagger final : public CLanguageDependent {
 public:
  using CLanguageDependent::CLanguageDependent;
  _eTypeResult PoSTag() override { return TagPartsThenLookupTags(utterance(), data()); }
};

// Each word's part-of-speech tag and lookup tag, in hexadecimal.
std::string TagsOf(std::string_view tree, std::string_view text) {
  const std::string folder = SourcePath("data/es_ES");
  voicekit::LanguageSources sources = voicekit::LoadLanguageSources(folder);
  sources["tree.txt"] = tree;
  sources["patterns.txt"] =
      "section words\nw:(LATIN \"'\" LATIN \"'\" LATIN | LATIN \"'\" LATIN | LATIN \"'\") -> "
      "join(w)\n"
      "include common/basic_patterns.txt";
  FrontEnd frontEnd(Only<PartTagger>, kLanguageEsEs, voicekit::CompileLanguage(sources, folder));
  ILanguage& language = frontEnd.language();
  language.InputText(text);
  language.SentenceBreak();
  const _eTypeResult result = language.Process();
  std::string printed = result ? fmt::format("error {}", static_cast<uint32_t>(result)) : "";
  for (const CWord& word : language.GetUtterance().words()) {
    printed += fmt::format("{}{}/{:x}/{:x}", printed.empty() ? "" : " ", word.text(), word.posTag,
                           word.lookupTag);
  }
  frontEnd.labels().Finalize();
  language.CleanText();
  return printed;
}

TEST(TreeTagging, PartsThenWindow) {
  constexpr std::string_view kTree =
      "0=PoS 3=l' -> 3\n"
      "0=PoS 3=homme -> 5\n"
      "0=PoS 3=il -> 7\n"
      // The stripped word, the tag of the word before, and an ending.
      "0=GPoS 3=homme 6=7 -> 9\n"
      "0=GPoS 8=ent -> 4\n";
  EXPECT_EQ(TagsOf(kTree, "il l'homme"), "il/7/1 l'homme/35/9");
  EXPECT_EQ(TagsOf(kTree, "l'homme"), "l'homme/35/1");
  EXPECT_EQ(TagsOf(kTree, "parlent"), "parlent/2/4");
  // With more apostrophes the last two parts remain; a final apostrophe divides nothing.
  EXPECT_EQ(TagsOf(kTree, "l'l'homme l'"), "l'l'homme/35/1 l'/3/1");
  EXPECT_EQ(TagsOf("0=GPoS 1=99 -> 1", "a b'c"), "a/2/1 b'c/22/1");
  // A leaf of the wrong size stops the step, and the word's tag has been cleared for its parts.
  EXPECT_EQ(TagsOf("0=PoS 3=a -> 1.0", "a"), "error 14008 a/0/1");
}

}  // namespace
}  // namespace zuv::test
