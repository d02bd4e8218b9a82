// The obstruents of a language that differ only in voice. How voicing spreads is its own business.
#pragma once

#include <span>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv {

struct VoicingPair {
  PhonemeId voiceless, voiced;
};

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

  // False for a sound without a partner.
  constexpr bool IsVoiced(PhonemeId id) const { return Voiceless(id) != id; }
  constexpr bool IsVoiceless(PhonemeId id) const { return Voiced(id) != id; }

 private:
  std::span<const VoicingPair> pairs_;
};

}  // namespace zuv
