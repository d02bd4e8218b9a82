/*
 * Reads the version from the header of a model file, and loads and runs the two-layer prenet.
 */
#include "port/neural/acoustic/block_file.h"

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::neural {
namespace {

Out RectifyAndDrop(Out values, In mask) {
  Rectify(values);
  for (size_t i = 0; i < mask.size(); ++i) values[i] *= mask[i];
  return values;
}

}  // namespace

Version::Version(std::string_view text) {
  // Trailing zeros are dropped so that the default comparison sees "1.1.0" as {1, 1}.
  for (const std::string_view part : Split(text, '.')) numbers_.push_back(LeadingInt(part).value);
  while (!numbers_.empty() && numbers_.back() == 0) numbers_.pop_back();
}

FileHeader::FileHeader(RecordReader& in) {
  Require(in.u32() == kSize, "this is not a block file");
  in.skipWords(1);
  // The text fills the rest of the 76 bytes after two words, 68 in all, and ends at the first zero
  // byte or with the field.
  const std::string_view text = AsText(in.bytes(kSize - 2 * sizeof(uint32_t)));
  version = Version(text.substr(0, text.find('\0')));
}

// The record begins with three words that say nothing its layers do not.
Prenet::Prenet(RecordReader& in) : Prenet(in, in.bytes(3 * sizeof(uint32_t))) {}

// The unnamed argument is evaluated before any member is built, which moves the reader past the
// three words.
Prenet::Prenet(RecordReader& in, ByteSpan) : first_(in), second_(in) {
  RequireFit(second_.inputs() == first_.outputs());
}

void Prenet::forward(Out out, In in, Out hidden, const DropoutMasks& masks) const {
  const In between = RectifyAndDrop(first_.forward(hidden, in), masks.first);
  RectifyAndDrop(second_.forward(out, between), masks.second);
}

}  // namespace zuv::neural
