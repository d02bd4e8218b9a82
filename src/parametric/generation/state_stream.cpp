/*
 * Builds a chunk by pulling labels from the queue until it holds at a pause or runs out. Each
 * label gets its pdfs, then its states get a duration from the model or the pause settings,
 * rounded to whole frames and adjusted for split pauses and vowel controls. The resulting frame
 * count goes back to the queue. A sentence runs from Initialize through repeated STEP calls to
 * Finalize, and Initialize refuses to start while the last one is open.
 */
#include "parametric/generation/state_stream.h"

#include <algorithm>
#include <cmath>

#include "parametric/generation/speech_parameters.h"

namespace zuv {
namespace {

constexpr size_t kMostChunkFrames = size_t{1} << 18;
constexpr size_t kMiddleState = 2;
constexpr float kNormalPace = 0.9f;
constexpr float kLeadingEdgeFrames = 2;
constexpr float kTrailingEdgeFrames = 3;

// The first byte of a vowel control.
enum Stress : uint8_t { kUnstressed = 0, kPrimaryStress = 1, kSecondaryStress = 2 };

// Slowing down takes only half effect.
float Stretched(float frames, float speed) {
  // A speed of 1.5 gives a factor of 1.25, while 0.5 is taken in full.
  return (speed > 1 ? 1 + (speed - 1) / 2 : speed) * frames;
}

// Length goes before primary stress, so a long vowel is not stretched twice. Multiplying before
// dividing keeps precision: 5 frames become 7. These frames are added after rounding and do not
// enter remainder_.
void ApplyVowelControl(VowelControl control, ModelState& state) {
  const bool isLong = control.second != 0;
  if (isLong) {
    state.frames = state.frames * 3 / 2;
  } else if (control.first == kPrimaryStress) {
    state.frames = state.frames * 4 / 3;
  }
  if (control.first == kUnstressed || control.first == kSecondaryStress) {
    const bool weakest = control.first == kUnstressed;
    state.pdf(kLogF0Stream).firstMeanFactor = weakest ? 0.97f : 0.985f;
    state.pdf(kSpectrumStream).firstMeanFactor = weakest ? 0.85f : 0.925f;
  }
}

void Silence(std::span<ModelState> states) {
  for (ModelState& state : states) state.pdf(kSpectrumStream).firstMeanFactor = 0;
}

}  // namespace

void CSstream::OnModelLoaded(const CModel& model, const CConfig& config) {
  constexpr int kOpeningMs = 10;
  const _TypeCtrlParam& control = config.GetCtrlParam();
  model_ = &model;
  language_ = config.language;
  patches_ = PatchTable(config.extraData, control.extraItemCount, control.extraItemSize);
  pausesLead_ = config.controlsSilence;
  leadingPause_ = control.leadingPause;
  trailingPause_ = control.trailingPause;
  // At 16000 samples per second and 80 samples per frame, 16000 * 10 / 80 * 0.001 is 2 frames.
  openingFrames_ =
      static_cast<float>(control.samplingRate * kOpeningMs / control.framePeriod) * 0.001f;
  // Both limits count: at 80 samples per frame, 2^24 samples allow 209715 frames, fewer than 2^18.
  mostFrames_ = std::min(kMostChunkFrames, kMostChunkSamples / control.framePeriod);
}

_eTypeResult CSstream::Initialize(size_t labelCount, bool firstSentence) {
  // A label count other than 0 marks an open sentence; Finalize clears it.
  if (labelCount_ != 0) return kResultSentenceNotFinalized;
  if (labelCount == 0) return kResultNoLabels;
  labelCount_ = labelCount;
  firstSentence_ = firstSentence;
  return kResultOk;
}

void CSstream::Finalize() {
  labelCount_ = 0;
  chunk_ = {};
}

_eTypeResult CSstream::STEP(CLabel& labels, float speed) {
  int index = 0;
  if (labels.STEP(index) != kResultOk) return kResultNoMoreChunks;
  chunk_ = {};
  remainder_ = 0;
  do {
    const size_t frames = AddLabel(labels, PlaceOf(index), speed);
    // Tested after each label, so that an oversized chunk stops growing early.
    if (chunk_.frames > mostFrames_) return kResultNoRoomForStates;
    labels.STEP_SetDuration(static_cast<int>(frames));
  } while (!labels.holding() && labels.STEP(index) == kResultOk);

  // The loop has added at least one label, so both spans exist; with a single label they are the
  // same states.
  Silence(std::span(chunk_.states).first(kStatesPerLabel));
  Silence(std::span(chunk_.states).last(kStatesPerLabel));
  firstSentence_ = false;
  return kResultOk;
}

// The second visit of a pause has the index of the label after it.
CSstream::Place CSstream::PlaceOf(size_t index) const {
  // Tested first, so the only label of a sentence counts as First, not Last.
  if (index == 0) return Place::First;
  return index + 1 == labelCount_ ? Place::Last : Place::Inner;
}

float CSstream::Duration(float speed, Place place, float mean, size_t state) const {
  const bool middle = state == kMiddleState;
  switch (place) {
    case Place::First:
      // Applies to each state of the pause, not just the middle one.
      if (pausesLead_ && firstSentence_) return openingFrames_;
      if (!middle) return Stretched(kLeadingEdgeFrames, speed);
      return Stretched(pausesLead_ ? leadingPause_ + trailingPause_ : leadingPause_, speed);
    case Place::Last:
      // WholeFrames still turns this 0 into one frame per state.
      return pausesLead_ ? 0 : Stretched(middle ? trailingPause_ : kTrailingEdgeFrames, speed);
    case Place::Inner:
      break;
  }
  return speed == 1 ? kNormalPace * mean : Stretched(mean, speed);
}

// At least one. What rounding adds or takes is made up for in the states that follow.
size_t CSstream::WholeFrames(float duration) {
  // Two durations of 2.4 give 2 frames (2.9 cut) with 0.4 left over, then 3 frames (3.3 cut) with
  // -0.2 left. A value that is not finite leaves the remainder untouched.
  const float wanted = remainder_ + 0.5f + duration;
  if (!std::isfinite(wanted)) return 1;
  const float frames = std::clamp(std::trunc(wanted), 1.0f, 4.0f * kMostChunkFrames);
  remainder_ += duration - frames;
  return static_cast<size_t>(frames);
}

// Adds the states of the queue's current label and returns their frames.
size_t CSstream::AddLabel(const CLabel& labels, Place place, float speed) {
  const LabelItem& item = *labels.current();
  const LabelPdfs pdfs = ChoosePdfs(*model_, patches_, item.text);
  const Pdf durations = model_->stream(kDurationStream).pdfs.Decode(pdfs.duration);
  const _etypeVOICE sound = GetVocalSound(language_, item.text);

  size_t frames = 0;
  for (size_t i = 0; i < kStatesPerLabel; ++i) {
    ModelState& state = chunk_.states.emplace_back();
    state.sound = sound;
    for (size_t s = 0; s < state.pdfs.size(); ++s) state.pdfs[s].index = pdfs.parameters[s][i];
    state.frames = WholeFrames(Duration(speed, place, durations.mean[i], i));
    // A pause split between two chunks is visited twice, with half its frames each time; a state
    // of 1 frame drops to 0.
    if (labels.holding() || labels.repeating()) state.frames /= 2;
    if (const auto control = labels.STEP_HasVowelControl()) ApplyVowelControl(*control, state);
    frames += state.frames;
  }
  // Keeps a pointer to the queue's item, which must stay valid while the chunk is used.
  chunk_.labels.push_back({&item, frames});
  chunk_.frames += frames;
  return frames;
}

}  // namespace zuv
