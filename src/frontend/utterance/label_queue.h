// The queue between a front end and its synthesizer. For one sentence it holds either a label per
// phone, which the parametric synthesizer steps through, or one piece of XML and the duration
// records by which the bridge maps audio back to the text.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zuv/label.h"

namespace zuv {

// Asks the synthesizer to weaken or lengthen a vowel.
struct VowelControl {
  uint8_t first = 0;
  uint8_t second = 0;
};

// What a label says about its phone.
struct LabelPhone {
  std::optional<std::string> name{};
  uint16_t id = 0;
  std::optional<_T_Origin> origin{};
  std::optional<VowelControl> vowelControl{};
};

// The indexes that a piece of XML is to be spoken with; absent ones stay as they are.
struct SpeakingStyle {
  std::optional<int> emotion{};
  std::optional<int> speaker{};
};

struct LabelItem {
  std::string text;
  LabelPhone phone;
  SpeakingStyle style;
  uint32_t frames = 0;  // summed by STEP_SetDuration
};

// The piece of text that the samples [start, end) stand for.
struct DurationRecord {
  _T_Origin origin{};
  uint64_t start = 0;
  uint64_t end = 0;
};

class CLabel {
 public:
  static constexpr size_t kMostListeners = 3;

  CLabel() = default;
  CLabel(const CLabel&) = delete;
  CLabel& operator=(const CLabel&) = delete;
  ~CLabel() { Finalize(); }

  // False when the table is full. A null listener hides those added after it.
  bool AddListener(ILabelListener* listener);
  // The listeners stay with their host where an engine exchanges the queues of two voices.
  void ExchangeListeners(CLabel& other) noexcept { listeners_.swap(other.listeners_); }

  // Starts a sentence; kResultLabelQueueNotEmpty until the last one has been finalised.
  _eTypeResult Initialize();
  // Releases everything but the listeners.
  _eTypeResult Finalize();

  // Each gives kResultEmptyLabel for an empty text.
  _eTypeResult Add(std::string_view text) { return Add(text, {}, {}); }
  _eTypeResult Add(std::string_view text, LabelPhone phone);
  _eTypeResult Add(std::string_view text, SpeakingStyle style);
  // Appends any item, even one without text.
  void Append(LabelItem item);

  // Items keep their addresses until Finalize.
  const std::deque<LabelItem>& items() const { return items_; }

  // Moves to the next label, or gives kResultNoMoreLabels. A pause is visited twice, since it both
  // ends one chunk of speech and begins the next. `index` gets the number of labels moved onto
  // before this call.
  _eTypeResult STEP(int& index);
  // Null before the first step and after the last.
  const LabelItem* current() const { return current_; }
  // Whether this is the first, or the second, visit of a pause.
  bool holding() const { return visit_ == Visit::Holding; }
  bool repeating() const { return visit_ == Visit::Repeating; }
  std::optional<VowelControl> STEP_HasVowelControl() const;
  // Adds to the current label's duration and tells the listeners.
  void STEP_SetDuration(int frames);

  void SetPhoneticString(std::optional<std::string> text) { phoneticString_ = std::move(text); }
  // Null when there is none.
  const char* GetPhoneticString() const;

  // Duration records have two cursors, both on the first record until they are moved: one for
  // filling in sample positions and one for reading them.
  void DURATION_Add(const _T_Origin& origin) { durations_.push_back({origin}); }
  void DURATION_Rewind() { durationToSet_ = durationToGet_ = 0; }
  // Fills the next unfilled record, if there is one.
  void DURATION_Set(uint64_t start, uint64_t length);
  // The record at the read cursor, or `ahead` records after it; all zero when there is none.
  DurationRecord DURATION_Get(size_t ahead = 0) const;
  void DURATION_Advance() { ++durationToGet_; }
  const std::vector<DurationRecord>& durations() const { return durations_; }

 private:
  enum class Visit { Only, Holding, Repeating };

  _eTypeResult Add(std::string_view text, LabelPhone phone, SpeakingStyle style);
  template <typename Call>
  void Tell(Call call) const;

  std::vector<ILabelListener*> listeners_;
  std::deque<LabelItem> items_;
  LabelItem* current_ = nullptr;
  size_t steps_ = 0;
  Visit visit_ = Visit::Only;
  std::vector<DurationRecord> durations_;
  size_t durationToSet_ = 0;
  size_t durationToGet_ = 0;
  std::optional<std::string> phoneticString_;
};

}  // namespace zuv
