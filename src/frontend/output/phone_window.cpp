/*
 * Lays the sentence out once as a flat array with two `beyond` entries at each end, so that five
 * names can be read around any stop without bounds checks.
 */
#include "frontend/output/phone_window.h"

namespace zuv {

PhoneWindow::PhoneWindow(const OutputSource& source, const EdgeNames& names)
    : phones_(kMargin, {names.beyond}) {
  phones_.push_back({names.opening});
  for (const CPhoneme& phoneme : source.utterance.phonemes()) {
    phones_.push_back({source.PhoneName(phoneme.id, names.unnamed), &phoneme});
  }
  phones_.push_back({names.closing});
  phones_.insert(phones_.end(), kMargin, {names.beyond});
}

LabelFields PhoneWindow::NewFields() const {
  LabelFields fields;
  // One phoneme makes 7 entries; `at_` then runs from 2 to 4 and the reads stay within 0 to 6.
  for (size_t i = 0; i <= 2 * kMargin; ++i) fields[field::p1 + i] = phones_[at_ - kMargin + i].name;
  return fields;
}

}  // namespace zuv
