// What the encoder, the decoder and the postnet have in common.
#pragma once

#include <compare>
#include <string_view>
#include <vector>

#include "port/neural/layers/feed_forward.h"

namespace zuv::neural {

// Compared number by number; "1.1" equals "1.1.0", and "1.10" is above "1.2".
class Version {
 public:
  explicit Version(std::string_view text);
  auto operator<=>(const Version&) const = default;

 private:
  std::vector<int> numbers_;  // without zeros at the end
};

struct FileHeader {
  static constexpr uint32_t kSize = 76;

  explicit FileHeader(RecordReader& in);

  Version version{""};
};

// Who speaks, and how: rows of the model's embeddings.
struct Speaking {
  int speaker = 0;
  int emotion = 0;
};

// Factors for the outputs of a prenet's two layers; an empty mask changes nothing.
struct DropoutMasks {
  Floats first, second;
};

class Prenet {
 public:
  explicit Prenet(RecordReader& in);

  size_t inputs() const { return first_.inputs(); }
  size_t hiddenWidth() const { return first_.outputs(); }
  size_t outputs() const { return second_.outputs(); }
  // Fills the first outputs() values of `out`. `hidden` is room to work in.
  void forward(Out out, In in, Out hidden, const DropoutMasks& masks = {}) const;

 private:
  Prenet(RecordReader& in, ByteSpan repeatedWidths);

  LinearLayer first_, second_;
};

}  // namespace zuv::neural
