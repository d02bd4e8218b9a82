// The analysis calls of the engine for Turkish, Indonesian and Malay, over their toy data.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

TEST(MalayTurkishIndonesianEngine, Turkish) {
  LocaleEngine turkish("tr_TR", kLanguageTrTr, false);
  ASSERT_EQ(turkish.started(), kResultOk);
  EXPECT_EQ(turkish.Ask(ENGINE_SentenceBreak, "Prof. Demir geldi. Ankara. Bir kitap?"),
            "Prof. Demir geldi.\nAnkara.\nBir kitap?\n");
  EXPECT_THAT(turkish.Ask(ENGINE_PoSTag, "Ali geldi ve Bir kitap"),
              HasSubstr("geldi/VERB ve/CONJ Bir/NUM kitap/NOUN"));
  EXPECT_THAT(turkish.Ask(ENGINE_G2P, "IŞIK gitti"), HasSubstr("I0 S I0 k _ g i0 t t i0"));
  EXPECT_THAT(turkish.Ask(ENGINE_PhraseBreak, "Ali geldi ve gitti"),
              HasSubstr("geldi/LongPause ve/NoPause"));
}

TEST(MalayTurkishIndonesianEngine, Indonesian) {
  LocaleEngine indonesian("id_ID", kLanguageIdId, false);
  ASSERT_EQ(indonesian.started(), kResultOk);
  EXPECT_EQ(indonesian.Ask(ENGINE_Normalize, "DPR minum"), "D P R minum ");
  EXPECT_THAT(indonesian.Ask(ENGINE_PoSTag, "dua di rumah dan"),
              HasSubstr("dua/CD di/IN rumah/NN dan/CC"));
  EXPECT_THAT(indonesian.Ask(ENGINE_G2P, "DPR email x"),
              HasSubstr("D AT0 _ P AT0 _ AT0 R _ IS1 M AS0 L _ AT0 K S"));
  EXPECT_THAT(indonesian.Ask(ENGINE_PhraseBreak, "Saya makan di rumah dan minum"),
              HasSubstr("makan/LongPause di/NoPause rumah/ShortPause dan/NoPause"));
}

TEST(MalayTurkishIndonesianEngine, Malay) {
  LocaleEngine malay("ms_MY", kLanguageMsMy, false);
  ASSERT_EQ(malay.started(), kResultOk);
  EXPECT_EQ(malay.Ask(ENGINE_SentenceBreak, "Pada 12/05/2020 ya? Tel: 03"),
            "Pada 12/05/2020 ya?\nTel: 03\n");
  EXPECT_EQ(malay.Ask(ENGINE_Normalize, "pada 12/05/2020. Tel: 03"),
            "pada satu dua kosong lima tahun dua kosong dua kosong  Tel kosong tiga ");
  EXPECT_THAT(malay.Ask(ENGINE_PoSTag, "Saya makan dua"), HasSubstr("Saya/PR makan/VB dua/CD"));
  EXPECT_THAT(malay.Ask(ENGINE_G2P, "saya KL email"),
              HasSubstr("s a1 y a0 _ k e1 e1 l _ iy1 m ey1 l"));
  EXPECT_THAT(malay.Ask(ENGINE_PhraseBreak, "Saya makan pada hari itu dan"),
              HasSubstr("makan/LongPause pada/NoPause"));
}

// Acronyms are spelled for as long as the automaton has a move. A leading "kq" or "d" and a
// final "q" or "lm" are accepted; q has no move forwards, and a final l or p, or a b before a
// final t, none backwards.
constexpr char kAcronymPieces[] = R"(
forward "k" -> => afterK
afterK "q" -> => accept
afterK [a-z] -> => reject
forward "d" -> => accept
forward [a-pr-z] -> => reject
backward "q" -> => accept
backward "t" -> => beforeT
beforeT [c-z] -> => reject
backward "m" -> => beforeM
beforeM "l" -> => accept
beforeM [a-z] -> => reject
backward [a-kmnoq-z] -> => reject
)";

TEST(MalayTurkishIndonesianEngine, MalaySpellsAcronymsPieceByPiece) {
  LocaleEngine malay("ms_MY", kLanguageMsMy, false, {{"pronounceability.txt", kAcronymPieces}});
  ASSERT_EQ(malay.started(), kResultOk);
  const std::pair<const char*, const char*> cases[] = {
      {"KQ", "k e1 k y u1 ."},  // a front accept of the whole piece spells it whole
      {"DQ", "d i1 ."},         // of less, its first letter; then q has no move
      {"BQ", "b i1 ."},         // a back accept of less judges b again, which is spelled
      {"LM", "e1 l e1 m ."},    // a back accept of the whole piece spells it whole
      {"BLM", ""},              // of less gives back one letter: "bl" has no move backwards
      {"ST", "e1 s t i1 ."},    // where neither end accepts, each letter is spelled alone
      {"BTS", ""},              // down from "bt", which has no move backwards
      {"DBP", "d i1 ."},        // what was spelled before the automaton stops stays
      {"QB", ""},
  };
  // A spelled word ends with a syllable without phonemes.
  for (const auto& [word, phones] : cases) {
    EXPECT_EQ(malay.Ask(ENGINE_G2P, word), phones) << word;
  }
}

}  // namespace
}  // namespace zuv::test
