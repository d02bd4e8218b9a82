/*
 * Checks small maxent models against values that can be worked out by hand. Events gathered in an
 * EntrySpace fix the layout of the weights, and the trainer is built on both. MaxentModel is taken
 * through adding events, training, saving and loading, with images written here as the reference.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <sstream>

#include "tagger/maxent/maxent_model.h"
#include "tagger/maxent/trainer.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::maxent {
namespace {

using Names = std::vector<std::string_view>;
using Features = std::vector<Feature>;

// The layout holds, for each predicate, a count of outcomes and then their indices, with one
// weight for each index. In {2, 0, 1, 1, 1} the second predicate has only B, which makes three
// weights.
std::string Image(const Names& predicates, const std::vector<uint64_t>& layout,
                  const std::vector<double>& weights) {
  voicekit::ByteWriter out;
  for (const Names& names : {predicates, Names{"A", "B"}}) {
    out.u64(names.size());
    for (const std::string_view name : names) out.u64(name.size()).text(name);
  }
  return std::string(AsText(out.table(layout).u64(weights.size()).table(weights).data()));
}

void Load(MaxentModel& model, const std::string& image) {
  std::istringstream in(image);
  model.load(in);
}

TEST(Entries, EqualEventsMergeAndRareOnesGo) {
  EntrySpace space;
  space.add_entry(Features{{"p", 1}, {"q", 1}}, 1, "A");
  space.add_entry(Features{{"p", 1}, {"q", 1}}, 1, "B");
  space.add_entry(Features{{"q", 1.5f}, {"p", 1}}, 2, "A");
  space.merge_entries(0);
  EXPECT_EQ(space.entries().size(), 3);
  // Both events for A become one with a count of 1 + 2 = 3, although their features came in
  // another order and q had another value. B has a count of 1 and goes.
  space.merge_entries(2);
  EXPECT_THAT(space.entries(), testing::ElementsAre(Entry{{{0, 1}, {1, 1}}, 0, 3}));

  EXPECT_THROW(space.add_entry(Features{{"p", -1}}, 1, "A"), std::invalid_argument);
  EXPECT_THROW(EntrySpace(space.get_feat_map()).add_entry({}, 1, "A"), std::runtime_error);
}

TEST(Trainer, GradientAgreesWithFiniteDifferences) {
  std::mt19937 random(3);
  EntrySpace space;
  for (int event = 0; event < 60; ++event) {
    Features context(4);  // now and then a name twice
    for (Feature& feature : context) feature = {std::to_string(random() % 15), 1 + random() % 3};
    space.add_entry(context, 1 + event % 3, std::to_string(random() % 5));
  }
  const WeightLayout layout = build_params(space);
  LBFGSTrainer trainer(space, layout);

  std::vector<double> theta(layout.weightCount()), gradient(theta), ignored(theta);
  // With all weights zero the five outcomes are equally probable, and the counts add up to 20 * (1
  // + 2 + 3) = 120.
  EXPECT_NEAR(trainer.evaluate(theta, gradient), 120 * std::log(5), 1e-9);

  for (double& weight : theta) weight = std::uniform_real_distribution(-1.0, 1.0)(random);
  trainer.evaluate(theta, gradient);
  constexpr double kStep = 1e-5;
  for (size_t i = 0; i < theta.size(); ++i) {
    std::vector<double> above = theta, below = theta;
    above[i] += kStep;
    below[i] -= kStep;
    // These calls write their gradients to a spare vector, since the one under test must stay that
    // of theta itself.
    const double rise = trainer.evaluate(above, ignored) - trainer.evaluate(below, ignored);
    EXPECT_NEAR(gradient[i], rise / (2 * kStep), 1e-6) << i;
  }
}

TEST(Model, TrainsFromUniformToTheObservedFrequencies) {
  MaxentModel model;
  EXPECT_THROW(model.train(0, "lbfgs", 1e-5), std::runtime_error);
  model.begin_add_entry();
  model.add_entry(Names{"p"}, "A", 3);
  model.add_entry(Names{"p"}, "B", 1);
  model.add_entry(Names{"q"}, "B", 1);
  model.end_add_entry(1);

  std::ostringstream untrained;
  model.save(untrained);
  EXPECT_EQ(untrained.str(), Image({"p", "q"}, {2, 0, 1, 1, 1}, {0, 0, 0}));

  EXPECT_THROW(model.train(0, "gis", 1e-5), std::runtime_error);
  model.train(0, "lbfgs", 1e-5);
  EXPECT_NEAR(model.eval(Names{"p", "unheard of"}, "A"), 0.75, 1e-4);
  EXPECT_NEAR(model.eval(Names{"q"}, "B"), 1, 1e-3);
  EXPECT_EQ(model.eval(Names{}, "A"), 0.5);
  EXPECT_EQ(model.eval(Names{"p"}, "C"), 0);
}

TEST(Model, EvaluatesAnImageAndSurvivesBadOnes) {
  const std::string good = Image({"p", "", "q"}, {2, 0, 1, 0, 1, 1}, {-2000, -2001, 0.25});
  MaxentModel model;
  Load(model, good);

  const std::string longName(4097, 'x');
  // The huge list has nothing behind its count, and must also end in a runtime_error, not in the
  // bad_alloc or length_error of making room for it.
  const std::pair<const char*, std::string> cases[] = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"no predicates", Image({}, {}, {})},
      {"a repeated name", Image({"p", "p"}, {0, 0}, {})},
      {"a long name", Image({longName}, {0}, {})},
      {"no such outcome", Image({"p"}, {1, 2}, {0})},
      {"a weight too few", Image({"p"}, {2, 0, 1}, {0})},
      {"a huge list", Image({"p"}, {UINT64_MAX / 4}, {})},
  };
  for (const auto& [name, image] : cases) {
    EXPECT_THROW(Load(model, image), std::runtime_error) << name;
  }
  // The failed loads must leave the first model in place. A scores -2000 and B -2001 + 2 * 0.25 =
  // -2000.5. The exponential of either is 0 in a double, so the scores must be brought near zero
  // first.
  EXPECT_DOUBLE_EQ(model.eval(Features{{"p", 1}, {"q", 2}}, "A"), 1 / (1 + std::exp(-0.5)));
}

}  // namespace
}  // namespace zuv::maxent
