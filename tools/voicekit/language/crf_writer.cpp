/*
 * Turns named lines of factors into a binary block whose parts refer to each other by position.
 * CompilePhraseBreakCrf takes the two special lines out first, so that whatever is left is a
 * feature. It computes the positions of all parts before writing any, so the order of the writes
 * below must agree with that arithmetic.
 */
#include "voicekit/language/crf_writer.h"

#include <stdexcept>

#include "frontend/data/crf.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

using Factors = std::vector<float>;

constexpr std::string_view kLabelNames = "012";
// Each label's name is one character, so the length of the string is the number of labels.
constexpr size_t kLabels = kLabelNames.size();

Factors ReadFactors(const std::string& text, size_t perPass) {
  Factors factors;
  for (const std::string_view word : SplitWords(text)) {
    const auto factor = ParseDouble(word);
    if (!factor) throw std::runtime_error("not a number: " + std::string(word));
    factors.push_back(static_cast<float>(*factor));
  }
  if (factors.size() != CCRF::kPasses * perPass) {
    throw std::runtime_error("the wrong number of factors: " + text);
  }
  return factors;
}

// Removes the line `name`.
Factors TakeFactors(WordValues& lines, const std::string& name, size_t perPass) {
  // The line is moved out of the map, or its name would later be read as a feature's key.
  const auto line = lines.values.extract(name);
  return line ? ReadFactors(line.mapped(), perPass) : Factors(CCRF::kPasses * perPass, 1);
}

std::string ReadKey(std::string_view text, const Symbols& symbols) {
  std::string key;
  while (!text.empty()) {
    key += TakeField(text, '<');
    const std::string_view tag = TakeField(text, '>');
    const auto byte = tag.starts_with("0x") ? ParseInteger(tag.substr(2), 16) : std::nullopt;
    // The tag is empty when no bracket follows, and then nothing is added. "z<0x20>" gives a z and
    // a blank.
    if (!tag.empty()) key += static_cast<char>(byte ? *byte : symbols.Tag(tag));
  }
  // addString stores the length in one byte.
  if (key.size() > UINT8_MAX) throw std::runtime_error("a key is too long");
  return key;
}

}  // namespace

Bytes CompilePhraseBreakCrf(std::string_view text, const Symbols& symbols) {
  WordValues lines = ReadWordValues(text);
  const Factors transitions = TakeFactors(lines, "transitions", kLabels * kLabels);
  const Factors labelWeights = TakeFactors(lines, "previous", kLabels + 1);
  std::map<std::string, Factors> features;
  for (const auto& [key, factors] : lines.values) {
    features[ReadKey(key, symbols)] = ReadFactors(factors, kLabels);
  }

  // The features, whatever has units of four bytes, and the strings. Positions are in those units.
  const uint32_t weightsAt = features.size() * sizeof(CCRF::Feature) / sizeof(float);
  const uint32_t transitionsAt = weightsAt + features.size() * CCRF::kPasses * kLabels;
  const uint32_t labelWeightsAt = transitionsAt + transitions.size();
  const uint32_t namesAt = labelWeightsAt + labelWeights.size();
  ByteWriter out, weights, strings;
  const auto addString = [&](std::string_view value) {
    // Strings are addressed in bytes, unlike the other parts, and begin after the kLabels offsets
    // at namesAt. The offset goes to out at once, while the text waits in its own buffer.
    out.u32((namesAt + kLabels) * sizeof(float) + strings.size());
    strings.u8(value.size()).text(value);
  };

  // Positions count from the end of these six numbers, where the features begin.
  out.u32(features.size()).u32(CCRF::kVersion).u32(kLabels);
  out.u32(namesAt).u32(transitionsAt).u32(labelWeightsAt);
  for (const auto& [key, factors] : features) {
    addString(key);
    out.u32(weightsAt + weights.size() / sizeof(float));
    weights.table(factors);
  }
  out.bytes(weights.data()).table(transitions).table(labelWeights);
  // This writes the offsets that namesAt points to, so it must directly follow the label weights.
  for (size_t label = 0; label < kLabels; ++label) addString(kLabelNames.substr(label, 1));
  return out.bytes(strings.data()).take();
}

}  // namespace zuv::voicekit
