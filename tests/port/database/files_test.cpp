#include <gtest/gtest.h>

#include "port/database/file_mapper.h"
#include "port/database/root_path.h"
#include "support/folders.h"
#include "utilities/files.h"

namespace zuv::port {
namespace {

TEST(FileMapper, MapsOnlyWindowsInsideTheFile) {
  const test::TempFolder folder;
  const std::string path = folder.write("file", std::string(5000, '.') + "window");
  const File file = OpenFile(path);
  const int descriptor = fileno(file.get());
  EXPECT_EQ(FileMapper(path).bytes().size(), 5006u);
  EXPECT_EQ(AsText(FileMapper(descriptor, 5000, 6).bytes()), "window");
  EXPECT_TRUE(FileMapper(descriptor, 5000, 7).empty());
  EXPECT_TRUE(FileMapper(descriptor, 5000, UINT64_MAX).empty());
  EXPECT_TRUE(FileMapper(folder.path()).empty());
  EXPECT_TRUE(FileMapper(folder.path("missing")).empty());
}

TEST(RootPath, IsTrimmedAndEndsWithOneSlash) {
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
