// The linear-chain conditional random field that places the phrase breaks of Korean.
#pragma once

#include <span>
#include <string>

#include "frontend/data/resource.h"
#include "zuv/locale.h"

namespace zuv {

class CUtterance;

// The model of two decoding passes. All weights are factors: scores multiply.
class CCRF : public CLanguageData_base {
 public:
  static constexpr uint32_t kVersion = 2;
  static constexpr size_t kPasses = 2;

  // Positions count from the end of the header, in units of 4 bytes; those of keys, in bytes.
  struct Header {
    uint32_t features, version, labels, labelNames, transitions, labelWeights;
  };
  struct Feature {
    uint32_t key, weights;
  };

  uint32_t version() const { return header_.version; }
  size_t labelCount() const { return header_.labels; }

  // Multiplies a word's score for each label by the weights of `key`, if the model has it.
  void ApplyFeature(std::string_view key, size_t pass, std::span<float> scores) const;

  // The first byte of each word's best label. `scores` has labelCount() values for each word, and
  // `favoured`, unless it is empty, the label (or -1) that each word's row total counts once more.
  std::string Decode(size_t pass, std::span<const float> scores,
                     std::span<const int> favoured) const;

 private:
  class Lattice;

  void Index(ByteReader& in) override;
  Table<float> FloatsAt(uint32_t position, uint64_t count) const;
  std::optional<std::string_view> StringAt(uint32_t position) const;

  Header header_{};
  Pool data_;
  Table<Feature> features_;
  Table<float> transitions_;
  Table<float> labelWeights_;
  std::string labelNames_;  // their first bytes; last, the state outside the sentence
};

class CPBCRF : public CCRF {
 public:
  // Decides the breaks of the sentence's words, as far as they are open.
  _eTypeResult Evaluate(_eTypeLanguage language, CUtterance& utterance) const;
};

}  // namespace zuv
