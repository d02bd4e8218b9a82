/*
 * Builds a complete voice from a few constants. The duration, spectrum and log F0 trees ask first
 * for a pause and then for a vowel, and end in one of three steady pdfs. TinyModel puts the trees
 * together by stream, TinyConfig supplies the settings, and SaveTinyVoice writes both under one
 * stem. Tests rely on these numbers for file offsets, pitch and sample counts.
 */
#include "parametric/tiny_voice.h"

#include <cmath>

namespace zuv::test {
namespace {

using voicekit::Gaussian;

// Static means that start with `first`, and no movement.
Gaussian Steady(size_t order, std::vector<float> first, float voicingWeight = 0) {
  // Pads with zeros: an order of 25 gives 75 values, of which the first are those passed in.
  first.resize(3 * order);
  return {first, std::vector<float>(first.size(), 0.25f), voicingWeight};
}

std::vector<voicekit::ModelTree> Trees(size_t count, Gaussian pause, Gaussian vowel,
                                       Gaussian hiss) {
  // Negative links lead to nodes, positive ones to pdfs counted from one. For "s" the root answers
  // no and leads to node -1, which answers no again and ends at pdf 3, the hiss.
  const voicekit::ModelTree tree{{{.index = 0, .question = 0, .no = -1, .yes = kTinyPause},
                                  {.index = -1, .question = 1, .no = kTinyHiss, .yes = kTinyVowel}},
                                 {pause, vowel, hiss}};
  return std::vector(count, tree);
}

}  // namespace

voicekit::AcousticModel TinyModel() {
  voicekit::AcousticModel model;
  model.questions = {{"pause", {"*-pau+*", "*-sp+*", "*-sil+*"}}, {"vowel", {}}};
  for (const char letter : std::string_view("aeiou")) {
    for (const char* rest : {"+*", "?+*", "??+*"}) {
      // Covers names of one to three characters: "ow" matches "*-o?+*". A longer name would end at
      // the hiss.
      model.questions[1].patterns.push_back(std::string("*-") + letter + rest);
    }
  }

  const Gaussian duration{{4, 4, 4, 4, 4}, {1, 1, 1, 1, 1}};
  const auto logF0 = static_cast<float>(std::log(kTinyVoiceF0));
  const Gaussian unvoiced = Steady(1, {logF0}, 0);
  model.streams = {
      Trees(1, duration, duration, duration),
      Trees(kStatesPerLabel, Steady(25, {}), Steady(25, {6.5f, 1.5f}), Steady(25, {6, -0.75f})),
      Trees(kStatesPerLabel, unvoiced, Steady(1, {logF0}, 1), unvoiced),
      {{{}, {Steady(5, {-60, -40, -24, -14, -9})}}},
  };
  return model;
}

voicekit::VoiceConfig TinyConfig() {
  voicekit::VoiceConfig config;
  config.control.samplingRate = kTinyVoiceRate;
  config.control.alpha = 0.42f;
  config.control.trailingPause = 30;
  config.properties = {{"_language", "en"}, {"_country", "US"}, {"_locale", "en_US"}};
  return config;
}

void SaveTinyVoice(const std::string& stem, const voicekit::VoiceConfig& config, PdfForm form) {
  voicekit::SaveParametricVoice(stem, voicekit::WriteModel(TinyModel(), form), config);
}

}  // namespace zuv::test
