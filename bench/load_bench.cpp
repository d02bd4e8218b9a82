// Compares loads of the demo voices in pairs, each load in a fresh process of its own so that its
// peak is its own and nothing of it is loaded yet:
//
//   - a front end started from records of the cfg and lng, which this program opens, against one
//     started from the same files' paths, for f00 and for l01;
//   - the pool of IEngine::Initialize(folder, 1) against CreateEngine of l01's folder.
//
// The two loads of a pair take turns, round after round, the first changing places each round, so
// that the machine's load weighs on both alike. Each round gives a ratio of the first to the
// second; a line prints their median, in brackets the middle half of them, and then the median of
// each load. Only the call is timed. Its memory is the process's peak resident memory, and that
// peak less what was resident just before the call, which is the load's own.
//
//   load_bench VOICES [ROUNDS]   the pairs, ROUNDS rounds each (the default: 21)
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "peak_memory.h"
#include "zuv/engine_interface.h"
#include "zuv/tasks.h"

namespace {

using zuv::bench::PeakResidentMiB;
using zuv::bench::ResidentMiB;

constexpr int kDefaultRounds = 21;
constexpr std::string_view kLoadOption = "--load";

// The files of the demo voices, below the folder of voices.
constexpr std::string_view kParametricConfig = "/zuv_en_US_f00.cfg",
                           kParametricLanguage = "/zuv_en_US.lng", kUnitFolder = "/en_US_l01";

// What one load took.
struct Figures {
  double ms = 0, peakMiB = 0, ownMiB = 0;
};

// The call that loads, and that is timed.
using Call = std::function<bool()>;
// Readies the load of a voice below `voices`: the files that it opens for the call are not part of
// the load. The call is empty if they cannot be opened.
using Load = Call (*)(const std::string& voices);

std::optional<_VoiceDataFdInfo> OpenRecord(_eTypeVoiceFile kind, const std::string& path) {
  _VoiceDataFdInfo record{.reserved = 0,
                          .kind = kind,
                          .descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC),
                          .offset = 0,
                          .size = 0};
  struct stat status {};
  if (record.descriptor < 0 || fstat(record.descriptor, &status) != 0) return {};
  record.size = status.st_size;
  return record;
}

// Starts the global engine's front end from records of the two files; the library takes the
// descriptors over.
Call StartFromRecords(const std::string& cfg, const std::string& lng) {
  const auto config = OpenRecord(kVoiceFileConfig, cfg);
  const auto language = OpenRecord(kVoiceFileLanguageData, lng);
  if (!config || !language) return {};
  return [records = std::array{*config, *language}] {
    return ENGINE_InitializeFrontEnd_1(records.data(), records.size()) == kResultOk;
  };
}

std::string Below(const std::string& voices, std::string_view file) {
  return voices + std::string(file);
}

// IEngine::Initialize(folder, count) takes the database's name from the selection, so both loads
// of the pool start with l01 selected.
bool SelectUnitVoice(const std::string& voices) {
  return ENGINE_SetVoice(kModePlain, (voices + '/').c_str(), 0, "en", "US", "l", 1) == kResultOk;
}

struct NamedLoad {
  std::string_view name;
  Load load;
};

const std::array<NamedLoad, 6> kLoads{{
    {"f00-records",
     [](const std::string& voices) {
       return StartFromRecords(Below(voices, kParametricConfig),
                               Below(voices, kParametricLanguage));
     }},
    {"f00-paths",
     [](const std::string& voices) -> Call {
       return [cfg = Below(voices, kParametricConfig), lng = Below(voices, kParametricLanguage)] {
         return ENGINE_GetEngine()->Initialize(cfg.c_str(), lng.c_str()) == kResultOk;
       };
     }},
    {"l01-records",
     [](const std::string& voices) {
       const std::string folder = Below(voices, kUnitFolder);
       return StartFromRecords(folder + "/cfg", folder + "/lng");
     }},
    {"l01-paths",
     [](const std::string& voices) -> Call {
       return [folder = Below(voices, kUnitFolder)] {
         return ENGINE_GetEngine()->Initialize(folder.c_str()) == kResultOk;
       };
     }},
    {"l01-pool",
     [](const std::string& voices) -> Call {
       if (!SelectUnitVoice(voices)) return {};
       return [folder = Below(voices, kUnitFolder)] {
         return ENGINE_GetEngine()->Initialize(folder.c_str(), 1) == kResultOk;
       };
     }},
    {"l01-create",
     [](const std::string& voices) -> Call {
       if (!SelectUnitVoice(voices)) return {};
       return [folder = Below(voices, kUnitFolder)] {
         return CreateEngine(nullptr, folder.c_str(), nullptr, 1) == kTaskOk;
       };
     }},
}};

