#include "voicekit/common/program.h"

#include <fmt/core.h>

#include <cstdio>

namespace zuv::voicekit {

std::optional<int> CheckArguments(int argc, char** argv, const ProgramUsage& usage) {
  const std::string_view name = argc > 0 ? argv[0] : "program";
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    fmt::print("usage: {} {}\n\n{}", name, usage.synopsis, usage.help);
    return 0;
  }
  if (argc == usage.paths + 1) return std::nullopt;
  fmt::print(stderr, "usage: {} {}\n(--help says more)\n", name, usage.synopsis);
  return 2;
}

}  // namespace zuv::voicekit
