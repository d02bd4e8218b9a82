/*
 * Turns a token into 32 integers: its length in bytes, six yes-or-no tests and one slot for each
 * listed shape. get_additional_features runs the tests and compares the result of get_token_shape
 * with the list. The functions work byte by byte and keep no state between calls.
 */
#include "tagger/neural_features.h"

#include <algorithm>

#include "utilities/ascii.h"

namespace zuv::metagger {
namespace {

// A shape's place here fixes its slot in the vector: "d" is element 7 and "xulxul" element 31.
// Reordering the list changes what the slots mean.
constexpr std::array<std::string_view, 25> kShapes = {
    "d",   "dl",   "dx",  "dxd",  "l",   "lx",   "lxl",   "lxul",     "lxux",
    "u",   "ul",   "ulu", "ulul", "ulx", "ulxl", "ulxul", "ulxulxul", "ux",
    "uxl", "uxul", "x",   "xl",   "xlx", "xul",  "xulxul"};

bool IsPunctuation(char byte) { return !IsAsciiAlnum(byte) && byte != ' '; }

char ShapeLetter(char byte) {
  if (IsAsciiLower(byte)) return 'l';
  if (IsAsciiUpper(byte)) return 'u';
  // A space becomes 'x' as well, although IsPunctuation does not count it.
  return IsAsciiDigit(byte) ? 'd' : 'x';
}

}  // namespace

NeuralFeatures::Vector NeuralFeatures::get_additional_features(std::string_view token) {
  Vector features{std::ssize(token), islower(token),    isupper(token),   istitle(token),
                  isdigit(token),    isallpunct(token), isanypunct(token)};
  const std::string shape = get_token_shape(token);
  // Fills the last 25 elements. "Mail" has the shape "ul" and sets element 17; a shape that is not
  // listed leaves them all 0.
  std::ranges::transform(kShapes, features.end() - kShapes.size(),
                         [&](std::string_view listed) { return listed == shape; });
  return features;
}

bool NeuralFeatures::islower(std::string_view token) {
  return std::ranges::all_of(token, IsAsciiLower);
}

bool NeuralFeatures::isupper(std::string_view token) {
  return std::ranges::all_of(token, IsAsciiUpper);
}

bool NeuralFeatures::istitle(std::string_view token) {
  // The empty token is tested first because front() needs a byte. A single capital passes both
  // this test and isupper.
  return token.empty() || (IsAsciiUpper(token.front()) && islower(token.substr(1)));
}

bool NeuralFeatures::isdigit(std::string_view token) {
  return std::ranges::all_of(token, IsAsciiDigit);
}

bool NeuralFeatures::isallpunct(std::string_view token) {
  return std::ranges::all_of(token, IsPunctuation);
}

bool NeuralFeatures::isanypunct(std::string_view token) {
  return std::ranges::any_of(token, IsPunctuation);
}

std::string NeuralFeatures::get_token_shape(std::string_view token) {
  std::string shape;
  for (const char byte : token) {
    // A letter is added only where it differs from the last one, so "A1b22" gives "udld".
    if (const char letter = ShapeLetter(byte); !shape.ends_with(letter)) shape += letter;
  }
  return shape;
}

}  // namespace zuv::metagger
