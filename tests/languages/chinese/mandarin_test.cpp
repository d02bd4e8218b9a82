#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Mandarin, Words) {
  FrontEnd mandarin = Locale("zh_CN");
  ExpectRows(mandarin, Stage::Words,
             {
                 {"the dictionary cuts a run", "我们是中国人。", "我们 是 中国人"},
                 {"a longer word wins", "北京大学的学生", "北京大学 的 学生"},
             });
}

TEST(Mandarin, Phones) {
  FrontEnd mandarin = Locale("zh_CN");
  ExpectRows(mandarin, Stage::Phones,
             {
                 {"readings", "我们是中国人。", "w o3 m en5 | sh i4 | zh ong1 g uo2 r en2"},
             });
}

}  // namespace
}  // namespace zuv::test
