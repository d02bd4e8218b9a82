/*
 * Checks how files are mapped into memory and how the root path is normalised. The mapping tests
 * write temporary files, map them by path or by descriptor with a window, and compare the bytes.
 * One of them asks the kernel which pages are resident before and after a release, and reads the
 * text again to show that released pages come back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "port/database/file_mapper.h"
#include "port/database/root_path.h"
#include "support/folders.h"
#include "utilities/files.h"
#include "utilities/shared_bytes.h"

namespace zuv::port {
namespace {

TEST(FileMapper, MapsOnlyWindowsInsideTheFile) {
  const test::TempFolder folder;
  // 5000 is not a multiple of the 4096-byte page, so the window also covers an offset in the
  // middle of a page.
  const std::string path = folder.write("file", std::string(5000, '.') + "window");
  const File file = OpenFile(path);
  const int descriptor = fileno(file.get());
  EXPECT_EQ(FileMapper(path).bytes().size(), 5006u);
  EXPECT_EQ(AsText(FileMapper(descriptor, 5000, 6).bytes()), "window");
  EXPECT_TRUE(FileMapper(descriptor, 5000, 7).empty());
  // 5000 + UINT64_MAX wraps to 4999, which is below the file's 5006 bytes, so a bounds check on
  // the plain sum would accept this window.
  EXPECT_TRUE(FileMapper(descriptor, 5000, UINT64_MAX).empty());
  EXPECT_TRUE(FileMapper(folder.path()).empty());
  EXPECT_TRUE(FileMapper(folder.path("missing")).empty());
}

// Whether this process has the page at `address` in memory, from its page map's present bit.
bool Present(const uint8_t* address) {
  constexpr uint64_t kPresentBit = uint64_t{1} << 63;
  const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  uint64_t entry = 0;
  // The page map holds one 8-byte entry per virtual page: address 0x5000 is page 5, whose entry
  // starts at byte 40.
  const off_t at = reinterpret_cast<uintptr_t>(address) / 4096 * sizeof(entry);
  const bool read = pread(map, &entry, sizeof(entry), at) == sizeof(entry);
  close(map);
  return read && (entry & kPresentBit) != 0;
}

TEST(FileMapper, GivesBackTheWholePagesOfAPartAndKeepsItsBytes) {
  constexpr size_t kPage = 4096;
  std::string text;
  // 23 does not divide 4096, so neighbouring pages start with different letters ('a', then 'c')
  // and a page put back in the wrong place would show.
  for (size_t i = 0; i < 4 * kPage; ++i) text += static_cast<char>('a' + i % 23);
  const test::TempFolder folder;
  const SharedBytes file(FileMapper(folder.write("file", text)));
  const uint8_t* start = file.span().data();
  ASSERT_EQ(AsText(file.span()), text);  // every page read

  file.part(kPage / 2, 2 * kPage).ReleasePages();  // holds only the second page whole
  EXPECT_TRUE(Present(start));
  EXPECT_FALSE(Present(start + kPage));
  EXPECT_TRUE(Present(start + 2 * kPage));
  // Reading faults the released page in again, so the next check sees only what the second release
  // does.
  EXPECT_EQ(AsText(file.span()), text);

  file.ReleasePages();
  EXPECT_FALSE(Present(start + 3 * kPage));
  EXPECT_EQ(AsText(file.span()), text);

  // A block of its own is the only copy of its bytes.
  const SharedBytes block(Bytes(text.begin(), text.end()));
  block.ReleasePages();
  EXPECT_EQ(AsText(block.span()), text);
}

TEST(RootPath, IsTrimmedAndEndsWithOneSlash) {
  // The steps depend on their order: the second holds no usable path and leaves the root of the
  // first. The last is cut to 4998 characters plus the slash.
  const std::pair<std::string, std::string> steps[] = {
      {" \"/data/tts\" ", "/data/tts/"},
      {" ?* ", "/data/tts/"},
      {"data\\//", "data/"},
      {"///", ""},
      {std::string(6000, 'x'), std::string(4998, 'x') + "/"}};
  for (const auto& [path, root] : steps) {
    SetRootPath(path, false);
    EXPECT_EQ(RootPath(), root);
  }
  SetRootPath("voices", true);
  EXPECT_EQ(RootPath(), BinPath() + "voices/");
  EXPECT_TRUE(IsFolder(BinPath()));
}

}  // namespace
}  // namespace zuv::port
