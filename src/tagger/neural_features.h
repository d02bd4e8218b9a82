// The look of a token as numbers, for a neural tagger. The maximum-entropy tagger does not use it.
// Only ASCII has letters and digits here; every other byte but the space is punctuation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::metagger {

class NeuralFeatures {
 public:
  // The length, the six tests below in their order, and a 1 for one of 25 common shapes.
  using Vector = std::array<int64_t, 32>;
  static Vector get_additional_features(std::string_view token);

  // All but the last hold for the empty token.
  static bool islower(std::string_view token);
  static bool isupper(std::string_view token);
  static bool istitle(std::string_view token);
  static bool isdigit(std::string_view token);
  static bool isallpunct(std::string_view token);
  static bool isanypunct(std::string_view token);

  // A letter for each run of lower case, upper case, digits or other bytes: "e-Mail" is "lxul".
  static std::string get_token_shape(std::string_view token);
};

}  // namespace zuv::metagger
