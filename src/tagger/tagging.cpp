/*
 * Tags a sequence of tokens greedily. tagTokens turns each token into a sentence marker or a
 * dictionary item, and SlideWindow passes them on in windows to Pass::tagWindow_. That scores the
 * context of the middle item, ranks its possible tags, sends out the records and keeps the best
 * tag for the next context. The changing state lives in Pass, so the tagger itself stays const.
 */
#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "tagger/context.h"
#include "tagger/maxent/maxent_model.h"
#include "tagger/me_tagger.h"
#include "tagger/messages.h"
#include "utilities/ascii.h"

namespace zuv::metagger {
namespace {

constexpr uint64_t kWordsPerMessage = 100'000;

struct Candidate {
  double prob;
  std::string_view tag;
};

// Of equally probable tags the shortest is the most general: "subst" before "subst:nom".
bool IsPreferred(const Candidate& a, const Candidate& b) {
  // Probabilities are compared exactly, then length, then alphabetical order, so the result does
  // not depend on the order in which tags were added.
  if (a.prob != b.prob) return a.prob > b.prob;
  return std::pair(a.tag.size(), a.tag) < std::pair(b.tag.size(), b.tag);
}

}  // namespace

// All that changes while one text is tagged.
class MeTagger::Pass {
 public:
  Pass(const MeTagger& tagger, const RecordSink& out)
      : tagger_(tagger), out_(out), context_(*tagger.dictionary_, *tagger.wordClasses_) {}

  uint64_t tokenCount() const { return tokenCount_; }

  void tagWindow_(Window window) {
    const DictionaryItem& focus = window[kHalfWidth];
    // A marker bypasses the model and is not counted as a word.
    if (focus.isMarker) return emitMarker(focus);

    // probs_ must be filled before the ranking, which looks up each tag's probability in it.
    tagger_.model_->eval_all(context_.createContext_(window, previousTag_), probs_);
    rankCandidates(focus);
    for (const Candidate& candidate : candidates_) emit_(focus, candidate);
    // This copies the tag, since a candidate holds just a view of it. Without candidates the next
    // word sees an empty previous tag.
    previousTag_ = candidates_.empty() ? "" : candidates_.front().tag;
    // A word without a record still counts, which leaves a gap in the token numbers.
    ++tokenCount_;
  }

 private:
  // Leaves the preferred tag of each of the nbest highest probabilities.
  void rankCandidates(const DictionaryItem& item) {
    candidates_.clear();
    bool isUnknown = false;
    for (const Interpretation& reading : item.readings) {
      // This reading stands for the open classes, which are added once after the loop, however
      // often it occurs.
      if (reading.tag == kUnknownTag) {
        isUnknown = true;
      } else {
        addCandidate(reading.tag);
      }
    }
    if (isUnknown) {
      for (const std::string& tag : tagger_.openClasses_) addCandidate(tag);
    }
    std::ranges::sort(candidates_, IsPreferred);
    // Equal probabilities are neighbours after sorting, and the first, preferred tag of each group
    // survives. From "subst:nom" at 0.5, "subst" at 0.5 and "adj" at 0.3, "subst" and "adj"
    // remain.
    const auto beaten =
        std::unique(candidates_.begin(), candidates_.end(),
                    [](const Candidate& a, const Candidate& b) { return a.prob == b.prob; });
    // An nbest_ of 0 leaves no candidates, so words get no records.
    candidates_.resize(std::min<uint64_t>(beaten - candidates_.begin(), tagger_.nbest_));
  }

  void addCandidate(std::string_view tag) {
    // The weights of a damaged model may overflow, and what is not a number cannot be sorted.
    const double prob = tagger_.model_->probabilityOf(tag, probs_);
    candidates_.push_back({std::isnan(prob) ? 0 : prob, tag});
  }

  void emitMarker(const DictionaryItem& marker) {
    Tagged record = tagger_.blank_;
    // The marker also becomes the previous tag, so the word after it is judged as following a
    // sentence boundary.
    record.token = record.tag = previousTag_ = marker.word;
    record.isMarker = true;
    out_(std::move(record));
  }

  void emit_(const DictionaryItem& item, const Candidate& chosen) const {
    if (tokenCount_ != 0 && tokenCount_ % kWordsPerMessage == 0) {
      Log("\rProcessed " + std::to_string(tokenCount_) + " tokens");
    }
    Tagged record = tagger_.blank_;
    record.token = item.word;
    record.tag = chosen.tag;
    record.prob = chosen.prob;
    record.tokenNo = tokenCount_;
    // Several readings may share the tag and differ in lemma. A tag that came from the open
    // classes alone matches no reading and leaves the list empty.
    for (const Interpretation& reading : item.readings) {
      if (reading.tag == chosen.tag) record.lemmas.push_back(reading.lemma);
    }
    out_(std::move(record));
  }

  const MeTagger& tagger_;
  const RecordSink& out_;
  ContextBuilder context_;
  std::vector<double> probs_;
  std::vector<Candidate> candidates_;
  // The first word has no predecessor, so the word of the beginning-of-text item stands in for its
  // tag.
  std::string previousTag_ = Dictionary::beginOfText().word;
  uint64_t tokenCount_ = 0;
};

uint64_t MeTagger::tagTokens(const TokenSource& next, const RecordSink& out) const {
  Pass pass(*this, out);
  std::string token;
  const auto nextItem = [&]() -> std::optional<DictionaryItem> {
    if (!next(token)) return std::nullopt;
    // Markers are recognised before the dictionary is asked, so they are not looked up as words.
    if (auto marker = SentenceMarker(token)) return marker;
    return dictionary_->lookUp(token);
  };
  SlideWindow(nextItem, [&](Window window) { pass.tagWindow_(window); });
  return pass.tokenCount();
}

uint64_t MeTagger::tagStream(std::istream& in, std::ostream& out) const {
  return tagTokens([&](std::string& token) { return static_cast<bool>(in >> token); },
                   [&](Tagged&& record) { out << record; });
}

std::ostream& operator<<(std::ostream& out, const Tagged& record) {
  // A marker's line has no other columns, whatever the options say.
  if (record.isMarker) return out << record.tag << std::endl;
  if (record.showTokenNo) out << record.tokenNo << '\t';
  if (record.showTokens) out << record.token << '\t';
  out << record.tag;
  if (record.showLemmas) {
    out << '\t' << (record.lemmas.empty() ? "<unknown>" : Join(record.lemmas, "|"));
  }
  if (record.showProbs) out << '\t' << record.prob;
  // std::endl also flushes, so a program reading the output gets each line at once.
  return out << std::endl;
}

}  // namespace zuv::metagger
