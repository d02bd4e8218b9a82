// Which results tell that memory ran out. Such a failure says nothing of the data that was read,
// so a caller that would try another file or layout after a failure stops there.
#pragma once

#include "zuv/result.h"

namespace zuv {

constexpr bool NamesMemory(long long result) {
  switch (result) {
    case kResultOutOfMemory:
    case kResultNoMemoryForAnalysis:
    case kResultNoMemoryForText:
    case kResultNoMemoryForLattice:
    case kResultNoMemoryForImage:
    case kResultNoMemoryForCart:
    case kResultNoMemoryForCrf:
      return true;
    default:
      return false;
  }
}

}  // namespace zuv
