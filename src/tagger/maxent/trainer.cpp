/*
 * Fits the weights with libLBFGS. The constructor adds up how often each weight's predicate and
 * outcome occur together in the events. train hands the library a zeroed vector and two callbacks,
 * which get the trainer back through the instance pointer. Objective runs evaluate, which scores
 * the events one by one through eval into the shared probs_ and counts the right decisions in
 * correct_. Progress reads that count through accuracy, so it describes the latest evaluation.
 */
#include "tagger/maxent/trainer.h"

#include <fmt/format.h>
#include <lbfgs.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "tagger/messages.h"

namespace zuv::maxent {
namespace {

using metagger::Log;

// Stands in for the logarithm of 0: that of the smallest normal double.
constexpr double kLogZero = -708.3964185322641;
constexpr int kCorrections = 5;

// Fields that are not set here keep the library's defaults.
lbfgs_parameter_t Settings(size_t iterations, double tolerance) {
  lbfgs_parameter_t settings;
  lbfgs_parameter_init(&settings);
  settings.m = kCorrections;
  settings.epsilon = tolerance;
  // The library's field is an int, so a larger request is cut to INT_MAX instead of wrapping to a
  // negative number. 0 means no limit.
  settings.max_iterations = static_cast<int>(std::min<size_t>(iterations, INT_MAX));
  // Backtracking with the Armijo rule accepts a step once the objective has fallen enough, without
  // testing the gradient at the new point.
  settings.linesearch = LBFGS_LINESEARCH_BACKTRACKING_ARMIJO;
  settings.xtol = std::numeric_limits<double>::epsilon();
  return settings;
}

void LogSettings(const WeightLayout& params, size_t outcomes, const lbfgs_parameter_t& settings) {
  Log(fmt::format(
      "\nLBFGS training\nNumber of Predicates: {}\nNumber of Outcomes: {}\n"
      "Number of Parameters: {}\nNumber of Corrections: {}\nDelta for convergence test: {:g}\n"
      "Distance for delta: {}\nMax iterations: {}\nAccuracy of the line search: {:g} : {:g}\n"
      "Rounding precision: {:g}\nTolerance: {:g}\n",
      params.predicateCount(), outcomes, params.weightCount(), settings.m, settings.delta,
      settings.past, settings.max_iterations, settings.ftol, settings.gtol, settings.xtol,
      settings.epsilon));
}

// theta[0] exists because the constructor refuses a layout without weights; a second weight has to
// be checked for.
void LogResult(int code, double objective, std::span<const double> theta) {
  Log(fmt::format("{}\nExit code: {}\nTraining finished.\nfx = {:g} x[0] = {:g}{}",
                  lbfgsGetError(code), code, objective, theta[0],
                  theta.size() > 1 ? fmt::format(" x[1] = {:g}", theta[1]) : ""));
}

std::string Cell(std::string_view label, double value) {
  return fmt::format("{:>15}{:>15g}", label, value);
}

double Objective(void* instance, const double* theta, double* gradient, int, double) {
  auto& trainer = *static_cast<LBFGSTrainer*>(instance);
  const size_t count = trainer.params().weightCount();
  return trainer.evaluate({theta, count}, {gradient, count});
}

int Progress(void* instance, const double* theta, const double* gradient, double objective,
             double thetaNorm, double gradientNorm, double step, int count, int iteration, int) {
  if (!metagger_logging) return 0;
  const auto& trainer = *static_cast<const LBFGSTrainer*>(instance);
  const bool hasSecond = trainer.params().weightCount() > 1;
  Log(fmt::format("Iteration {}, accuracy = {:g}%", iteration, trainer.accuracy()));
  Log(Cell("fx = ", objective) + fmt::format("{:>15}{:>15}", "n = ", count));
  Log(Cell("x[0] = ", theta[0]) + (hasSecond ? Cell("x[1] = ", theta[1]) : ""));
  Log(Cell("xnorm = ", thetaNorm) + Cell("gnorm = ", gradientNorm));
  Log(Cell("grad[0] = ", gradient[0]) + (hasSecond ? Cell("grad[1] = ", gradient[1]) : ""));
  // The objective is a sum over the events, so this is the mean log-likelihood of one event: an
  // objective of 50 over 100 events gives -0.5.
  Log(Cell("likelihood = ", -objective / static_cast<double>(trainer.totalCount())) +
      Cell("step = ", step) + '\n');
  // Any other value would make the library stop the training.
  return 0;
}

// Rounds to float precision. eval and evaluate both take values from here, so the gradient belongs
// to the same scores as the objective.
double ValueOf(const predID_featVal& feature) { return static_cast<float>(feature.value); }

}  // namespace

LBFGSTrainer::LBFGSTrainer(const EntrySpace& space, const WeightLayout& params)
    : space_(space),
      params_(params),
      observed_(params.weightCount()),
      probs_(space.get_outcome_map()->size()) {
  if (space.entries().empty() || params.weightCount() == 0) {
    throw std::runtime_error("Cannot train on an empty model");
  }
  // The library counts its variables in an int, and train casts to it.
  if (params.weightCount() > INT_MAX) throw std::runtime_error("The model has too many weights");

  for (const Entry& entry : space.entries()) {
    for (const predID_featVal& feature : entry.context) {
      const auto [first, outcomes] = params[feature.predicate];
      // The binary search needs each predicate's outcomes in ascending order.
      const auto found = std::ranges::lower_bound(outcomes, entry.outcome);
      // A pair without a weight is left out. A predicate unknown to the layout has an empty run
      // and ends here too.
      if (found == outcomes.end() || *found != entry.outcome) continue;
      // If the run starts at weight 10 and its outcomes are 2, 5 and 7, outcome 5 is at offset 1
      // and adds to weight 11.
      observed_[first + (found - outcomes.begin())] +=
          static_cast<float>(feature.value * entry.count);
    }
    totalCount_ += entry.count;
  }
}

size_t LBFGSTrainer::eval(const Entry& entry, std::span<const double> theta) {
  // addScores adds to what is there, so the previous event's probabilities must go first.
  std::ranges::fill(probs_, 0.0);
  for (const predID_featVal& feature : entry.context) {
    params_.addScores(feature.predicate, ValueOf(feature), theta, probs_);
  }
  return Normalize(probs_);
}

double LBFGSTrainer::evaluate(std::span<const double> theta, std::span<double> gradient) {
  Log("running evaluation");
  // The gradient is expected minus observed counts: it starts at minus the observed ones, and the
  // loop adds the expected ones.
  std::ranges::transform(observed_, gradient.begin(), std::negate<double>());
  double objective = 0;
  correct_ = 0;
  for (const Entry& entry : space_.entries()) {
    const auto count = static_cast<double>(entry.count);
    // eval must come before the loop below, which reads the probabilities that it leaves in
    // probs_.
    if (eval(entry, theta) == entry.outcome) correct_ += count;
    for (const predID_featVal& feature : entry.context) {
      const double amount = count * ValueOf(feature);
      auto [index, outcomes] = params_[feature.predicate];
      // An event seen 3 times, with a feature value of 1 and a probability of 0.25 for the
      // outcome, adds 0.75 to that weight's gradient.
      for (const size_t outcome : outcomes) gradient[index++] += probs_[outcome] * amount;
    }
    const double logProbability = std::log(probs_[entry.outcome]);
    // A probability that has underflowed to 0 has an infinite logarithm, which would spoil the
    // whole sum. With the substitute, such an event seen twice adds about 1416.8.
    objective -= count * (std::isfinite(logProbability) ? logProbability : kLogZero);
  }
  return objective;
}

std::vector<double> LBFGSTrainer::train(size_t iterations, double tolerance) {
  // The optimiser may need its variables aligned and padded, so it allocates them.
  const auto count = static_cast<int>(params_.weightCount());
  // Memory from lbfgs_malloc must go back through lbfgs_free, which the deleter also does when
  // something below throws.
  const std::unique_ptr<double, decltype(&lbfgs_free)> memory(lbfgs_malloc(count), lbfgs_free);
  if (!memory) throw std::bad_alloc();
  const std::span theta(memory.get(), params_.weightCount());
  std::ranges::fill(theta, 0.0);

  lbfgs_parameter_t settings = Settings(iterations, tolerance);
  LogSettings(params_, probs_.size(), settings);
  double objective = 0;
  const int code = lbfgs(count, theta.data(), &objective, Objective, Progress, this, &settings);
  LogResult(code, objective, theta);
  if (code == LBFGSERR_OUTOFMEMORY) throw std::bad_alloc();  // the weights are untrained
  return {theta.begin(), theta.end()};
}

}  // namespace zuv::maxent
