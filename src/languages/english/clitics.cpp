#include "languages/english/clitics.h"

#include <algorithm>

#include "languages/english/symbols.h"
#include "utilities/ascii.h"

namespace zuv::english {
namespace {

using Phonemes = std::initializer_list<PhonemeId>;

bool IsOneOf(PhonemeId id, Phonemes phonemes) { return std::ranges::count(phonemes, id) > 0; }

// A test of bits, so that stress does not matter. It lets further vowels pass too, and the voices
// were trained that way.
bool HasBitsOfOneOf(PhonemeId id, Phonemes vowels) {
  return std::ranges::any_of(vowels,
                             [id](PhonemeId vowel) { return PhonemeClasses::HasMask(id, vowel); });
}

std::string_view ReadS(PhonemeId before, const CliticSounds& sounds) {
  if (IsOneOf(before, {PHONEME_f, PHONEME_t, PHONEME_th, PHONEME_k, PHONEME_p})) {
    return sounds.sAfterVoiceless;
  }
  if (IsOneOf(before, {PHONEME_s, PHONEME_z, PHONEME_ch, PHONEME_jh, PHONEME_zh})) {
    return sounds.sAfterSibilant;
  }
  return before == PHONEME_sh ? sounds.sAfterSh : sounds.s;
}

}  // namespace

std::optional<std::string_view> ReadClitic(std::string_view ending, PhonemeId before,
                                           const CliticSounds& sounds) {
  if (EqualsIgnoringAsciiCase(ending, "'s")) return ReadS(before, sounds);
  if (EqualsIgnoringAsciiCase(ending, "'ll")) {
    return HasBitsOfOneOf(before, {PHONEME_iy, PHONEME_aa, PHONEME_uw, PHONEME_ey, PHONEME_ay})
               ? sounds.llAfterVowel
               : sounds.ll;
  }
  if (EqualsIgnoringAsciiCase(ending, "'ve")) {
    return IsOneOf(before, {PHONEME_d, PHONEME_t}) ? sounds.veAfterStop : sounds.ve;
  }
  if (EqualsIgnoringAsciiCase(ending, "'re")) {
    return HasBitsOfOneOf(before, {PHONEME_iy, PHONEME_eh, PHONEME_uh, PHONEME_ih, PHONEME_ey})
               ? sounds.reAfterVowel
               : sounds.re;
  }
  return std::nullopt;
}

}  // namespace zuv::english
