// What unit selection minimises: how badly a unit fits its target, and two units each other.
// Lower is better. All of it is pure, single precision, and allocates nothing.
#pragma once

#include "port/database/unit_data.h"

namespace zuv::port::TCostFunctions {

// Join costs

// Between two pitches in Hz, 0 being unvoiced.
float F0(uint16_t a, uint16_t b);
// Between the lengths of the two halves of one phone; a very short phone costs extra.
float Duration(uint16_t a, uint16_t b);
// The Euclidean distance; 0 if either spectrum is missing.
float Spectral(const Table<float>& a, const Table<float>& b);

// Target costs

// The phones around the diphone.
float Context(const TTargetData& target, const TInstanceData& unit, const PhoneSet& phones);
// The distance to the nearest pause or stress on either side.
float Prosodic(const TProsodicInfo& unit, const TProsodicInfo& target);
// Ending a phrase, and the kind of phrase.
float Pause(const TProsodicInfo& unit, const TProsodicInfo& target);
// Word and syllable boundaries, weighted.
float Boundary(const TTargetData& target, const TProsodicInfo& unit);
// The distance from the predictions, in standard deviations.
float ProsodyDuration(const TTargetData& target, const TInstanceData& unit);
float ProsodyF0(const TTargetData& target, const TInstanceData& unit);
// The weighted sum of them all.
float Target(const TTargetData& target, const TInstanceData& unit, const PhoneSet& phones);

// A weight of 0 switches its term off, even an infinite one.
inline float Weighted(float weight, float term) { return weight == 0 ? 0 : weight * term; }

}  // namespace zuv::port::TCostFunctions
