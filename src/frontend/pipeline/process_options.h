// What steers the analysis of a front end: two switches of its owner, and the voice's properties.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/markup/ssml_token.h"

namespace zuv {

class CProperty;

struct SentenceLimits {
  uint32_t words = 128;
  uint32_t characters = 512;
  uint32_t charactersInWord = 256;
};

// What GenerateNotation writes of each word.
struct NotationLayout {
  bool word = false;
  bool partOfSpeech = false;
  bool phonemes = false;
  bool phrasing = false;
  uint32_t wordsPerLine = 0;  // 0: the whole sentence on one line
};

// The values that come from the voice. They are copies: the property store may be reloaded.
struct VoiceOptions {
  static VoiceOptions From(const CProperty* properties);

  // -1 when the voice has no emotions.
  int GetEmotionOption_Index(_eTypeEmotion emotion) const;
  // The first speaker list that holds `name`; else the name's value if it is a number; else -1.
  int GetMultiSpeakerOption_Index(std::string_view name) const;

  bool bPortVoice = false;  // sentences become XML for the port engine
  bool bMultilingual = false;
  bool bNoPhraseBreak = false;
  bool bAdditionalStress = false;
  std::optional<std::string> sLocale, sLanguage, sCountry;
  SentenceLimits limits;
  std::array<std::optional<std::string>, 13> sEmotionIndex;  // by _eTypeEmotion; None is "normal"
  std::array<std::optional<std::string>, 10> sMultiSpeaker;  // names between colons
};

struct ProcessOptions : VoiceOptions {
  bool bAnalysisOnly = false;  // no labels or XML, and word origins stay in the sentence
  bool bPhoneticize = false;   // store the sentence's phonetic string in the label queue
  std::optional<NotationLayout> notation;  // write notations in place of labels or XML
};

}  // namespace zuv
