// Listens to US English speech with pocketsphinx, to prove that a voice can be understood.
//
// It cannot hear everything: speech made of noise alone is still recognised. Measure the pitch too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuv::test {

struct Recording {
  std::vector<int16_t> samples;
  unsigned rate = 16000;
};

// The words heard in each recording, in lower case. Loading the models takes longer than hearing a
// sentence, so pass all recordings at once. Throws if the recogniser does not run.
std::vector<std::string> Recognise(const std::vector<Recording>& recordings);

// Substituted, dropped and inserted words over the number of words in `spoken`. Case and
// punctuation do not count. Working voices stay below 0.25, and broken ones are above 0.9.
double WordErrorRate(const std::vector<std::string>& spoken, const std::vector<std::string>& heard);

}  // namespace zuv::test
