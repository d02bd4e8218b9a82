// A loaded neural model, and all that a driver says with it.
#pragma once

#include <memory>
#include <string>

#include "port/neural/driver/driver.h"
#include "voicekit/neural/seeded_models.h"

namespace zuv::test {

std::unique_ptr<neural::Tacotron> LoadVoice(const voicekit::nn::NeuralVoice& voice);

// One text for a sequence: its symbols, each with its break in ms if it has one, as in "a,(300)b."
std::string Spell(const neural::Tacotron& model, const neural::Symbols& symbols);

struct Recording {
  // `text` is in the form of a cache entry. The driver is told to stop after that many samples.
  Recording(const neural::Tacotron& model, std::string_view text, int seed = -1,
            size_t stopAfter = SIZE_MAX);

  std::vector<int16_t> samples;
  std::vector<std::vector<float>> features;
  std::string passes;   // the symbols of each, and a blank after it
  std::string symbols;  // those that had an event
  std::vector<uint64_t> starts;
};

}  // namespace zuv::test
