// What the attributes of each SSML element mean. A value that is not recognised is as good as
// absent, and of several that are, the last holds.
#pragma once

#include <optional>

#include "frontend/markup/ssml_tag.h"

namespace zuv {

struct SsmlProsody {
  std::optional<int> rate;
  std::optional<int> pitch;
  std::optional<int> volume;
};

struct SsmlSayAs {
  SayAsContext context = SayAsContext::General;
  bool bleep = false;
};

int BreakTimeOf(const SsmlTag& tag);  // in milliseconds
SsmlEffect EmphasisOf(const SsmlTag& tag);
SsmlProsody ProsodyOf(const SsmlTag& tag);
SsmlSayAs SayAsOf(const SsmlTag& tag);
SsmlLanguage LanguageOf(const SsmlTag& tag);
std::optional<_eTypeEmotion> EmotionOf(const SsmlTag& tag);
std::optional<_eTypePhonemeAlphabet> AlphabetOf(const SsmlTag& tag);  // Unknown is a value

}  // namespace zuv
