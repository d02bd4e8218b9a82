// The peak resident memory of this process, for the benches that report it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace zuv::bench {

// In MiB. VmHWM, not getrusage: the rusage peak keeps that of the process that exec'd this program,
// so that a large parent such as a Python script would count.
inline double PeakResidentMiB() {
  constexpr double kKiBPerMiB = 1024;
  std::ifstream status("/proc/self/status");
  std::string field;
  for (uint64_t kib; status >> field;) {
    if (field == "VmHWM:" && status >> kib) return kib / kKiBPerMiB;
  }
  return 0;
}

}  // namespace zuv::bench
