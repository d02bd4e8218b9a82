/*
 * Checks how ReadLatinText turns Latin text into phones, calling it directly with the Mandarin
 * language data instead of going through a pipeline stage. The first test goes through the sources
 * of a reading under three policies. The second replaces the pronounceability rules of the locale,
 * so that the point where a text is cut into a spelled and a read part is known.
 */
#include "languages/common/latin_words.h"

#include <gtest/gtest.h>

#include "frontend/pipeline/language.h"
#include "languages/locale_front_end.h"
#include "languages/registry.h"

namespace zuv::test {
namespace {

constexpr LatinWordPolicy kPlain{.tag = 21};
constexpr LatinWordPolicy kPossessive{.tag = 23, .readsPossessive = true};
constexpr LatinWordPolicy kToneless{.tag = 18, .dropsToneMarks = true};

TEST(LatinWords, TheReadingsOfTheFourMembers) {
  FrontEnd mandarin = Locale("zh_CN");
  const CLanguageData& data = mandarin.language().GetLanguageData();
  // The policy member is a reference, so it must bind to an object that outlives the table, as the
  // constants at namespace scope do.
  const struct {
    std::string_view name, text;
    G2PKind requested;
    const LatinWordPolicy& policy;
    std::string_view expected;
  } kCases[] = {
      {"the main lexicon first, even over spelling", "WiFi", G2PKind::Ordinary, kPlain,
       "w ay1 f ay1"},
      {"the Latin-word lexicon", "hello", G2PKind::Ordinary, kPlain, "hh ah0 l ow1"},
      {"no vowel: spelled", "TV", G2PKind::Ordinary, kPlain, "t iy1 v iy1"},
      {"asked to spell", "ok", G2PKind::Spelled, kPlain, "ow1 k ey1"},
      {"letter rules for the rest", "bad", G2PKind::Ordinary, kPlain, "b ae1 d"},
      {"a possessive", "Tom's", G2PKind::Ordinary, kPossessive, "t aa1 m s"},
      {"only where asked", "Tom's", G2PKind::Ordinary, kPlain, "t aa1 m s"},
      {"digits and colons left out", "hello", G2PKind::Ordinary, kToneless, "hh ah l ow"},
      {"nothing to read", "", G2PKind::Ordinary, kPlain, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReadLatinText(data, kLanguageZhCnClass, c.text, c.requested, c.policy), c.expected)
        << c.name;
  }
}

TEST(LatinWords, AreCutByTheAutomaton) {
  // Capitals at the front are spelled; backwards only small letters have a move.
  FrontEnd mandarin = Locale(
      "zh_CN", {},
      {{"pronounceability.txt",
        "forward [A-Z] -> => accept\nforward any -> => reject\nbackward [a-z] -> => reject\n"}});
  const CLanguageData& data = mandarin.language().GetLanguageData();
  // In Tbad the accepted capital T is spelled as t iy1, and the remaining bad gets b ae1 d, the
  // same phones the letter rules give it as a word of its own.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Tbad", "t iy1 b ae1 d"},
      {"Tbad%", "t iy1"},  // no move for %: the reading ends with what it has
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ReadLatinText(data, kLanguageZhCnClass, text, G2PKind::Ordinary, kPlain), expected)
        << text;
  }
}

}  // namespace
}  // namespace zuv::test
