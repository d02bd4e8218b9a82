/*
 * Keeps the labels of one sentence in order, hands them out one STEP at a time and reports
 * additions and durations to the listeners. Labels go in through Add or Append, STEP makes one
 * current, and STEP_SetDuration works on that one. Finalize then empties the queue, without which
 * Initialize refuses the next sentence. Duration records run beside the labels with cursors of
 * their own.
 */
#include "frontend/utterance/label_queue.h"

#include <utility>

#include "frontend/utterance/phoneme_classes.h"

namespace zuv {
namespace {

// The pauses inside a sentence. Those at its edges belong to one chunk only.
bool SeparatesChunks(PhonemeId id) { return IsPauseId(id) && id != kEdgePauseId; }

const char* TextOrNull(const LabelItem& item) {
  return item.text.empty() ? nullptr : item.text.c_str();
}

}  // namespace

template <typename Call>
void CLabel::Tell(Call call) const {
  // Stops at the first null entry: of A, null, B only A is called.
  for (size_t i = 0; i < listeners_.size() && listeners_[i]; ++i) call(*listeners_[i]);
}

bool CLabel::AddListener(ILabelListener* listener) {
  if (listeners_.size() == kMostListeners) return false;
  listeners_.push_back(listener);
  return true;
}

_eTypeResult CLabel::Initialize() {
  if (!items_.empty() || phoneticString_) return kResultLabelQueueNotEmpty;
  Tell([](ILabelListener& listener) { listener.OnInitialize(); });
  return kResultOk;
}

_eTypeResult CLabel::Finalize() {
  // Told before the items go, so label texts can still be read during the call. The destructor
  // comes here too, so listeners must outlive the queue.
  Tell([](ILabelListener& listener) { listener.OnFinalize(); });
  items_.clear();
  current_ = nullptr;
  steps_ = 0;
  visit_ = Visit::Only;
  durations_.clear();
  DURATION_Rewind();
  phoneticString_.reset();
  return kResultOk;
}

_eTypeResult CLabel::Add(std::string_view text, LabelPhone phone) {
  return Add(text, std::move(phone), {});
}

_eTypeResult CLabel::Add(std::string_view text, SpeakingStyle style) {
  return Add(text, {}, style);
}

_eTypeResult CLabel::Add(std::string_view text, LabelPhone phone, SpeakingStyle style) {
  if (text.empty()) return kResultEmptyLabel;
  Append({std::string(text), std::move(phone), style});
  return kResultOk;
}

void CLabel::Append(LabelItem item) {
  // Taken from the stored item, since the argument has been moved from.
  const char* text = TextOrNull(items_.emplace_back(std::move(item)));
  Tell([&](ILabelListener& listener) { listener.OnAdd(text); });
}

// For the labels a, pause, b the index runs 0, 1, 2, 2: the second visit of the pause leaves
// steps_ alone.
_eTypeResult CLabel::STEP(int& index) {
  index = static_cast<int>(steps_);
  if (holding()) {
    visit_ = Visit::Repeating;
    return kResultOk;
  }
  visit_ = Visit::Only;
  current_ = steps_ < items_.size() ? &items_[steps_++] : nullptr;
  if (!current_) return kResultNoMoreLabels;
  if (SeparatesChunks(current_->phone.id)) visit_ = Visit::Holding;
  return kResultOk;
}

std::optional<VowelControl> CLabel::STEP_HasVowelControl() const {
  return current_ ? current_->phone.vowelControl : std::nullopt;
}

void CLabel::STEP_SetDuration(int frames) {
  if (!current_) return;
  LabelItem& item = *current_;
  // Summed because a pause is visited twice: 5 frames and then 7 are reported as 5 and 12.
  item.frames += static_cast<uint32_t>(frames);
  const LabelPhone& phone = item.phone;
  Tell([&](ILabelListener& listener) {
    listener.OnDuration(TextOrNull(item), static_cast<uint32_t>(steps_),
                        phone.name ? phone.name->c_str() : nullptr, phone.id,
                        phone.origin ? &*phone.origin : nullptr, item.frames);
  });
}

const char* CLabel::GetPhoneticString() const {
  return phoneticString_ ? phoneticString_->c_str() : nullptr;
}

void CLabel::DURATION_Set(uint64_t start, uint64_t length) {
  // Positions beyond the last record are dropped.
  if (durationToSet_ >= durations_.size()) return;
  DurationRecord& record = durations_[durationToSet_++];
  record.start = start;
  record.end = start + length;
}

DurationRecord CLabel::DURATION_Get(size_t ahead) const {
  const size_t index = durationToGet_ + ahead;
  return index < durations_.size() ? durations_[index] : DurationRecord{};
}

}  // namespace zuv
