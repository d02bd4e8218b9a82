// What there is to play in a phrase, in order.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "port/database/diphone_db.h"
#include "port/modules/module.h"

namespace zuv::port::PSOLA {

// The sound around one pitch mark, played `period` seconds after the grain before it. Pitch changes
// with the periods, and duration with dropping or repeating grains.
struct Grain {
  uint32_t mark;
  float period;
};

struct InstanceSynthesisData {
  enum class Type { Unit, Break, Audio, Mark, Smiley };

  Type type = Type::Unit;
  const INode* node = nullptr;
  unsigned breakDuration = 0;  // milliseconds

  // The rest is for units.
  TInstanceData instance;
  TargetPhone left;
  TargetPhone right;
  const INode* leftPhone = nullptr;  // the "ph" elements on either side
  const INode* rightPhone = nullptr;
  bool trimLeft = false;  // only the right half is wanted
  bool trimRight = false;
  OptionalText word;  // of which this is the first unit

  int pitchModifier = 0;  // per cent more
  int durationModifier = 0;
  int volume = 100;

  std::vector<PitchMark> marks;
  uint32_t midIndex = 0;      // the mark between the two phones; valid if there are marks
  std::vector<Grain> grains;  // in the order of their marks
  float trailingPeriod = 0;   // after the last grain, as recorded
  float nextPeriod = 0;       // after the last grain, as played

  bool isUnit() const { return type == Type::Unit; }
  float midTime() const { return marks.empty() ? 0 : marks[midIndex].time; }
  bool isVoiced(const Grain& grain) const { return marks[grain.mark].voiced; }
  // How many of the grains belong to the left phone.
  size_t leftGrainCount() const;
};

using Records = std::span<InstanceSynthesisData>;

// In seconds.
float TotalPeriod(std::span<const Grain> grains);

// One record for each "diphone" that names a unit of the voice, and each "break", "mark" and
// "audio". The content of an "audio" that cannot be played is spoken in its place.
std::vector<InstanceSynthesisData> initInstances(const INode& phrase, IPort& port,
                                                 const IDiphoneDB& db);

}  // namespace zuv::port::PSOLA
