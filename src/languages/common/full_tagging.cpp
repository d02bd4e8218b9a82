/*
 * Keeps a maximum-entropy tagger in the model slot of the language data and runs it over the words
 * of an utterance. FullTags relies on LoadTagger having filled that slot. Its tags can then be
 * shortened, attribute by attribute, to one that the tag set knows.
 */
#include "languages/common/full_tagging.h"

#include <iterator>
#include <stdexcept>

#include "tagger/me_tagger.h"

namespace zuv {

using metagger::MeTagger;

_eTypeResult LoadTagger(CLanguageData& data) {
  // Emptied first, so that neither an empty section nor a failed load leaves an earlier tagger in
  // the slot.
  data.setModel<MeTagger>(nullptr);
  if (!data.additionalBinary().loaded()) return kResultOk;
  auto tagger = std::make_unique<MeTagger>();
  try {
    tagger->loadModelFromBuffer(AsText(data.additionalBinary().image()));
  } catch (const std::runtime_error&) {
    return kResultImageUnreadable;
  }
  data.setModel(std::move(tagger));
  return kResultOk;
}

std::vector<std::string> FullTags(const CUtterance& utterance, const CLanguageData& data) {
  std::vector<std::string> tags(utterance.words().size());
  const MeTagger* tagger = data.model<MeTagger>();
  if (!tagger) return tags;

  // A word that reads like a sentence bound is kept from the tagger, which would not count it.
  std::vector<std::string_view> tokens{metagger::kSentenceStart};
  // Entry n is the tag of the n-th word handed to the tagger. Skipped words have no entry, so
  // after one of them token numbers run behind word positions.
  std::vector<std::string*> places;
  auto place = tags.begin();
  for (const CWord& word : utterance.words()) {
    std::string& tag = *place++;
    if (word.text() == metagger::kSentenceStart || word.text() == metagger::kSentenceEnd) continue;
    tokens.push_back(word.text());
    places.push_back(&tag);
  }
  tokens.push_back(metagger::kSentenceEnd);

  std::vector<metagger::Tagged> records;
  tagger->metag_(tokens.begin(), tokens.end(), std::back_inserter(records));
  for (metagger::Tagged& record : records) {
    if (!record.isMarker) *places.at(record.tokenNo) = std::move(record.tag);
  }
  return tags;
}

std::string_view convertPoSTagStringDegressive(std::string_view tag, const CPoSTagSet& tagSet) {
  std::string_view start = tag;
  while (!tagSet.IdOf(start)) {
    const size_t colon = start.rfind(':');
    if (colon == std::string_view::npos) return tag;
    start = start.substr(0, colon);
  }
  return start;
}

}  // namespace zuv
