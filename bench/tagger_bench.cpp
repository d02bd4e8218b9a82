// Prints how many words a second the part-of-speech tagger tags on one thread.
//
// The model is trained here, on a made-up inflecting language: 60 tags, a corpus of 20,000 words
// and a lexicon of 100,000 readings, in which each form has five.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tagger/me_tagger.h"
#include "voicekit/language/tagger_model.h"

namespace {

using zuv::metagger::MeTagger;
using Sentence = std::vector<std::string>;

// Times kTags this gives 1667 * 60 = 100,020 lexicon lines.
constexpr size_t kStems = 1667;
constexpr size_t kTags = 60;
constexpr size_t kEndings = 12;
constexpr size_t kWordsPerSentence = 16;
constexpr size_t kTrainingSentences = 1250;
constexpr size_t kTimedSentences = 10'000;
constexpr int kRuns = 5;

// One generator with a fixed seed draws the stems and then the sentences, so each NextSentence
// call depends on those before it, while Lexicon draws nothing.
class Language {
 public:
  Language() : stems_(kStems) {
    for (std::string& stem : stems_) {
      // The length, 3 to 8 letters, is drawn once, before the letters.
      for (size_t left = 3 + random_() % 6; left > 0; --left) stem += Letter(random_() % 26);
    }
  }

  std::string Lexicon() const {
    std::string lines;
    for (const std::string& stem : stems_) {
      for (size_t tag = 0; tag < kTags; ++tag) {
        lines += Form(stem, tag) + '\t' + stem + '\t' + TagName(tag) + '\n';
      }
    }
    return lines;
  }

  // Each tag is followed by one of three others, and a few stems are much commoner than the rest.
  zuv::voicekit::TaggedSentence NextSentence() {
    zuv::voicekit::TaggedSentence sentence;
    for (size_t tag = random_() % kTags; sentence.size() < kWordsPerSentence;) {
      // A uniform exponent makes the rank log-uniform from 1 up to kStems: an exponent of 0.5
      // gives 40.8, hence index 39, so about half of all words use the first 40 stems.
      const double rank = std::pow(kStems, std::uniform_real_distribution()(random_));
      const std::string& stem = stems_[static_cast<size_t>(rank) - 1];
      sentence.push_back({Form(stem, tag), TagName(tag), stem});
      // Moves on only after the word is stored, so form and tag agree. From tag 10 the next is 70,
      // 71 or 72 modulo 60, that is 10, 11 or 12.
      tag = (7 * tag + random_() % 3) % kTags;
    }
    return sentence;
  }

 private:
  static char Letter(size_t index) { return static_cast<char>('a' + index); }
  static std::string TagName(size_t tag) { return "tag:" + std::to_string(tag); }
  // Tags that are equal modulo kEndings share a form: 2, 14, 26, 38 and 50 all end in "ec", which
  // leaves the tagger five readings to choose from.
  static std::string Form(const std::string& stem, size_t tag) {
    return stem + 'e' + Letter(tag % kEndings);
  }

  std::mt19937 random_{1};
  std::vector<std::string> stems_;
};

MeTagger Train(Language& language) {
  std::string corpus;
  for (size_t i = 0; i < kTrainingSentences; ++i) {
    for (const auto& [word, tag, lemma] : language.NextSentence()) {
      // Stems, endings and tag names hold no slash or blank, so the separators stay unambiguous.
      corpus += word + '/' + tag + '/' + lemma + ' ';
    }
    corpus += '\n';
  }
  MeTagger tagger;
  tagger.loadModelFromBuffer(zuv::AsText(zuv::voicekit::TrainTagger({corpus, language.Lexicon()})));
  return tagger;
}

double WordsPerSecond(const MeTagger& tagger, const std::vector<Sentence>& text) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  uint64_t words = 0;
  for (const Sentence& tokens : text) {
    // Made anew for each sentence, so its allocations count in the measured time.
    std::vector<zuv::metagger::Tagged> records;
    words += tagger.metag_(tokens.begin(), tokens.end(), std::back_inserter(records));
  }
  return static_cast<double>(words) / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  Language language;
  // Training advances the generator first, so the timed sentences are later draws from the same
  // language.
  const MeTagger tagger = Train(language);

  std::vector<Sentence> text(kTimedSentences);
  for (Sentence& tokens : text) {
    tokens.emplace_back(zuv::metagger::kSentenceStart);
    for (const auto& item : language.NextSentence()) tokens.push_back(item.word);
    tokens.emplace_back(zuv::metagger::kSentenceEnd);
  }

  std::vector<double> speeds(kRuns);
  for (double& speed : speeds) speed = WordsPerSecond(tagger, text);
  std::ranges::sort(speeds);
  // The median of the sorted runs, index 2 of 5, so one slow or fast run does not shift the
  // result.
  std::cout << std::lround(speeds[kRuns / 2]) << " words per second\n";
}
