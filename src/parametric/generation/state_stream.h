// Turns the labels of a sentence into states with durations, one chunk at a time.
//
// A chunk runs from the middle of one pause to the middle of the next, so it can be generated and
// heard before the rest of the sentence is looked at.
#pragma once

#include <array>
#include <vector>

#include "frontend/utterance/label_queue.h"
#include "parametric/generation/label_pdfs.h"
#include "parametric/model/vocal_sound.h"

namespace zuv {

// What a state takes from one parameter stream.
struct _SPDF {
  size_t index = 0;
  float firstMeanFactor = 1;  // weakens the level of a spectrum, or lowers a pitch
};

struct ModelState {
  size_t frames = 0;  // may be 0 in a pause
  _etypeVOICE sound = _etypeVOICE::Voiced;
  std::array<_SPDF, kParameterStreams.size()> pdfs;

  _SPDF& pdf(_etypeMODEL stream) { return pdfs[stream - kSpectrumStream]; }
  const _SPDF& pdf(_etypeMODEL stream) const { return pdfs[stream - kSpectrumStream]; }
};

struct Chunk {
  struct Label {
    const LabelItem* item = nullptr;
    size_t frames = 0;  // those in this chunk
  };

  std::vector<Label> labels;
  std::vector<ModelState> states;
  size_t frames = 0;
};

class CSstream {
 public:
  // Takes the language, the pauses and the patch table of the loaded voice from `config`.
  void OnModelLoaded(const CModel& model, const CConfig& config);

  // Starts a sentence.
  _eTypeResult Initialize(size_t labelCount, bool firstSentence);
  void Finalize();

  // Builds the next chunk and tells the queue each label's duration; kResultNoMoreChunks at the end
  // of the sentence. `speed` multiplies durations. A chunk of more than several minutes gives
  // kResultNoRoomForStates.
  _eTypeResult STEP(CLabel& labels, float speed);
  const Chunk& chunk() const { return chunk_; }

 private:
  enum class Place { First, Inner, Last };

  Place PlaceOf(size_t index) const;
  float Duration(float speed, Place place, float mean, size_t state) const;
  size_t WholeFrames(float duration);
  size_t AddLabel(const CLabel& labels, Place place, float speed);

  const CModel* model_ = nullptr;
  _eTypeLanguage language_{};
  PatchTable patches_;
  bool pausesLead_ = false;  // the pause between two sentences is all at the start of the second
  float leadingPause_ = 0;
  float trailingPause_ = 0;
  float openingFrames_ = 0;
  size_t mostFrames_ = 0;

  size_t labelCount_ = 0;
  bool firstSentence_ = false;
  float remainder_ = 0;  // of rounding durations to whole frames
  Chunk chunk_;
};

}  // namespace zuv
