// The endings 's, 'll, 've and 're, which sound according to the phoneme before them.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv::english {

// What each case is called in a phoneme set.
struct CliticSounds {
  std::string_view sAfterVoiceless;  // cat's
  std::string_view sAfterSibilant;   // horse's
  std::string_view sAfterSh;         // fish's
  std::string_view s;                // dog's
  std::string_view llAfterVowel;     // we'll
  std::string_view ll;               // it'll
  std::string_view veAfterStop;      // would've
  std::string_view ve;               // we've
  std::string_view reAfterVowel;     // we're
  std::string_view re;               // what're
};

inline constexpr CliticSounds kClitics{"s",     "ih0 z", "ih0 s", "z", "l",
                                       "ah0 l", "ah0 v", "v",     "r", "er0"};
// For the parametric Indian voices, whose vowels carry no stress digit.
inline constexpr CliticSounds kIndianClitics{"s",    "ih zh", "ih s", "zh", "l",
                                             "ah l", "ah v",  "v",    "r",  "er"};

// `ending` starts with its apostrophe. Nothing if it is none of the four.
std::optional<std::string_view> ReadClitic(std::string_view ending, PhonemeId before,
                                           const CliticSounds& sounds);

}  // namespace zuv::english
