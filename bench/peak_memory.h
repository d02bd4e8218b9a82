// The resident memory of this process, now and at its peak, for the benches that report it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace zuv::bench {

// A field of /proc/self/status that counts KiB, in MiB.
inline double StatusMiB(std::string_view name) {
  constexpr double kKiBPerMiB = 1024;
  std::ifstream status("/proc/self/status");
  std::string field;
  for (uint64_t kib; status >> field;) {
    if (field == name && status >> kib) return kib / kKiBPerMiB;
  }
  return 0;
}

// VmHWM, not getrusage: the rusage peak keeps that of the process that exec'd this program, so
// that a large parent such as a Python script would count.
inline double PeakResidentMiB() { return StatusMiB("VmHWM:"); }

inline double ResidentMiB() { return StatusMiB("VmRSS:"); }

}  // namespace zuv::bench
