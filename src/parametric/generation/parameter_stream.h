// Turns a chunk of states into smooth trajectories of spectrum, log F0 and aperiodicity, and
// decides which frames are voiced.
#pragma once

#include <array>
#include <vector>

#include "parametric/generation/speech_parameters.h"
#include "parametric/generation/state_stream.h"
#include "parametric/generation/trajectory_solver.h"

namespace zuv {

// For each parameter stream, how far its trajectory is moved towards the variance of natural
// speech.
using GlobalVarianceWeights = std::array<float, kParameterStreams.size()>;

class CPstream {
 public:
  void OnModelLoaded(const CModel& model, float voicingThreshold);

  // Generates a chunk; kResultNoTrajectory if it has no frames. Without `generatesF0`, voicing is
  // decided but log F0 stays 0.
  _eTypeResult Initialize(const Chunk& chunk, bool generatesF0,
                          const GlobalVarianceWeights& weights);
  void Finalize() { speech_ = {}; }

  const SpeechParameters& speech() const { return speech_; }

 private:
  Trajectory DecodeStates(const Chunk& chunk, _etypeMODEL stream);
  Trajectory GenerateContinuous(const Chunk& chunk, _etypeMODEL stream, float varianceWeight);
  Trajectory GenerateLogF0(const Chunk& chunk, float varianceWeight);
  void DecideVoicing(const Chunk& chunk);
  void CutWindowsAtEdges(const Chunk& chunk);
  void ApplyGlobalVariance(_etypeMODEL stream, float weight, Trajectory& trajectory) const;

  const CModel* model_ = nullptr;
  float voicingThreshold_ = 0;
  SpeechParameters speech_;

  // Of the stream being generated.
  std::vector<Pdf> statePdfs_;
  std::vector<const Pdf*> framePdfs_;
  TrajectorySolver solver_;
};

}  // namespace zuv
