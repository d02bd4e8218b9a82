#include "utilities/wildcard.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuv {
namespace {

std::vector<std::string> AllStrings(std::string_view alphabet, size_t longest) {
  std::vector<std::string> strings{""};
  for (size_t i = 0; strings[i].size() < longest; ++i) {
    for (const char c : alphabet) strings.push_back(strings[i] + c);
  }
  return strings;
}

TEST(Wildcard, AgreesWithTheCLibraryOnAllShortPatterns) {
  const auto texts = AllStrings("ab*", 4);
  for (const auto& pattern : AllStrings("ab*?", 5)) {
    for (const auto& text : texts) {
      ASSERT_EQ(WildcardMatch(text, pattern), fnmatch(pattern.c_str(), text.c_str(), 0) == 0)
          << '"' << pattern << "\" on \"" << text << '"';
    }
  }
}

TEST(Wildcard, ManyStarsDoNotExplode) {
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*a";
  EXPECT_FALSE(WildcardMatch(std::string(5000, 'a'), pattern + "b"));
}

}  // namespace
}  // namespace zuv
