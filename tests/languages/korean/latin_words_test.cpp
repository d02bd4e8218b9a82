#include "languages/korean/latin_words.h"
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(KoreanLatinWords, AreWrittenInHangul) {
  FrontEnd korean = Locale("ko_KR");
  ExpectRows(korean, Stage::Words,
             {
                 {"a whole word from the word list", "pop", "팝"},
                 {"the word list before spelling", "CD", "시디"},
                 {"a word without a vowel letter is spelled", "TV", "티브이"},
                 {"a piece from the piece list", "sky", "스카이"},
                 {"letter sounds written as jamo", "pas", "파스"},
                 {"inside Korean text", "나는 TV 봐", "나는 티브이 봐"},
                 {"a possessive s is a word of its own", "TV's", "티브이 에스"},
                 {"a Latin word in a Korean sentence", "pop 음악", "팝 음악"},
             });
  ExpectRows(korean, Stage::Phones, {{"and said as Hangul", "pop", "p a B"}});
}

TEST(KoreanLatinWords, ComposeLetterCodes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1a4", "간"}, {"1a4a", "가나"}, {"1aS", "가트"}, {"L", "스"}, {"a", "아"}, {"1a4_", "가느"},
  };
  for (const auto& [codes, hangul] : cases) {
    EXPECT_EQ(korean::JasoCodesToHangul(codes), hangul) << codes;
  }
}

}  // namespace
}  // namespace zuv::test
