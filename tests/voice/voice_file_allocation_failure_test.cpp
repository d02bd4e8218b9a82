// A voice file that cannot be opened for want of memory leaves no descriptor open.
#include <gtest/gtest.h>

#include <filesystem>

#include "refused_allocations/refused_allocations.h"
#include "support/folders.h"
#include "voice/voice_file.h"

namespace zuv::test {
namespace {

long OpenDescriptors() {
  using std::filesystem::directory_iterator;
  return std::distance(directory_iterator("/proc/self/fd"), {});
}

TEST(AVoiceFileOpenedWithoutMemory, LeavesNoDescriptorOpen) {
  const TempFolder folder;
  const std::string path = folder.write("lng", "some bytes");
  const auto open = [&] { return VoiceFile::Open(path).has_value(); };
  const size_t blocks = AllocationsOf(open);
  ASSERT_GT(blocks, 0u);
  for (size_t refused = 1; refused <= blocks; ++refused) {
    const long descriptors = OpenDescriptors();
    EXPECT_FALSE(WithBlockRefused(refused, [&] {
      try {
        return open();
      } catch (const std::bad_alloc&) {
        return false;
      }
    }));
    EXPECT_EQ(OpenDescriptors(), descriptors) << refused;
  }
}

}  // namespace
}  // namespace zuv::test
