// Writes the seeds of each target to FOLDER/TARGET/.
#include <cstdio>

#include "fuzz/target.h"
#include "voicekit/common/files.h"

// Numbers start at zero for each target, so the third seed of c_strings goes to
// FOLDER/c_strings/seed-2. Anything but one argument gives the usage text and status 2.
int main(int count, char** arguments) {
  if (count != 2) {
    std::fputs("usage: zuv-fuzz-seeds FOLDER\n", stderr);
    return 2;
  }
  for (const auto& [name, create] : zuv::fuzz::Targets()) {
    const std::string stem = std::string(arguments[1]) + "/" + name + "/seed-";
    size_t number = 0;
    for (const zuv::Bytes& seed : create()->Seeds()) {
      zuv::voicekit::SaveBytes(stem + std::to_string(number++), seed);
    }
  }
}
