/*
 * Takes over a list of word records and links each one to its neighbours by pointers into the
 * vector's storage.
 */
#include "languages/french/records.h"

namespace zuv::french {

void WordRecords::Rebuild(std::vector<WordRecord> records) {
  records_ = std::move(records);
  for (size_t at = 0; at < records_.size(); ++at) {
    records_[at].previous = at > 0 ? &records_[at - 1] : nullptr;
    records_[at].next = at + 1 < records_.size() ? &records_[at + 1] : nullptr;
  }
}

}  // namespace zuv::french
