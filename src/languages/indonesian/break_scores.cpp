// The exported break score of the Indonesian class, over a host's record.
#include "zuv/break_scores.h"

#include "languages/common/host_break_scores.h"

// The slots are passed on as a bare pointer without a length, so a record of another size has to
// stop the build here.
static_assert(sizeof(CIndonesian::_T_Features_DecisionTree::slots) / sizeof(uint64_t) ==
              zuv::kHostBreakSlots);

// The unnamed parameters are ignored but belong to the exported signature. A null record is passed
// on as null slots.
_eTypeResult CIndonesian::Get_Break_Ind(long& done, long, unsigned int trees,
                                        zuv::CLanguageData& data, const unsigned char*,
                                        unsigned int, float, float,
                                        _T_Features_DecisionTree* features) {
  return zuv::AskHostBreakTrees(data, done, trees, features ? features->slots : nullptr, nullptr);
}

void Break_printf_bDoNotPrintLinguisticLog_IN(FILE* out, int doNotPrint) {
  zuv::PrintPhraseBreakHeading(out, doNotPrint);
}
