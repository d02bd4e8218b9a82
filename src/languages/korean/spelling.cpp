/*
 * Writes the sentence as one string of letter codes, with a separator between words that have
 * letters and none at either end. Each morpheme and word is left its count of codes, by which
 * later steps find their place.
 */
#include "languages/korean/jaso.h"

#include "utilities/hangul.h"

namespace zuv::korean {

JasoString SpellSentence(CUtterance& utterance) {
  JasoString jaso;
  bool pauseSince = false;  // a word since the last one with letters pauses after it
  for (CWord& word : utterance.words()) {
    uint32_t wordCodes = 0;
    for (Morpheme& morpheme : word.morphemes) {
      const std::optional<std::string> codes = HangulLetterCodes(word.TextOf(morpheme));
      morpheme.jasoCount = codes ? static_cast<uint32_t>(codes->size()) : 0;
      if (!codes || codes->empty()) continue;
      if (wordCodes == 0 && !jaso.codes.empty()) {
        jaso.Append(pauseSince ? kWordPause : kWordBlank, kSeparatorTag);
      }
      for (size_t i = 0; i < codes->size(); ++i) {
        jaso.Append(static_cast<char16_t>((*codes)[i]), morpheme.tag, i == 0);
      }
      wordCodes += morpheme.jasoCount;
    }
    word.jasoCount = wordCodes;
    const bool pauses = word.breakAfter == Break::Short || word.breakAfter == Break::Long;
    // A word without letters hands an earlier pause on, so the separator before the next letters
    // is still kWordPause.
    pauseSince = wordCodes ? pauses : pauseSince || pauses;
  }
  return jaso;
}

}  // namespace zuv::korean
