// The converted dictionary, its rules and the word classes of data/en_US, through the real front
// end.

#include "frontend/pipeline/rows.h"
#include "languages/registry.h"
#include "support/folders.h"
#include "voicekit/common/files.h"

namespace zuv::test {
namespace {

// Checks short texts against the phones, syllables and word classes that the front end prints for
// them. The Stage passed to ExpectRows chooses which of these is compared, and each row holds a
// label, the input and the expected output. In that output a bar parts words and a dot parts
// syllables.
class EnglishSounds : public testing::Test {
 protected:
  FrontEnd english_{FindLanguageFactory, kLanguageEnUs,
                    voicekit::LoadBytes(VoiceRoot() + "/zuv_en_US.lng")};
};

TEST_F(EnglishSounds, EveryWordFindsItsSource) {
  // "strng" is spelled out letter by letter but stays one word, without the bars that "FDA" gets.
  // A phoneme element's ph replaces its text, except in the last row, where ph is unusable and
  // "egg" itself is read.
  ExpectRows(english_, Stage::Phones,
             {
                 {"the schwa of \"the\" yields to a vowel", "the egg", "dh iy | eh g"},
                 {"additions", "I'll go to", "ay l | g ow | t ax"},
                 {"an unknown word", "blarnix", "b l aa r n ih k s"},
                 {"an unknown word without a vowel", "strng", "eh s t iy aa r eh n jh iy"},
                 {"the letter a", "FDA", "eh f | d iy | ey"},
                 {"accents", "Café résumé resume", "k ae f ey | r eh z ax m ey | r ih z uw m"},
                 {"IPA", R"(<speak><phoneme alphabet="ipa" ph="təˈmɑːtoʊ">x</phoneme></speak>)",
                  "t ax m aa t ow"},
                 {"unusable phonemes", R"(<speak><phoneme ph="kæt">egg</phoneme></speak>)", "eh g"},
             });
  // A quote before a syllable marks primary stress and a comma secondary, which X-SAMPA writes as
  // a percent sign.
  ExpectRows(
      english_, Stage::Syllables,
      {
          {"the dictionary's syllables and stress", "because", "b ih . 'k ao z"},
          {"X-SAMPA stress",
           R"(<speak><phoneme alphabet="x-sampa" ph="@%baUt">x</phoneme></speak>)", "ax . ,b aw t"},
          {"IPA stress", R"(<speak><phoneme alphabet="ipa" ph="əˈbaʊt">x</phoneme></speak>)",
           "ax . 'b aw t"},
      });
}

TEST_F(EnglishSounds, HomographsFollowTheWordBefore) {
  // "lives" and "record" each appear with two readings, so a single fixed pronunciation would fail
  // one row of the pair.
  ExpectRows(english_, Stage::Phones,
             {
                 {"the usual reading", "he does", "hh iy | d ah z"},
                 {"a verb", "she lives", "sh iy | l ih v z"},
                 {"a noun", "our lives", "aw er | l ay v z"},
                 {"a noun", "no record", "n ow | r eh k er d"},
                 {"a verb", "we record", "w iy | r ax k ao r d"},
                 {"the present", "I read", "ay | r iy d"},
                 {"the participle", "has read", "hh ae z | r eh d"},
             });
  // "will" and "use" could both be nouns; here they must come out as modal and verb.
  ExpectRows(english_, Stage::Tags,
             {
                 {"function words keep their class", "The cat will use it in the house",
                  "The/DT cat/NN will/MD use/VB it/PRP in/IN the/DT house/NN"},
             });
}

}  // namespace
}  // namespace zuv::test
