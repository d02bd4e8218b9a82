// Prints, in MiB, the memory private to this process (Private_Clean plus Private_Dirty) after the
// parametric voice f00 has spoken the first line of standard input, the same after it has gone on
// speaking the lines in turn for MINUTES of audio, and the peak resident memory.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "zuv/engine.h"

namespace {

constexpr double kKiBPerMiB = 1024;
constexpr double kSecondsPerMinute = 60;

// The sum of the fields of smaps_rollup that count pages that no other process maps.
double PrivateMiB() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  uint64_t total = 0;
  std::string field;
  for (uint64_t kib; rollup >> field;) {
    if (field == "Private_Clean:" || field == "Private_Dirty:") {
      rollup >> kib;
      total += kib;
    }
  }
  return total / kKiBPerMiB;
}

// VmHWM, not getrusage: the rusage peak keeps that of the process that exec'd this program, so
// that a large parent such as a Python script would count.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string field;
  for (uint64_t kib; status >> field;) {
    if (field == "VmHWM:" && status >> kib) return kib / kKiBPerMiB;
  }
  return 0;
}

constexpr double kBytesPerSample = 2;

void OnAudio(const char*, int bytes, int, int, const char*, _eTypeResult, void* user) {
  *static_cast<double*>(user) += bytes / kBytesPerSample;
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> lines = Lines();
  char* end = nullptr;
  const double minutes = argc == 3 ? std::strtod(argv[2], &end) : 0;
  if (argc != 3 || *end != '\0' || lines.empty() || !(minutes >= 0) ||
      ENGINE_SetVoice(kModePlain, argv[1], 0, "en", "US", "f", 0) != kResultOk ||
      ENGINE_Initialize() != kResultOk) {
    std::cerr << "usage: memory_bench VOICE_ROOT MINUTES < TEXT\n";
    return 1;
  }
  double spoken = 0;  // samples
  ENGINE_SetAudioCallback(OnAudio, &spoken);
  if (ENGINE_InputText(lines.front().c_str()) != kResultOk) return 1;
  const double afterOneSentence = PrivateMiB();

  const double samples = minutes * kSecondsPerMinute * ENGINE_GetSamplingRate();
  for (size_t next = 1 % lines.size(); spoken < samples; next = (next + 1) % lines.size()) {
    if (ENGINE_InputText(lines[next].c_str()) != kResultOk) return 1;
    if (next == 0 && spoken == 0) return 1;  // text without speech would never end
  }
  std::cout << std::fixed << std::setprecision(1) << afterOneSentence << ' ' << PrivateMiB() << ' '
            << PeakResidentMiB() << '\n';
  ENGINE_Finalize();
}