// The child's side: makes the load, prints its figures, and ends the engine's threads, if it has
// any, before the process ends.
int RunLoad(const std::string& voices, std::string_view name) {
  const auto named = std::ranges::find(kLoads, name, &NamedLoad::name);
  const Call call = named == kLoads.end() ? Call() : named->load(voices);
  if (!call) return 1;
  const double before = ResidentMiB();
  const auto start = std::chrono::steady_clock::now();
  const bool loaded = call();
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
  const double peak = PeakResidentMiB();
  if (!loaded || ReleaseEngine() != kTaskOk) return 1;
  std::printf("%f %f %f\n", time.count(), peak, peak - before);
  return 0;
}

// Runs one load in a child process; nothing if it failed.
std::optional<Figures> Measure(const char* self, const std::string& voices, std::string_view name) {
  std::array<int, 2> output{};
  if (pipe2(output.data(), O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string voicesArgument = voices, option(kLoadOption), nameArgument(name);
  std::array<char*, 5> arguments{const_cast<char*>(self), voicesArgument.data(), option.data(),
                                 nameArgument.data()};
  pid_t child = 0;
  const int failed =
      posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::string text;
  std::array<char, 256> buffer{};
  for (ssize_t count; !failed && (count = read(output[0], buffer.data(), buffer.size())) > 0;) {
    text.append(buffer.data(), count);
  }
  close(output[0]);
  int status = 0;
  if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return {};
  }
  Figures figures;
  if (std::sscanf(text.c_str(), "%lf %lf %lf", &figures.ms, &figures.peakMiB, &figures.ownMiB) !=
      3) {
    return {};
  }
  return figures;
}

// The median of `values`, and the first and third quartiles.
struct Spread {
  double median, low, high;
};

Spread SpreadOf(std::vector<double> values) {
  std::ranges::sort(values);
  const double last = values.size() - 1;
  return {values[std::lround(last / 2)], values[static_cast<size_t>(std::floor(last / 4))],
          values[static_cast<size_t>(std::ceil(last * 3 / 4))]};
}

struct Pair {
  std::string_view title, first, second;
};

// Both loads of a pair over `rounds` rounds, and what they took: a ratio of each round, and of
// each load the median.
bool Compare(const char* self, const std::string& voices, const Pair& pair, int rounds) {
  std::vector<Figures> ones, others;
  for (int round = 0; round < rounds; ++round) {
    std::optional<Figures> one, other;
    if (round % 2 == 0) {
      one = Measure(self, voices, pair.first);
      other = Measure(self, voices, pair.second);
    } else {
      other = Measure(self, voices, pair.second);
      one = Measure(self, voices, pair.first);
    }
    if (!one || !other) {
      std::fprintf(stderr, "load_bench: %s or %s failed\n", pair.first.data(), pair.second.data());
      return false;
    }
    ones.push_back(*one);
    others.push_back(*other);
  }
  const auto print = [&](const char* name, double Figures::*field, const char* unit) {
    std::vector<double> ratios, first, second;
    for (size_t i = 0; i < ones.size(); ++i) {
      ratios.push_back(ones[i].*field / others[i].*field);
      first.push_back(ones[i].*field);
      second.push_back(others[i].*field);
    }
    const Spread ratio = SpreadOf(ratios);
    std::printf("  %-9s %5.2f [%.2f-%.2f]  (%.2f to %.2f %s)\n", name, ratio.median, ratio.low,
                ratio.high, SpreadOf(first).median, SpreadOf(second).median, unit);
  };
  std::printf("%s, %d rounds:\n", pair.title.data(), rounds);
  print("time", &Figures::ms, "ms");
  print("peak", &Figures::peakMiB, "MiB");
  print("own peak", &Figures::ownMiB, "MiB");
  std::fflush(stdout);
  return true;
}

constexpr std::array<Pair, 3> kPairs{{
    {"f00's front end, from records to from paths", "f00-records", "f00-paths"},
    {"l01's front end, from records to from paths", "l01-records", "l01-paths"},
    {"l01, IEngine::Initialize(folder, 1) to CreateEngine", "l01-pool", "l01-create"},
}};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && argv[2] == kLoadOption) return RunLoad(argv[1], argv[3]);
  const int rounds = argc == 3 ? std::atoi(argv[2]) : kDefaultRounds;
  if (argc < 2 || argc > 3 || rounds < 1) {
    std::fputs("usage: load_bench VOICES [ROUNDS]\n", stderr);
    return 1;
  }
  // The port engine would look for a relative folder beside the library.
  const std::unique_ptr<char, decltype(&free)> voices(realpath(argv[1], nullptr), free);
  if (!voices) {
    std::fprintf(stderr, "load_bench: cannot find %s\n", argv[1]);
    return 1;
  }
  for (const Pair& pair : kPairs) {
    if (!Compare(argv[0], voices.get(), pair, rounds)) return 1;
  }
}
