// Cuts the next sentence from an utterance's input, be that plain text, SSML or the engine's XML.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/pipeline/language_dependent.h"
#include "frontend/pipeline/process_options.h"
#include "frontend/pipeline/ssml_passage.h"

namespace zuv {

class SentenceBreaker {
 public:
  explicit SentenceBreaker(CUtterance& utterance) : utterance_(utterance) {}

  // Must be called when the utterance's input changes.
  void Restart() { passage_.reset(); }

  // Sets the utterance's next sentence and its type.
  _eTypeResult Next(ILanguageDependent& language, const SentenceLimits& limits);

 private:
  _eTypeResult NextInPlainText(ILanguageDependent& language, const SentenceLimits& limits);
  _eTypeResult NextInSsml(ILanguageDependent& language, const SentenceLimits& limits);
  void SetType(ILanguageDependent& language, std::string_view spoken);

  CUtterance& utterance_;
  std::optional<SsmlPassage> passage_;
  // The passage's last sentence found. Tags before it may first have to go as sentences of their
  // own, and the text up to it is not to be searched again for each.
  std::optional<SentenceExtent> found_;
};

}  // namespace zuv
