// What every writer of labels, markup and phonetic strings reads: the analysed sentence, the names
// that the language data gives its phones and tags, and the voice's properties.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/utterance/phoneme_classes.h"
#include "frontend/utterance/utterance.h"

namespace zuv {

class CLanguageData;
class CProperty;

struct OutputSource {
  CUtterance& utterance;
  const CLanguageData& data;
  const PhonemeClasses& classes;
  const CProperty* properties = nullptr;
  // Set for a multilingual voice, whose phones are written name_locale.
  std::optional<std::string_view> locale{};

  std::string_view PhoneName(PhonemeId id, std::string_view ifUnnamed = {}) const;
  std::string_view TagName(uint8_t tag, std::string_view ifUnnamed = {}) const;

  std::optional<std::string_view> Property(std::string_view key) const;
  bool PropertyIsTrue(std::string_view key) const { return Property(key) == "true"; }

  // A WH-question does not count: it falls like a statement.
  bool isQuestion() const { return utterance.sentence().type == _eTypeSentence::Question; }
};

}  // namespace zuv
