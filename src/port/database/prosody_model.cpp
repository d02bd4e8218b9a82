/*
 * Labels the phones of a sentence and looks each label up in decision trees for duration and log
 * F0. Duration comes first, because the state durations also tell which state holds the middle of
 * the phone, where one of the three pitch values is taken. A model that did not load leaves its
 * predictions as they were.
 */
#include "port/database/prosody_model.h"

#include <numeric>

#include "port/database/full_labels.h"
#include "utilities/files.h"

namespace zuv::port {
namespace {

constexpr size_t kStates = 5;
constexpr size_t kFirstState = 2;
constexpr size_t kLogF0Windows = 3;

// The state in which half of the phone has passed.
size_t MiddleState(std::span<const float> stateDurations, float total) {
  // Durations 2, 4, 6, 4 and 4 total 20, so 10 is used up as 8, 4, -2: the third state, number 4,
  // holds the middle.
  double left = total * 0.5;
  size_t state = kFirstState;
  for (const float duration : stateDurations) {
    if ((left -= duration) <= 0) break;
    ++state;
  }
  return state;
}

}  // namespace

void THTSProsodyModel::loadModelData(ByteSpan durationPdfs, ByteSpan durationTrees,
                                     ByteSpan lf0Pdfs, ByteSpan lf0Trees) {
  duration_ = TreeModel::Load(durationPdfs, AsText(durationTrees), {kStates, false});
  logF0_ = TreeModel::Load(lf0Pdfs, AsText(lf0Trees), {kLogF0Windows, true});
}

void THTSProsodyModel::loadModelData(const std::string& base) {
  // A missing file reads as empty. The buffers last only for the call below, which is enough
  // because a loaded model copies what it keeps.
  const auto read = [&](const char* suffix) { return ReadFile(base + suffix).value_or(Bytes()); };
  loadModelData(read(".dur.pdf"), read(".tree-dur.inf"), read(".lf0.pdf"), read(".tree-lf0.inf"));
}

void THTSProsodyModel::predict(std::span<TProsodyData> sentence, const PhoneSet& phones) const {
  // Must come before the lookups, which match their patterns against phone.full.
  GenerateFullLabels(sentence, phones);
  if (!duration_) return;
  for (TProsodyData& phone : sentence) PredictPhone(phone);
}

void THTSProsodyModel::PredictPhone(TProsodyData& phone) const {
  // One pdf holds the durations of all five states as its vector, so a single lookup under the
  // first state is enough.
  const TreeModel::Pdf states = duration_->find(kFirstState, phone.full);
  phone.duration = {std::accumulate(states.mean.begin(), states.mean.end(), 0.0f),
                    std::accumulate(states.variance.begin(), states.variance.end(), 0.0f)};
  if (!logF0_) return;

  const auto logF0In = [&](size_t state) {
    const TreeModel::Pdf pdf = logF0_->find(state, phone.full);
    return Prediction{pdf.mean[0], pdf.variance[0]};
  };
  phone.lf0Start = logF0In(kFirstState);
  phone.lf0Mid = logF0In(MiddleState(states.mean, phone.duration.mean));
  phone.lf0End = logF0In(kFirstState + kStates - 1);
}

}  // namespace zuv::port
