// Lets a Russian voice say words in Latin letters and in Hangul with its own sounds.
#pragma once

namespace zuv {
class CLanguageData;
class CUtterance;
}  // namespace zuv

namespace zuv::russian {

// Replaces the text of such a word by Russian phoneme names, which are then its pronunciation. Each
// run of Latin letters is read as English, by the main lexicon or else the letter-to-sound model,
// and the rest of the word is dropped. A Latin word that neither can read stays as it is.
void RewriteForeignWords(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::russian
