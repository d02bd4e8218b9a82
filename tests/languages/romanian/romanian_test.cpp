/*
 * Checks Romanian syllables and stress, and the folding of the two written forms of ș into one.
 * The origins test makes sure that a folded word still leads back to the text as it was typed.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Romanian, SyllablesAndStress) {
  FrontEnd romanian = Locale("ro_RO");
  ExpectRows(romanian, Stage::Syllables,
             {
                 {"function words lose their stress", "M-am dus la munte.",
                  "m a m | 'd u s | l a | 'm u n . t e"},
                 {"two glides are no nuclei", "o floare frumoasă",
                  "o | 'f l o^ a . r e | f r u m . 'o^ a . s @"},
                 {"j takes the consonant before it along", "copiat", "k o . 'p j a t"},
                 {"either s is the same word", "apă și pâine, Şi oraș",
                  "'a . p @ | S i | 'p y j . n e | S i | o . 'r a S"},
                 {"no rule gives stress", "lume", "l u . m e"},
             });
}

TEST(Romanian, FoldingTheSKeepsTheOrigins) {
  FrontEnd romanian = Locale("ro_RO");
  // A word prints as its folded form, an equals sign and its origin. The comma below becomes a
  // cedilla on the left and stays on the right, with or without markup around it.
  ExpectRows(romanian, Stage::Origins,
             {
                 {"in plain text", "și oraș", "şi=și oraş=oraș"},
                 {"in SSML", "<speak>și <emphasis>oraș</emphasis></speak>", "şi=și oraş=oraș"},
             });
}

}  // namespace
}  // namespace zuv::test
