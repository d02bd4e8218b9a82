/*
 * Trains the tagger's maximum-entropy model from a tagged corpus. Lines become dictionary items
 * that slide through a window, and each window adds one event: the context of its focus, with the
 * tag as outcome. Tags travel apart from the items, in a queue, because a word becomes the focus
 * only after the items to its right have been read.
 */
#include <deque>
#include <istream>

#include "tagger/context.h"
#include "tagger/maxent/maxent_model.h"
#include "tagger/me_tagger.h"
#include "tagger/messages.h"
#include "utilities/ascii.h"

namespace zuv::metagger {
namespace {

constexpr uint64_t kLinesPerMessage = 100'000;
constexpr uint64_t kKeepEveryEvent = 1;
constexpr double kTolerance = 1e-05;

// Turns a corpus into events: one for each line, sentence markers included.
class CorpusReader {
 public:
  CorpusReader(std::istream& in, const Dictionary& dictionary, const DRoW& wordClasses)
      : in_(in), dictionary_(dictionary), context_(dictionary, wordClasses) {}

  void addEventsTo(maxent::MaxentModel& model) {
    SlideWindow([this] { return nextItem(); }, [&](Window window) { trainWindow_(window, model); });
  }

 private:
  std::optional<DictionaryItem> nextItem() {
    for (std::string line; std::getline(in_, line);) {
      if (std::optional<DictionaryItem> item = parse(line)) {
        if (++lines_ % kLinesPerMessage == 0) Log("\rTokens read: " + std::to_string(lines_));
        return item;
      }
      Log("Wrong number of fields in line: " + std::to_string(lines_) + "\t\"" + line +
          "\" - Skipping.");
    }
    return std::nullopt;
  }

  std::optional<DictionaryItem> parse(std::string_view line) {
    if (auto marker = SentenceMarker(line)) return marker;
    const std::vector<std::string_view> fields = SplitWords(line, "\t");
    // SplitWords drops empty fields, so a leading tab has to be looked for in the line itself. An
    // empty line has no fields and is refused before front() is reached.
    if (fields.size() != 3 || line.front() == '\t') return std::nullopt;
    const std::string_view word = Trim(fields[0]);
    const std::string_view tag = Trim(fields[2]);
    if (word.empty() || tag.empty()) return std::nullopt;
    // Queued only once the line is accepted, so that a skipped line leaves no tag behind to shift
    // those of later words.
    comingTags_.emplace_back(tag);
    return dictionary_.lookUp(word);
  }

  void trainWindow_(Window window, maxent::MaxentModel& model) {
    if (lines_ == 0) return;  // the pads alone are no corpus
    const DictionaryItem& focus = window[kHalfWidth];
    // With a/X, b/Y and c/Z read, the first full window has a as its focus and the queue holds X,
    // Y, Z, so the front is a's tag. A marker queues nothing and is its own tag.
    std::string tag = focus.isMarker ? focus.word : comingTags_.front();
    if (!focus.isMarker) comingTags_.pop_front();
    model.add_entry(context_.createContext_(window, previousTag_), tag, 1);
    // Changed only after the context is built, which takes the tag of the item before the focus.
    previousTag_ = std::move(tag);
  }

  std::istream& in_;
  const Dictionary& dictionary_;
  ContextBuilder context_;
  std::deque<std::string> comingTags_;  // of the words that have not been the focus yet
  std::string previousTag_ = Dictionary::beginOfText().word;
  uint64_t lines_ = 0;
};

}  // namespace

void MeTagger::trainStream(std::istream& in, unsigned long iterations, const std::string& method) {
  if (!model_->hasEntrySpace()) model_->begin_add_entry();
  CorpusReader(in, *dictionary_, *wordClasses_).addEventsTo(*model_);
  model_->end_add_entry(kKeepEveryEvent);
  model_->train(iterations, method, kTolerance);
}

}  // namespace zuv::metagger
