/*
 * Tests the lexicon from text to lookup, with the two codings it relies on: lemmas written as
 * edits of their word, and escapes for special characters. FromText reads a lexicon from a string,
 * and Readings flattens a lookup into one line of lemma/tag pairs for comparison.
 */
#include "tagger/dictionary.h"

#include <gmock/gmock.h>

#include <sstream>

#include "support/folders.h"
#include "tagger/fsa/lemma_code.h"
#include "tagger/fsa/quoter.h"
#include "tagger/messages.h"

namespace zuv::metagger {
namespace {

Dictionary FromText(const std::string& text) {
  Dictionary dictionary;
  std::istringstream in(text);
  dictionary.readDictionary(in);
  return dictionary;
}

std::string Readings(const Dictionary& dictionary, std::string_view word) {
  std::string text;
  for (const auto& [lemma, tag] : dictionary.lookUp(word).readings) text += lemma + '/' + tag + ';';
  return text;
}

TEST(LemmaCode, EncodesAndDecodes) {
  // The first letter of a code counts what to cut from the front and the second what to cut from
  // the end, with A for 0; the rest is appended. For mice, AD leaves m, and ouse makes mouse.
  // Cutting 190 letters gives 65 + 190 = FF, the last byte value, so 191 must throw.
  const std::array<std::string, 3> cases[] = {
      {"dogs", "dog", "AB"},       {"went", "go", "AEgo"},
      {"mice", "mouse", "ADouse"}, {"unhappy", "happy", "CA"},
      {"abc", "", "AD"},           {"", "x", "AAx"},
      {"abab", "ab", "AC"},        {std::string(190, 'x'), "y", "A\xFFy"},
  };
  for (const auto& [word, lemma, code] : cases) {
    EXPECT_EQ(KLEndEncode(word, lemma), code);
    EXPECT_EQ(KLEndDecode(word, code), lemma);
  }
  // B cuts the a. Z would cut 25 letters where two are left, and here cuts none.
  EXPECT_EQ(KLEndDecode("abc", "BZs"), "bcs");
  EXPECT_THROW(KLEndEncode(std::string(191, 'x'), "y"), std::out_of_range);
  // Too short, a cut of four letters from three, and a count below A.
  for (const char* code : {"A", "EA", "!A"}) {
    EXPECT_THROW(KLEndDecode("abc", code), std::out_of_range) << code;
  }
}

TEST(Quoter, OnlyTheSpaceDoesNotComeBack) {
  const MeTaggerQuoter quoter("|");
  // A space becomes a bare underscore, while a real underscore is escaped; both read back as
  // underscores.
  EXPECT_EQ(quoter.escape("a\t\n\r*\\_| ü"), R"(a\t\n\r\*\\\_\|_ü)");
  EXPECT_EQ(quoter.unescape(R"(a\t\n\r\*\\\_\|_ü)"), "a\t\n\r*\\_|_ü");
}

TEST(Dictionary, LooksUpWhatTheTextSaysAlsoAfterSaving) {
  const test::TempFolder folder;
  // Where tabs part three fields, a lemma may hold a space, as in go away; with one tab, spaces
  // part the rest. Fields after the tag are ignored.
  FromText(
      "# a comment\n\n\tskipped\n"
      "Paris\tParis\tNP\nparis\t\tpari\tNC\t\n"
      "went\tgo away\tV\textra\n"
      "dogs\tdog\tV # white space\ndogs\tdog\tN\r\n"
      "spaced\tspace V extra\n"
      "a\\_b\ta_b\tX")
      .save(folder.path("lexicon"));
  Dictionary dictionary;
  dictionary.load(folder.path("lexicon"));

  // A capitalised word also gets the readings of its lower-case form. The wildcard byte FE and a
  // tab must not match inside stored entries.
  const std::pair<const char*, const char*> cases[] = {
      {"Paris", "Paris/NP;pari/NC;"},
      {"PARIS", "pari/NC;"},
      {"paris", "pari/NC;"},
      {"went", "go away/V;"},
      {"dogs", "dog/N;dog/V;"},
      {"spaced", "space/V;"},
      {"a_b", "a_b/X;"},
      {"Dog", "Dog/unknown;"},
      {"d\xFEgs", "d\xFEgs/unknown;"},
      {"dogs\tAB", "dogs\tAB/unknown;"},
  };
  for (const auto& [word, readings] : cases) EXPECT_EQ(Readings(dictionary, word), readings);
  EXPECT_EQ(Readings(Dictionary(), "dogs"), "dogs/unknown;");
}

TEST(Dictionary, BadLineThrowsAndKeepsTheLexicon) {
  Dictionary dictionary = FromText(std::string(188, 'x') + "\ty\tN");
  // Cutting 189 letters would need the byte FE, the automata's wildcard, so 188 is the most that a
  // lexicon line can use.
  const std::pair<std::string, const char*> cases[] = {
      {"dog\t# alone", "at least two fields expected in lexicon, was: `dog\t`"},
      {"a\\x\tb", "Wrong escape sequence: a\\x"},
      {"a\tb\\", "Wrong escape sequence: b\\"},
      {std::string(189, 'x') + "\ty", "lemma too unlike"},
      {std::string(191, 'x') + "y\ty", "lemma too unlike"},
  };
  for (const auto& [line, message] : cases) {
    std::istringstream in(line);
    EXPECT_THAT([&] { dictionary.readDictionary(in); },
                testing::ThrowsMessage<MeTaggerException>(testing::StartsWith(message)));
  }
  // The first lexicon has outlived every failed read.
  EXPECT_EQ(Readings(dictionary, std::string(188, 'x')), "y/N;");
}

}  // namespace
}  // namespace zuv::metagger
