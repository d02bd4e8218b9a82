// Hindi parts of speech: six candidates per word, each scored by a tree over five templates of
// the word, the next word, the two tags before and the word's grammatical ending.
#pragma once

#include <optional>
#include <string_view>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::hindi {

// The tags, as the tree and the tag set number them. The language data must use the same values.
enum PoSTag : uint8_t {
  PoSTag_BEGIN = 2,
  PoSTag_NN = PoSTag_BEGIN,  // noun
  PoSTag_PREP,               // postposition
  PoSTag_VFM,                // finite verb
  PoSTag_OTHRS,
  PoSTag_CW,  // conjunction
  PoSTag_FW,  // foreign word
  PoSTag_END = PoSTag_FW,
};

inline constexpr uint32_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;
inline constexpr uint32_t nPoSTagFeatureID = 5;  // the templates that the tree scores each tag by

// The first of the endings ("aauun:gaa" ... "ie") that ends the IT3 text, or none.
std::optional<std::string_view> EndingOf(std::string_view text);

// kResultNoTaggingTree without the tree, kResultBadTaggingLeaf for a leaf that is no score.
_eTypeResult TagWords(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::hindi
