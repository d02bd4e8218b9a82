/*
 * Reads a small image field by field, then checks that a failed read can't be undone.
 */
#include "utilities/byte_reader.h"

#include <gmock/gmock.h>

namespace zuv {
namespace {

// A count of 2, two 16-bit values at an odd offset, "hi" with its end, and a last byte without
// one.
const Bytes kImage = {0x02, 0x34, 0x12, 0x78, 0x56, 'h', 'i', 0, 'x'};

TEST(ByteReader, ReadsLittleEndianAtAnyAlignment) {
  ByteReader in(kImage);
  const auto table = in.table<uint16_t>(in.u8());
  EXPECT_THAT(table.copy(), testing::ElementsAre(0x1234, 0x5678));
  EXPECT_EQ(table.partitionPoint([](uint16_t value) { return value < 0x2000; }), 1u);
  EXPECT_EQ(in.cString(), "hi");
  EXPECT_TRUE(in.ok());
}

TEST(ByteReader, FailsForGoodOnWhatDoesNotFit) {
  void (*const overruns[])(ByteReader&) = {
      [](ByteReader& in) { in.u16(); }, [](ByteReader& in) { in.cString(); },
      [](ByteReader& in) { in.seek(10); },
      [](ByteReader& in) { in.table<uint32_t>(uint64_t{1} << 62); },  // the byte count wraps to 0
  };
  for (const auto overrun : overruns) {
    ByteReader in(kImage);
    in.seek(8);
    overrun(in);
    in.seek(0);
    // The byte here is 2, so 0 shows that seeking back doesn't revive the reader.
    EXPECT_EQ(in.u8(), 0);
    EXPECT_FALSE(in.ok());
  }
}

}  // namespace
}  // namespace zuv
