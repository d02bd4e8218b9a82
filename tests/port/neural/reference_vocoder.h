// The vocoder as formulas over the layers that its file is written from, without the tone remover.
#pragma once

#include <array>
#include <map>
#include <string>

#include "port/neural/reference_math.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::test::reference {

// By a direct cosine sum and Gaussian elimination. `cepstrum` has 20 or 18 values.
// The result always has 24, of which the last six are 0 with 18 bands.
Vector LpcOf(const Vector& cepstrum);

class Vocoder {
 public:
  // Of each sample of a bunch: the classes of the signal, the prediction and the excitation.
  using History = std::vector<std::array<int, 3>>;

  Vocoder(const nn::VocoderModel& model, const nn::VocoderShape& shape, int speaker,
          double semitones);

  void frame(Vector features);
  void bunch(const History& previous);
  // The logits, or the logistic's parameters, of the sample after those with these excitations.
  Vector head(const std::vector<int>& earlier) const;
  Vector lowBitHead(const std::vector<int>& earlier, int highBits) const;

  // The first samples after a start, drawn freely.
  Vector speak(size_t bunches);

  Vector conditionA, conditionB, lpc;

 private:
  bool has(const std::string& name) const { return model_.layers.contains(name); }
  Vector row(const std::string& name, size_t id) const;
  Vector layer(const std::string& name, const Vector& x, const Vector& extra = {}) const;
  Vector convolve(const std::string& name, const Vector& x, const Vector& extra = {});
  Vector highway(int slot, const Vector& x);
  Vector enhance(const Vector& features);
  Vector headInput(const std::vector<int>& earlier) const;
  double uniform();
  int draw(const Vector& logits);
  int classOf(double sample) const;
  double excite(std::vector<int>& excitations);

  const nn::VocoderModel& model_;
  const nn::VocoderShape& shape_;
  int speaker_;
  double semitones_;
  std::map<std::string, Vector> memories_;
  std::vector<int> periods_ = {0, 0};
  Sequence frames_;
  Vector stateA_, stateB_;
  double correlation_ = 0;
  int seed_ = 21841;
};

}  // namespace zuv::test::reference
