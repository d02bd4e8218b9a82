// Prints, in MiB, the memory private to this process (Private_Clean plus Private_Dirty) after the
// parametric voice f00 has spoken the first line of standard input, the same after it has gone on
// speaking the lines in turn for MINUTES of audio, and the peak resident memory.
//
// A second process that has spoken the same lines with the same voice stays meanwhile, as another
// host on the machine would: pages that the two map from one file then count as shared, as they
// are, and what is left is what each further process costs. With --alone there is none, and every
// page of the voice's files that this process has read counts as its own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "peak_memory.h"
#include "zuv/engine.h"

namespace {

using zuv::bench::PeakResidentMiB;

constexpr double kKiBPerMiB = 1024;
constexpr double kSecondsPerMinute = 60;
constexpr double kBytesPerSample = 2;
constexpr std::string_view kPeerOption = "--peer", kAloneOption = "--alone";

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

void OnAudio(const char*, int bytes, int, int, const char*, _eTypeResult, void* user) {
  *static_cast<double*>(user) += bytes / kBytesPerSample;
}

bool StartVoice(const char* root) {
  return ENGINE_SetVoice(kModePlain, root, 0, "en", "US", "f", 0) == kResultOk &&
         ENGINE_Initialize() == kResultOk;
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = write(descriptor, text.data(), text.size());
    if (count <= 0) return false;
    text.remove_prefix(count);
  }
  return true;
}

// The peer's side: speaks the lines that it is given up to an empty one, says so, and waits for
// its input to end.
int RunPeer(const char* root) {
  if (!StartVoice(root)) return 1;
  double spoken = 0;
  ENGINE_SetAudioCallback(OnAudio, &spoken);
  for (std::string line; std::getline(std::cin, line) && !line.empty();) {
    if (ENGINE_InputText(line.c_str()) != kResultOk) return 1;
  }
  std::cout << "ready" << std::endl;
  while (std::cin.ignore()) continue;
  ENGINE_Finalize();
  return 0;
}

// The other side: a peer that has spoken `lines`, and stays until it is dropped.
class Peer {
 public:
  static std::optional<Peer> Start(const char* self, const char* root,
                                   const std::vector<std::string>& lines) {
    std::array<int, 2> input{}, output{};
    if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string option(kPeerOption);
    std::array<char*, 4> arguments{const_cast<char*>(self), const_cast<char*>(root), option.data()};
    Peer peer;
    const int failed =
        posix_spawn(&peer.process_, "/proc/self/exe", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    peer.input_ = input[1];
    std::string message;
    for (const std::string& line : lines) message += line + '\n';
    message += '\n';
    char answer = 0;
    const bool ready = !failed && WriteAll(input[1], message) && read(output[0], &answer, 1) == 1;
    close(output[0]);
    if (failed) peer.process_ = 0;
    if (!ready) return {};
    return peer;
  }

  Peer(Peer&& other) noexcept
      : process_(std::exchange(other.process_, 0)), input_(std::exchange(other.input_, -1)) {}
  ~Peer() {
    if (input_ >= 0) close(input_);
    if (process_ > 0) waitpid(process_, nullptr, 0);
  }

 private:
  Peer() = default;
  pid_t process_ = 0;
  int input_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && argv[2] == kPeerOption) return RunPeer(argv[1]);
  const std::vector<std::string> lines = Lines();
  const bool alone = argc == 4 && argv[3] == kAloneOption;
  char* end = nullptr;
  const double minutes = argc == 3 || alone ? std::strtod(argv[2], &end) : 0;
  if (!end || *end != '\0' || lines.empty() || !(minutes >= 0) || !StartVoice(argv[1])) {
    std::cerr << "usage: memory_bench VOICE_ROOT MINUTES [--alone] < TEXT\n";
    return 1;
  }
  const auto peer = alone ? std::nullopt : Peer::Start(argv[0], argv[1], lines);
  if (!alone && !peer) {
    std::cerr << "memory_bench: the second process did not speak\n";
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
