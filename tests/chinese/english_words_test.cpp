/*
 * Turns English words into the syllable units of the Chinese voice and checks which source wins
 * for each word: a table, spelling, or the letter-to-sound model. `Read` builds a reader around
 * the fixture's model, which it reaches through a callback when the tables and spelling do not
 * serve. The other tests take the later stages alone, the rewriting of phone names and the model
 * with odd letters or cut data.
 */
#include "chinese/english_words.h"

#include <gmock/gmock.h>

#include "chinese/cart.h"
#include "voicekit/chinese/letter_to_sound_model.h"

namespace zuv::test {
namespace {

using chinese::CartModel;
using chinese::EnglishReader;

class EnglishWords : public testing::Test {
 protected:
  EnglishWords() {
    const Bytes bytes = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
    EXPECT_EQ(cart_.Load(bytes), 0);
  }

  std::string Read(std::string_view word) const {
    const EnglishReader reader({}, [&](std::string_view w) { return cart_.Process(w); });
    return reader.Read(word);
  }

  CartModel cart_;
};

TEST_F(EnglishWords, TakeTheTablesThenSpellingThenTheLetterToSoundModel) {
  const std::pair<const char*, const char*> cases[] = {
      {"TV", "t ii1 b ii1 "},  // the word table, whatever the case
      {"tv", "t ii1 b ii1 "},
      {"A", "ei1 "},         // before the acronyms
      {"ZOOM", "z uu1 m "},  // the last row
      {"ZIG", "z ii1 g "},   // the last row of the small table
      {"TIME", "tai4 muu3 "},
      {"IBM", "ai1 b ii1 ai2 m uu4 "},  // an acronym
      {"STRENGTHS", "ai2 s iz3 t ii1 aa1 r ii4 en1 j ii1 t ii1 ee1 q ai2 s iz3 "},
      {"ibm", "ii1 b m "},       // the acronyms are upper case: letter to sound
      {"glyph", "g l ii p h "},  // y is its only vowel
      {"zorblate", "z aa1 r b l ee1 t "},
      {"x", "ee1 k siz5 "},  // the word table
      {"Q", "k iu1 "},       // spelled
      {"", ""},
  };
  for (const auto& [word, units] : cases) EXPECT_EQ(Read(word), units) << word;
}

// Phones do not map one to one: s before a vowel stays s but at the end becomes siz5, "ih ng"
// merges into ig1, and dx gives nothing.
TEST_F(EnglishWords, RewritePhoneNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"k ae t s", "k ee1 t siz5 "}, {"s ih", "s ii1 "},          {"dx", ""}, {"el", "l "},
      {"th ih ng", "d ig1 "},        {"w aa t er", "ua1 t er1 "},
  };
  for (const auto& [phones, units] : cases) {
    EXPECT_EQ(chinese::RewriteEnglishPhones(phones), units) << phones;
  }
}

TEST_F(EnglishWords, DropUnknownLettersAndRefuseDamagedModels) {
  // The model reports dropped letters on standard output, so the capture must start before
  // `Process`.
  testing::internal::CaptureStdout();
  EXPECT_EQ(cart_.Process("a#$b"), "\tae b");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "drop [#] not recognized by our system leaving [a$b]\n"
            "drop [$] not recognized by our system leaving [ab]\n");
  EXPECT_EQ(cart_.Process("A"), "\tae");  // found in lower case
  EXPECT_EQ(cart_.Process("e"), "");      // silent

  const Bytes whole = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
  CartModel damaged;
  // The code tells how far loading came before the bytes ran out, so the cuts at 10, 40 and one
  // byte short differ.
  EXPECT_EQ(damaged.Load(ByteSpan(whole).first(10)), -4);
  EXPECT_EQ(damaged.Load(ByteSpan(whole).first(40)), -5);
  EXPECT_EQ(damaged.Load(ByteSpan(whole).first(whole.size() - 1)), -9);
  EXPECT_FALSE(damaged.loaded());
  EXPECT_EQ(damaged.Process("abc"), "");
}

}  // namespace
}  // namespace zuv::test
