// The maximum-entropy part-of-speech tagger and lemmatiser.
//
// Tagging is greedy, from left to right: the dictionary names the tags that a word may have, and
// the model chooses among them by the two words on either side and the tag decided last.
//
//   MeTagger tagger;
//   tagger.loadModelFromBuffer(image);
//   std::vector<Tagged> records;
//   tagger.metag_(tokens.begin(), tokens.end(), std::back_inserter(records));
//
// The const operations keep their state in the call, so threads may share one tagger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::maxent {
class MaxentModel;
}

namespace zuv::metagger {

class Dictionary;
class DRoW;

// Tokens written exactly so are the bounds of a sentence, not words.
inline constexpr std::string_view kSentenceStart = "<s>";
inline constexpr std::string_view kSentenceEnd = "</s>";

// One decision of the tagger. A marker's record has the marker's word as token and tag.
struct Tagged {
  std::string token;
  std::string tag;
  double prob = 0;
  uint64_t tokenNo = 0;             // how many words came before it; markers do not count
  std::vector<std::string> lemmas;  // of the word's readings that have this tag
  bool showTokens = false;
  bool showLemmas = false;
  bool showProbs = false;
  bool showTokenNo = false;
  bool isMarker = false;
};

// Writes one line: the tag and the columns that the record's options ask for, between TABs.
std::ostream& operator<<(std::ostream& out, const Tagged& record);

class MeTagger {
 public:
  MeTagger();

  // Loading. A file that cannot be read or a damaged image is reported on the standard error
  // stream and thrown as std::runtime_error, and the tagger stays as it was. Open classes and word
  // classes are added to those already there. Nothing of `image` is referred to afterwards.
  void loadModel(const std::string& path);
  void loadModelFromBuffer(std::string_view image);
  // Returns false where loadModel throws.
  bool loadModelWithResult(const std::string& path);
  // Uses the other tagger's model, dictionary and word classes, and adds its open classes.
  void shareModel(const MeTagger& other);

  // Saving. Throws std::runtime_error for an untrained tagger or a file that cannot be written.
  void saveModel(const std::string& path) const;
  std::string saveModelToBuffer() const;

  // Tags the strings of a range and hands the Tagged records to `out`, in order. A word for which
  // the dictionary and the open classes offer no tag gets no record: pair words and records by
  // `tokenNo`. Returns the number of words.
  template <typename InputIterator, typename OutputIterator>
  uint64_t metag_(InputIterator first, InputIterator last, OutputIterator out) const {
    return tagTokens(
        [&](std::string& token) {
          if (first == last) return false;
          token = *first;
          ++first;
          return true;
        },
        [&](Tagged&& record) { *out++ = std::move(record); });
  }
  // Tags the whitespace-separated tokens of `in`, writing one line per record.
  uint64_t tagStream(std::istream& in, std::ostream& out) const;

  // Making a model: read the word lists, train, save. The readers throw if the file is unreadable.
  void readDictionary(const std::string& path);
  int readDRoW(const std::string& path);
  void readOpenClasses(const std::string& path);
  // The same from text that is not in a file.
  void readDictionary(std::istream& text);
  void readDRoW(std::istream& text);
  void readOpenClasses(std::istream& text);
  // Trains on lines of "word TAB lemma TAB tag", "<s>" and "</s>"; others are skipped. The only
  // method is "lbfgs"; 0 iterations run it to convergence. A further call adds to the corpus.
  void trainStream(std::istream& in, unsigned long iterations, const std::string& method);

  // Switches the progress messages of every tagger in the process.
  static void setVerbosity(bool on);
  // How many of a word's best tags get a record.
  void setNbest(unsigned long n) { nbest_ = n; }
  void showTokenNo(bool on) { blank_.showTokenNo = on; }
  void showTokens(bool on) { blank_.showTokens = on; }
  void showLemmas(bool on) { blank_.showLemmas = on; }
  void showProbs(bool on) { blank_.showProbs = on; }
  void setLanguage(std::string language) { language_ = std::move(language); }

  const std::string& language() const { return language_; }
  // The tags that a word missing from the dictionary may take.
  const std::vector<std::string>& openClasses() const { return openClasses_; }

 private:
  class Pass;
  // Stores the next token; false at the end.
  using TokenSource = std::function<bool(std::string&)>;
  using RecordSink = std::function<void(Tagged&&)>;

  uint64_t tagTokens(const TokenSource& next, const RecordSink& out) const;
  void loadModel_(ByteReader& in);
  void saveModel_(std::ostream& out) const;

  std::shared_ptr<maxent::MaxentModel> model_;
  std::shared_ptr<Dictionary> dictionary_;
  std::shared_ptr<DRoW> wordClasses_;
  std::vector<std::string> openClasses_;
  std::string language_;
  Tagged blank_;  // every record starts as a copy: it holds the output options
  uint64_t nbest_ = 1;
};

}  // namespace zuv::metagger
