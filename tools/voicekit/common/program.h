// The command line of the voicekit programs: each takes a fixed number of paths and answers --help.
#pragma once

#include <optional>
#include <string_view>

namespace zuv::voicekit {

struct ProgramUsage {
  int paths;                  // how many arguments the program takes
  std::string_view synopsis;  // "FOLDER OUT.lng"
  std::string_view help;      // what it reads and what it writes, ending in a line break
};

// nullopt when the arguments are the paths that `usage` asks for; otherwise the exit code to end
// with at once, after printing the help (0, for --help) or the synopsis (2).
std::optional<int> CheckArguments(int argc, char** argv, const ProgramUsage& usage);

}  // namespace zuv::voicekit
