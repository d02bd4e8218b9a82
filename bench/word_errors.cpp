// Prints the share of words that a recogniser gets wrong in WAV files, one for each line of a text.
#include <iostream>

#include "support/recogniser.h"
#include "utilities/ascii.h"
#include "utilities/wave_header.h"
#include "voicekit/common/files.h"

using namespace zuv;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: word_errors SENTENCES WAV...\n";
    return 1;
  }
  const std::string text = voicekit::LoadText(argv[1]);
  const auto lines = SplitWords(text, "\n");
  std::vector<test::Recording> recordings;
  for (int i = 2; i < argc; ++i) {
    const Bytes file = voicekit::LoadBytes(argv[i]);
    ByteReader in(file);
    const auto header = in.read<WaveHeader>();
    recordings.push_back({Table<int16_t>(in.rest()).copy(), header.samplingRate});
  }
  std::cout << test::WordErrorRate({lines.begin(), lines.end()}, test::Recognise(recordings))
            << '\n';
}
