// Prints the milliseconds from ENGINE_InputText to the first audio or to its result, and that
// result. The text comes from standard input; the engine has spoken once before. The median of RUNS
// counts.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "zuv/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

void OnAudio(const char*, int bytes, int, int, const char*, _eTypeResult, void* user) {
  auto& first = *static_cast<std::optional<Clock::time_point>*>(user);
  if (bytes == 0 || first) return;
  first = Clock::now();
  ENGINE_Stop();
}

double FirstAudioMs(const char* text, _eTypeResult& result) {
  std::optional<Clock::time_point> first;
  ENGINE_SetAudioCallback(OnAudio, &first);
  const auto start = Clock::now();
  result = ENGINE_InputText(text);
  return std::chrono::duration<double, std::milli>(first.value_or(Clock::now()) - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || ENGINE_SetVoice(kModePlain, argv[1], 0, "en", "US", "f", 0) != kResultOk ||
      ENGINE_Initialize() != kResultOk) {
    std::cerr << "usage: first_audio_bench VOICE_ROOT RUNS < TEXT\n";
    return 1;
  }
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  _eTypeResult result;
  FirstAudioMs("Warm up.", result);
  std::vector<double> times(std::max(std::stoi(argv[2]), 1));
  for (double& time : times) time = FirstAudioMs(text.c_str(), result);
  std::ranges::sort(times);
  std::cout << times[times.size() / 2] << ' ' << result << '\n';
  ENGINE_Finalize();
}
