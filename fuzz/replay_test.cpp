#include <gtest/gtest.h>

#include "fuzz/target.h"
#include "utilities/files.h"
#include "voicekit/common/files.h"

namespace zuv::fuzz {
namespace {

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, create] : Targets()) names.push_back(name);
  return names;
}

class Replay : public testing::TestWithParam<std::string> {
 protected:
  const std::unique_ptr<Target> target_ = Targets().at(GetParam())();
};

// A seed that a loader refuses would leave all that lies behind the loader unfuzzed.
TEST_P(Replay, SeedsGetAllTheWay) {
  const std::vector<Bytes> seeds = target_->Seeds();
  EXPECT_FALSE(seeds.empty());
  for (size_t i = 0; i < seeds.size(); ++i) EXPECT_TRUE(target_->Run(seeds[i])) << "seed " << i;
}

// A fault that is back shows as a crash, a sanitizer's report or the time limit. The inputs kept
// from long runs in seeds/TARGET/ reach far into the code, and are run the same way.
TEST_P(Replay, FindingsDoNoHarm) {
  target_->Run({});
  for (const char* kept : {"fuzz/findings/", "fuzz/seeds/"}) {
    const std::string folder = test::SourcePath(kept + GetParam());
    for (const std::string& name : ListFolder(folder)) {
      std::puts(name.c_str());
      target_->Run(voicekit::LoadBytes(JoinPath(folder, name)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace zuv::fuzz
