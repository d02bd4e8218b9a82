/*
 * Generates a chunk's three trajectories in turn: it decodes one pdf per state, points each frame
 * at its state's pdf, solves for a smooth path and then adjusts the path's variance. Log F0
 * differs in that voicing is decided first and each voiced run is solved alone. The decoded pdfs
 * are members that the next stream overwrites, so voicing and window cuts must come between
 * decoding log F0 and solving it. OnModelLoaded must come before Initialize, and the model must
 * outlive its use here, since only a pointer is kept.
 */
#include "parametric/generation/parameter_stream.h"

#include <algorithm>
#include <cmath>

namespace zuv {
namespace {

constexpr float kHighestScaledLogF0 = 5.55f;  // 257 Hz

// The phone's class overrules a weight that contradicts it.
float AdjustedVoicingWeight(float weight, _etypeVOICE sound) {
  // Written as a negation so that NaN also ends here.
  if (!(weight >= 0 && weight <= 1)) return -1;
  if (sound == _etypeVOICE::Vowel && weight <= 0.5f) return 0.9f;
  if (sound == _etypeVOICE::Unvoiced && weight > 0.5f) return 0.3f;
  return weight;
}

// Moves `values` by `weight` of the way to values with the same mean and the target variance.
void ScaleVariance(std::span<float* const> values, float target, float weight, float highest) {
  // What is left of a flat trajectory's variance is rounding, and must not be blown up.
  constexpr double kRoundingShare = 1e-10;
  double sum = 0;
  for (const float* value : values) sum += *value;
  const double mean = sum / values.size();
  double squares = 0;
  for (const float* value : values) squares += (*value - mean) * (*value - mean);
  const double variance = squares / values.size();
  // The negated test also stops at NaN, and at a variance of 0 around a mean of 0.
  if (!(variance > kRoundingShare * mean * mean)) return;
  // With mean 5, variance 1 and target 4 the scale is 2: a value of 6 is scaled to 7, and a weight
  // of 0.5 leaves it at 6.5.
  const double scale = std::sqrt(target / variance);
  if (!std::isfinite(scale)) return;
  for (float* value : values) {
    // The ceiling binds the scaled value, not the blend: at weight 0.5, a log F0 of 5.65 whose
    // scaled value is cut to 5.55 ends at 5.60.
    const float scaled = std::min(static_cast<float>((*value - mean) * scale + mean), highest);
    *value += weight * (scaled - *value);
  }
}

}  // namespace

void CPstream::OnModelLoaded(const CModel& model, float voicingThreshold) {
  model_ = &model;
  voicingThreshold_ = voicingThreshold;
}

_eTypeResult CPstream::Initialize(const Chunk& chunk, bool generatesF0,
                                  const GlobalVarianceWeights& weights) {
  if (chunk.frames == 0) return kResultNoTrajectory;
  // Must be set before GenerateLogF0, which reads it.
  speech_.hasF0 = generatesF0;
  speech_.spectrum = GenerateContinuous(chunk, kSpectrumStream, weights[0]);
  speech_.logF0 = GenerateLogF0(chunk, weights[1]);
  speech_.aperiodicity = GenerateContinuous(chunk, kAperiodicityStream, weights[2]);
  return kResultOk;
}

// Fills statePdfs_ and framePdfs_, and returns a trajectory of zeros in the stream's shape.
Trajectory CPstream::DecodeStates(const Chunk& chunk, _etypeMODEL stream) {
  const PdfTable& table = model_->stream(stream).pdfs;
  statePdfs_.clear();
  // framePdfs_ points into this vector, so it must not reallocate while the loop fills it.
  statePdfs_.reserve(chunk.states.size());
  framePdfs_.clear();
  for (const ModelState& state : chunk.states) {
    Pdf& pdf = statePdfs_.emplace_back(table.Decode(state.pdf(stream).index));
    // Touches only the static mean of the first dimension; the means of the slopes stay as
    // decoded.
    pdf.mean[0] *= state.pdf(stream).firstMeanFactor;
    framePdfs_.insert(framePdfs_.end(), state.frames, &pdf);
  }
  return Trajectory(chunk.frames, table.vectorSize() / _T_WINDOW::kCount);
}

Trajectory CPstream::GenerateContinuous(const Chunk& chunk, _etypeMODEL stream,
                                        float varianceWeight) {
  Trajectory trajectory = DecodeStates(chunk, stream);
  solver_.Solve(framePdfs_, trajectory, 0);
  ApplyGlobalVariance(stream, varianceWeight, trajectory);
  return trajectory;
}

// Each run of voiced frames is solved by itself.
Trajectory CPstream::GenerateLogF0(const Chunk& chunk, float varianceWeight) {
  Trajectory trajectory = DecodeStates(chunk, kLogF0Stream);
  DecideVoicing(chunk);
  if (!speech_.hasF0) return trajectory;
  // Works through to the solver because the frames point at the same pdfs that are changed here.
  CutWindowsAtEdges(chunk);
  // The ++end steps over the unvoiced frame that ended the run: flags 1 1 0 1 give the runs [0, 2)
  // and [3, 4).
  for (size_t first = 0, end = 0; first < chunk.frames; first = ++end) {
    while (end < chunk.frames && speech_.voiced[end]) ++end;
    if (end == first) continue;
    solver_.Solve(std::span(framePdfs_).subspan(first, end - first), trajectory, first);
  }
  ApplyGlobalVariance(kLogF0Stream, varianceWeight, trajectory);
  return trajectory;
}

// Repeats each state's decision for all its frames, so that `voiced` has one flag per frame. It
// reads statePdfs_, which must still hold log F0.
void CPstream::DecideVoicing(const Chunk& chunk) {
  speech_.voiced.clear();
  for (size_t i = 0; i < chunk.states.size(); ++i) {
    const ModelState& state = chunk.states[i];
    const float weight = AdjustedVoicingWeight(statePdfs_[i].voicingWeight, state.sound);
    speech_.voiced.insert(speech_.voiced.end(), state.frames, weight > voicingThreshold_);
  }
}

// A slope towards a frame without pitch means nothing. A window that reaches such a frame from any
// frame of a state is dropped for the whole state.
void CPstream::CutWindowsAtEdges(const Chunk& chunk) {
  // A frame before the chunk wraps round to a huge index, so the one bound covers both ends.
  const auto isVoiced = [&](size_t frame) { return frame < chunk.frames && speech_.voiced[frame]; };
  size_t first = 0;
  for (size_t i = 0; i < chunk.states.size(); ++i) {
    // For a state without frames this is one before `first`, possibly wrapped, and the + 1 below
    // brings it back.
    const size_t last = first + chunk.states[i].frames - 1;
    for (size_t w = 1; w < _T_WINDOW::kCount; ++w) {
      for (int shift = kStaticWindows.left[w]; shift <= kStaticWindows.right[w]; ++shift) {
        // A precision of 0 takes the window out of the equations. For a state on frames 10 to 12,
        // shift -1 tests frame 9 and shift 1 tests frame 13.
        if (!isVoiced((shift < 0 ? first : last) + shift)) statePdfs_[i].second[w] = 0;
      }
    }
    first = last + 1;
  }
}

void CPstream::ApplyGlobalVariance(_etypeMODEL stream, float weight, Trajectory& trajectory) const {
  const auto varianceStream = static_cast<_etypeMODEL>(stream + kParameterStreams.size());
  const PdfTable& table = model_->stream(varianceStream).pdfs;
  if (weight == 0 || table.vectorSize() == 0) return;

  const bool isLogF0 = stream == kLogF0Stream;
  // The variance stream's first pdf holds the target variances as its means, one per dimension.
  const Pdf targets = table.Decode(0);
  std::vector<float*> values;
  for (size_t m = 0; m < std::min(trajectory.order(), table.vectorSize()); ++m) {
    values.clear();
    for (size_t t = 0; t < trajectory.frames(); ++t) {
      // Unvoiced frames hold a log F0 of 0, which would distort the mean and the variance.
      if (!isLogF0 || speech_.voiced[t]) values.push_back(&trajectory[t][m]);
    }
    if (values.empty()) return;
    ScaleVariance(values, targets.mean[m], weight, isLogF0 ? kHighestScaledLogF0 : HUGE_VALF);
  }
}

}  // namespace zuv
