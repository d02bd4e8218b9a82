/*
 * Checks reading, writing and listing against a temporary folder, including how failures come back
 * as empty results or false.
 */
#include "utilities/files.h"

#include <gmock/gmock.h>

#include "support/folders.h"

namespace zuv {
namespace {

TEST(Files, ReadsNoMoreThanAFileHolds) {
  const test::TempFolder folder;
  const std::string path = folder.write("file", "abcdef");
  const File file = OpenFile(path);
  EXPECT_EQ(AsText(ReadBytes(file.get(), 2).value()), "ab");
  EXPECT_EQ(FileSize(file.get()), 6);
  // Asking for the size must not move the position, which is still 2.
  EXPECT_EQ(AsText(ReadRest(file.get()).value()), "cdef");
  ASSERT_TRUE(SeekTo(file.get(), 0));
  EXPECT_EQ(ReadBytes(file.get(), uint64_t{1} << 60), std::nullopt);
  EXPECT_EQ(ReadTextFile(folder.write("empty", "")), "");
}

TEST(Files, FailuresAreReported) {
  const test::TempFolder folder;
  EXPECT_EQ(ReadFile(folder.path("missing")), std::nullopt);
  EXPECT_EQ(ReadFile(folder.path()), std::nullopt);
  // This device opens normally and refuses the data, so the failure shows up in writing or
  // closing.
  EXPECT_FALSE(WriteFile("/dev/full", AsBytes("x")));
  EXPECT_FALSE(MakeFolders(folder.write("file", "") + "/below"));
}

TEST(Files, MakesFoldersOnALongPath) {
  const test::TempFolder folder;
  std::string path = folder.path("b");
  while (path.size() < 3000) path = JoinPath(path, std::string(200, 'x'));
  EXPECT_TRUE(MakeFolders(path));
  EXPECT_TRUE(WriteFile(folder.path("a"), {}));
  // "b" was made first, so this order comes from sorting by name.
  EXPECT_THAT(ListFolder(folder.path()), testing::ElementsAre("a", "b"));
}

}  // namespace
}  // namespace zuv
