// The phrases of a sentence as flat lists of their words and syllables.
#pragma once

#include <unordered_map>
#include <vector>

#include "frontend/utterance/utterance.h"

namespace zuv {

enum class PhraseKind { Accentual, Intonation };

struct Phrase {
  int before = 0;  // phrases of the sentence
  int after = 0;
  std::vector<const CWord*> words{};
  std::vector<const CSyllable*> syllables{};
};

class Phrases {
 public:
  Phrases(const CUtterance& utterance, PhraseKind kind);

  std::vector<Phrase>& all() { return phrases_; }
  const std::vector<Phrase>& all() const { return phrases_; }

  // Each is null where there is none. The phrase after none is the first.
  const Phrase* Of(const CWord* word) const;
  const Phrase* Before(const Phrase* phrase) const;
  const Phrase* After(const Phrase* phrase) const;

 private:
  std::vector<Phrase> phrases_;
  std::unordered_map<const CWord*, size_t> indexOfPhrase_;
};

}  // namespace zuv
