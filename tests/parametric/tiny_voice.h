// A parametric voice with three sounds, which speaks any labels of the form "..-PHONE+..".
//
// Pauses ("pau", "sp", "sil") are silent. Phones whose name starts with a, e, i, o or u are a dull
// vowel at kTinyVoiceF0 (in US English only if they are known vowels, such as "aa"). All others are
// a bright hiss. At normal speed a phone lasts 90 ms.
#pragma once

#include <string>

#include "voicekit/parametric/model_writer.h"

namespace zuv::test {

inline constexpr int kTinyVoiceRate = 16000;
inline constexpr int kTinyVoicePhoneSamples = 1440;
inline constexpr double kTinyVoiceF0 = 160;

// The numbers of the pdfs in each of its trees.
enum TinySound { kTinyPause = 1, kTinyVowel, kTinyHiss };

voicekit::AcousticModel TinyModel();

// US English at 16 kHz with the default vocoder and short pauses, and the locale's properties.
voicekit::VoiceConfig TinyConfig();

// Writes `stem` + ".dt", ".qs", ".am" and ".cfg". A stem is like ROOT + "/zuv_en_US_f00".
void SaveTinyVoice(const std::string& stem, const voicekit::VoiceConfig& config = TinyConfig(),
                   PdfForm form = PdfForm::Compact1);

}  // namespace zuv::test
