/*
 * Checks the question-word patterns for French, Italian and Spanish, and the judgement on a full
 * stop inside an initialism. Each pattern row goes through Asks, which compiles the pattern afresh
 * and searches the whole text, so a question word in the middle counts too. The initialism cases
 * call their function directly.
 */
#include <gtest/gtest.h>

#include <regex>

#include "languages/common/romance_questions.h"

namespace zuv {
namespace {

// As the sentence break asks them: anywhere in the text, ignoring ASCII case.
bool Asks(const char* pattern, std::string_view text) {
  std::regex expression;
  // The locale must be set before assign, since imbue drops any pattern already compiled. Under
  // the classic locale icase folds ASCII letters only, so É and é stay different bytes and PERCHÉ
  // and Perché need a row each.
  expression.imbue(std::locale::classic());
  expression.assign(pattern, std::regex::icase | std::regex::nosubs | std::regex::ECMAScript);
  return std::regex_search(text.begin(), text.end(), expression);
}

TEST(RomanceQuestions, OpenWithAQuestionWord) {
  const struct {
    const char* pattern;
    std::string_view text;
    bool asks;
  } rows[] = {
      {kFrenchWhQuestion, "où tu vas ?", true},
      {kFrenchWhQuestion, "Et pour qui ?", true},
      {kFrenchWhQuestion, "Qu'est-ce que c'est ?", true},
      {kFrenchWhQuestion, "Tu viens ?", false},
      {kItalianWhQuestion, "PERCHÉ no?", true},
      {kItalianWhQuestion, "Perché no?", true},
      {kItalianWhQuestion, "Vieni?", false},
      {kSpanishWhQuestion, "¿Dónde estás?", true},
      {kSpanishWhQuestion, "Y tú, ¿qué haces?", true},
      {kSpanishWhQuestion, "¿Vienes?", false},
  };
  for (const auto& [pattern, text, asks] : rows) EXPECT_EQ(Asks(pattern, text), asks) << text;
}

TEST(RomanceQuestions, AFullStopInsideAnInitialismContinues) {
  EXPECT_EQ(JudgeInitialismStop("voir e.g"), FullStop::Continues);
  EXPECT_EQ(JudgeInitialismStop("voir é.t"), FullStop::Undecided);  // ASCII letters only
  EXPECT_EQ(JudgeInitialismStop("fin"), FullStop::Undecided);
  EXPECT_EQ(JudgeInitialismStop("a."), FullStop::Undecided);
}

}  // namespace
}  // namespace zuv
