// The break ensemble asked over a record that a host fills in, behind the exported score calls of
// the Cantonese, Taiwanese and Indonesian classes. Their phrase breakers fill typed features and
// score through BreakCandidatePolicy or PhraseBreaking instead.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "zuv/result.h"

namespace zuv {

class CLanguageData;

inline constexpr size_t kHostBreakSlots = 40;

struct HostBreakSums {
  float firstRound = 0.0f;
  float secondRound = 0.0f;
};

// Asks the break ensemble `trees` times with `done` 0, sets `done` to 1 and asks it as many times
// again; the record is read afresh for each round, since `done` may be one of its slots. With
// `sums`, each round's leaves are added up. A null record gives kResultBadRequest.
_eTypeResult AskHostBreakTrees(const CLanguageData& data, long& done, unsigned trees,
                               const uint64_t* record, HostBreakSums* sums);

// The heading of the phrase-break log, when `doNotPrint` is 0.
void PrintPhraseBreakHeading(std::FILE* out, int doNotPrint);

}  // namespace zuv
