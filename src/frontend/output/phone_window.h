// Walks the phones of a sentence between an opening and a closing pause, which are no phonemes of
// it, and names the two neighbours on each side.
#pragma once

#include <string_view>
#include <vector>

#include "frontend/output/label_fields.h"
#include "frontend/output/output_source.h"

namespace zuv {

struct EdgeNames {
  std::string_view opening = "pau";
  std::string_view closing = "pau";
  std::string_view beyond = "x";
  std::string_view unnamed = "x";  // a phoneme that the label set lacks
};

class PhoneWindow {
 public:
  // Starts on the opening pause.
  PhoneWindow(const OutputSource& source, const EdgeNames& names);

  // False after the closing pause.
  bool Step() { return ++at_ < phones_.size() - kMargin; }

  bool atOpening() const { return at_ == kMargin; }
  // Null on the opening and closing pauses.
  const CPhoneme* phoneme() const { return phones_[at_].phoneme; }
  PhonemeId id() const { return phoneme() ? phoneme()->id : kEdgePauseId; }
  std::string_view name() const { return phones_[at_].name; }

  // Fields that are all missing but p1 to p5.
  LabelFields NewFields() const;

 private:
  static constexpr size_t kMargin = 2;

  struct Phone {
    std::string_view name;
    const CPhoneme* phoneme = nullptr;
  };

  std::vector<Phone> phones_;
  size_t at_ = kMargin;
};

}  // namespace zuv
