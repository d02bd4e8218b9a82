// The exported break scores of the Cantonese and Taiwanese classes, over a host's record.
#include "zuv/break_scores.h"

#include "languages/common/host_break_scores.h"
#include "zuv/language_globals.h"

namespace {

constexpr size_t kTreeNumberSlot = 1;

// The scorer is handed the bare slots array, so the size of each record's array must match it,
// counted in units of eight bytes.
static_assert(sizeof(_feature::slots) / sizeof(uint64_t) == zuv::kHostBreakSlots);
static_assert(sizeof(CHKCantonese::_feature::slots) / sizeof(uint64_t) == zuv::kHostBreakSlots);

}  // namespace

_eTypeResult Get_Break(long& done, unsigned int trees, zuv::CLanguageData& data,
                       const unsigned char*, unsigned int, float, float, _feature* features) {
  // A null record is passed on as null slots rather than read.
  return zuv::AskHostBreakTrees(data, done, trees, features ? features->slots : nullptr, nullptr);
}

_eTypeResult Get_Break_TW(unsigned char, long& done, unsigned int trees, zuv::CLanguageData& data,
                          const unsigned char* leaf, unsigned int leafLength, float, float,
                          _feature* features) {
  // The caller's two floats are dropped, which changes nothing, as Get_Break reads neither of its
  // own.
  return Get_Break(done, trees, data, leaf, leafLength, 0.0f, 0.0f, features);
}

void Break_printf_bDoNotPrintLinguisticLog(FILE* out, int doNotPrint) {
  zuv::PrintPhraseBreakHeading(out, doNotPrint);
}

_eTypeResult CHKCantonese::Get_Break_Mo(long& done, unsigned int trees, zuv::CLanguageData& data,
                                        const unsigned char*, unsigned int, _feature* features) {
  zuv::HostBreakSums sums;
  const _eTypeResult result =
      zuv::AskHostBreakTrees(data, done, trees, features ? features->slots : nullptr, &sums);
  // These two take the sums even after a failure, while noBreak and withBreak change only on
  // success.
  v_SPBFalse = sums.firstRound;
  v_SPBTrue = sums.secondRound;
  if (result != kResultOk) return result;
  noBreak = sums.firstRound;
  withBreak = sums.secondRound;
  if (features) features->slots[kTreeNumberSlot] = trees;
  return kResultOk;
}
