// Tables of cases for a front end:
//
//     ExpectRows(english, Stage::Phones, {
//         {"an 's after a sibilant gets a vowel", "the horse's", "dh ax | hh ao r s | ih z"},
//     });
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "frontend/pipeline/front_end.h"

namespace zuv::test {

struct Row {
  std::string_view claim;
  std::string text;
  std::string expected;
};

inline void ExpectRows(ILanguage& language, Stage stage, std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    EXPECT_EQ(PrintText(language, stage, row.text), row.expected) << row.claim << ": " << row.text;
  }
}

inline void ExpectRows(FrontEnd& frontEnd, Stage stage, std::initializer_list<Row> rows) {
  ExpectRows(frontEnd.language(), stage, rows);
}

}  // namespace zuv::test
