// Turns an analysed sentence into the port engine's markup (see xml_builder.h).
#pragma once

#include <string>

#include "frontend/output/phone_spelling.h"
#include "frontend/output/xml_builder.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

enum class ShownTag { None, PartOfSpeech, Lookup };

struct XmlDialect {
  // "<s>", with the voice's domain and then the random seed if there are any.
  static XmlDialect Default(const OutputSource& source);
  // "<s >", with the seed and then the domain or the voice's prosody weights. Stress is read from
  // the default bits of an id, and a predicted pause is written ";".
  static XmlDialect WithProsodyWeights(const OutputSource& source);

  std::string sentenceAttributes{};  // stand between "<s" and ">" as they are
  ShownTag tag = ShownTag::None;
  PhoneSpelling spelling;
  PauseMarks pauses{};
  bool namesPredictedPause = false;  // writes kModelPauseId as if it were a phone
  char sentenceMark = '.';
  // In a question between alternatives, the word before this one rises and is followed by a pause.
  std::optional<std::string_view> alternativeConjunction{};
  // Leaves out the breaks that no phone follows, except one that the last word itself carries.
  bool endsAtLastPhone = false;
};

// Silence after the sentence's last word has no next word to delay, so that word's
// Break::SsmlSilence becomes a Break::Ssml, in the utterance too.
std::string ComposeXml(const OutputSource& source, const XmlDialect& dialect);

// Adds the attributes that SSML has given an open word: its silence, rate, pitch and volume.
void AddProsody(const CWord& word, XmlBuilder& xml);

// Appends the markup as one item and copies it to the host's debug stream gXML_fp.
_eTypeResult QueueXml(std::string_view markup, SpeakingStyle style, CLabel& queue);

// Appends a record with the word's origin for each of its phones and one for its end, so that the
// bridge can tell which text a piece of audio speaks.
void WriteDurationRecords(const CUtterance& utterance, CLabel& queue);

}  // namespace zuv
