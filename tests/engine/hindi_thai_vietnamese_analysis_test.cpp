// The analysis calls of the engine for Hindi, Thai and Vietnamese, over their toy data.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

TEST(HindiThaiVietnameseEngine, Hindi) {
  LocaleEngine hindi("hi_IN", kLanguageHiIn, false);
  ASSERT_EQ(hindi.started(), kResultOk);
  EXPECT_EQ(hindi.Ask(ENGINE_SentenceBreak, "हम घर के अंदर हैं। वह जाता है।"),
            "हम घर के अंदर हैं।\nवह जाता है।\n");
  EXPECT_THAT(hindi.Ask(ENGINE_PoSTag, "हम घर के अंदर हैं"),
              HasSubstr("hama/NN ghara/NN ke/PREP an:d:ara/NN hain:/VFM"));
  EXPECT_THAT(hindi.Ask(ENGINE_G2P, "कमल हिंदी"), HasSubstr("k a m a l"));
  EXPECT_THAT(hindi.Ask(ENGINE_PhraseBreak, "हम घर के अंदर हैं"), HasSubstr("ke/ShortPause"));
}

TEST(HindiThaiVietnameseEngine, Thai) {
  LocaleEngine thai("th_TH", kLanguageThTh, false);
  ASSERT_EQ(thai.started(), kResultOk);
  EXPECT_THAT(thai.Ask(ENGINE_Normalize, "สวัสดีครับ"), HasSubstr("สวัสดี ครับ"));
  EXPECT_THAT(thai.Ask(ENGINE_PoSTag, "ผมไปกินข้าว"), HasSubstr("ผม/PPRS ไป/V กิน/V ข้าว/NN"));
  EXPECT_THAT(thai.Ask(ENGINE_G2P, "สวัสดี"), HasSubstr("s a1 w a1 t d ic0"));
}

TEST(HindiThaiVietnameseEngine, Vietnamese) {
  LocaleEngine vietnamese("vi_VN", kLanguageViVn, false);
  ASSERT_EQ(vietnamese.started(), kResultOk);
  EXPECT_EQ(vietnamese.Ask(ENGINE_SentenceBreak, "Gặp Dr. Hà. Xin chào."),
            "Gặp Dr. Hà.\nXin chào.\n");
  EXPECT_THAT(vietnamese.Ask(ENGINE_Normalize, "Xin chào các bạn"), HasSubstr("xin_chào các_bạn"));
  EXPECT_THAT(vietnamese.Ask(ENGINE_G2P, "học sinh"), HasSubstr("h o6 k"));
  EXPECT_THAT(vietnamese.Ask(ENGINE_PhraseBreak, "Xin chào các bạn"),
              HasSubstr("xin_chào/ShortPause"));
}

}  // namespace
}  // namespace zuv::test
