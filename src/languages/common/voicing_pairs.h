// The obstruents of a language that differ only in voice. How voicing spreads is its own business.
#pragma once

#include <span>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv {

struct VoicingPair {
  PhonemeId voiceless, voiced;
};

// What a sound's surroundings ask of it.
enum class Voicing { Voiced, Voiceless, AsItIs };

class VoicingPairs {
 public:
  constexpr VoicingPairs(std::span<const VoicingPair> pairs) : pairs_(pairs) {}

  // The partner of that kind; any other sound is returned as it is.
  constexpr PhonemeId Voiced(PhonemeId id) const {
    for (const VoicingPair& pair : pairs_) {
      if (pair.voiceless == id) return pair.voiced;
    }
    return id;
  }
  constexpr PhonemeId Voiceless(PhonemeId id) const {
    for (const VoicingPair& pair : pairs_) {
      if (pair.voiced == id) return pair.voiceless;
    }
    return id;
  }

  // Whether that changed the sound.
  constexpr bool Apply(Voicing voicing, PhonemeId& id) const {
    const PhonemeId before = id;
    if (voicing != Voicing::AsItIs) id = voicing == Voicing::Voiced ? Voiced(id) : Voiceless(id);
    return id != before;
  }

  // False for a sound without a partner.
  constexpr bool IsVoiced(PhonemeId id) const { return Voiceless(id) != id; }
  constexpr bool IsVoiceless(PhonemeId id) const { return Voiced(id) != id; }

 private:
  std::span<const VoicingPair> pairs_;
};

}  // namespace zuv
