// Training a model when memory runs out, the optimiser's own memory included.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "refused_allocations/refused_allocations.h"
#include "tagger/maxent/maxent_model.h"

namespace zuv::maxent {
namespace {

using test::WithBlockRefused;

void AddEvents(MaxentModel& model) {
  using Names = std::vector<std::string_view>;
  model.begin_add_entry();
  model.add_entry(Names{"p"}, "A", 3);
  model.add_entry(Names{"p"}, "B", 1);
  model.add_entry(Names{"q"}, "B", 1);
  model.end_add_entry(1);
}

// The saved model after training with the `refused`-th block refused (0: none), or nothing when
// training ran out of memory.
std::optional<std::string> Trained(size_t refused) {
  MaxentModel model;
  AddEvents(model);
  try {
    WithBlockRefused(refused, [&] { model.train(0, "lbfgs", 1e-5); });
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  std::ostringstream image;
  model.save(image);
  return image.str();
}

// Each block refused in turn: training fails, or its weights are those trained with all the
// memory that it asked for.
TEST(TrainingAllocations, RunsOutOfMemoryOrTrainsWhole) {
  const std::optional<std::string> whole = Trained(0);
  ASSERT_TRUE(whole);
  MaxentModel model;
  AddEvents(model);
  const test::Allocations blocks = test::BlocksOf([&] { model.train(0, "lbfgs", 1e-5); });
  ASSERT_FALSE(blocks.cBlocks.empty());  // the optimiser's
  for (size_t refused = 1; refused <= blocks.count; ++refused) {
    const std::optional<std::string> trained = Trained(refused);
    if (trained) {
      EXPECT_EQ(*trained, *whole) << refused;
    }
  }
}

}  // namespace
}  // namespace zuv::maxent
