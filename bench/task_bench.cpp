// Loads the task API with the text on standard input.
//
//   task_bench VOICE_FOLDER THREADS   prints the tasks finished per second
//   task_bench VOICE_FOLDER waiting   prints the resident MiB with the queue full, and its length
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "zuv/tasks.h"

namespace {

constexpr int kTasksPerThread = 40;
constexpr double kMebibyte = 1 << 20;

// Null if the queue is full.
void* Start(const std::string& text) {
  void* task = CreateTask();
  SetTaskText(task, text.c_str());
  if (StartTask(task) == kTaskOk) return task;
  DeleteTask(task);
  return nullptr;
}

void PrintThroughput(const std::string& text, int threads) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<void*> tasks(threads * kTasksPerThread);
  for (void*& task : tasks) task = Start(text);
  const auto buffer = std::make_unique_for_overwrite<char[]>(kTaskAudioBytes);
  for (void* task : tasks) {
    while (FetchAudio(task, buffer.get()) > 0) {
    }
    DeleteTask(task);
  }
  const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
  std::cout << tasks.size() / time.count() << '\n';
}

// The one thread is held up by a task whose audio nobody fetches.
void PrintMemoryWhileWaiting(const std::string& text) {
  std::string endless;
  while (endless.size() < 100'000) endless += text;
  std::vector<void*> tasks = {Start(endless)};
  std::this_thread::sleep_for(std::chrono::seconds(1));
  while (void* task = Start(text)) tasks.push_back(task);

  size_t mappedPages = 0, residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  std::cout << residentPages * getpagesize() / kMebibyte << ' ' << tasks.size() - 1 << '\n';
  ReleaseCommonEngine();
  for (void* task : tasks) DeleteTask(task);
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc == 3 ? std::atoi(argv[2]) : 0;
  if (argc != 3 || CreateEngine(nullptr, argv[1], nullptr, std::max(threads, 1)) != kTaskOk) {
    std::cerr << "usage: task_bench VOICE_FOLDER (THREADS | waiting) < TEXT\n";
    return 1;
  }
  const std::string text(std::istreambuf_iterator<char>(std::cin), {});
  if (threads > 0) {
    PrintThroughput(text, threads);
  } else {
    PrintMemoryWhileWaiting(text);
  }
  ReleaseEngine();
}
