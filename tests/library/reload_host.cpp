// A host that loads the library, speaks with each voice, and unloads it again, many times over.
// Nothing may stay behind: no mapping, descriptor or thread, and no memory (AddressSanitizer's leak
// check at exit, or the allocator's own count without it).
#include <dlfcn.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "zuv/engine.h"

#define CALL(name) reinterpret_cast<decltype(&name)>(dlsym(library, #name))

// The library has functions of these names too, and must not call the host's.
extern "C" ZUV_API void initialize() { std::abort(); }
extern "C" ZUV_API void STRCPY() { std::abort(); }

namespace {

constexpr int kRounds = 100;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::printf("failed: %s\n", what);
  std::exit(EXIT_FAILURE);
}

void Speak(void* library, const char* root, const char* voice, unsigned speaker) {
  Require(CALL(ENGINE_SetVoice)(kModePlain, root, 0, "en", "US", voice, speaker) == kResultOk &&
              CALL(ENGINE_Initialize)() == kResultOk && CALL(ENGINE_InputText)("Hi.") == kResultOk,
          "starting a voice");
  short samples[80];
  Require(CALL(ENGINE_Synthesize)(samples) == kResultOk, "speaking");
}

void Round(const char* path, const char* root, bool finalises) {
  void* library = dlopen(path, RTLD_NOW);
  Require(library, "loading");
  Speak(library, root, "f", 0);
  Speak(library, root, "l", 1);
  if (finalises) CALL(ENGINE_Finalize)();
  dlclose(library);
  Require(!dlopen(path, RTLD_NOW | RTLD_NOLOAD), "unloading");
}

std::array<ptrdiff_t, 2> DescriptorsAndThreads() {
  using std::filesystem::directory_iterator;
  return {std::distance(directory_iterator("/proc/self/fd"), {}),
          std::distance(directory_iterator("/proc/self/task"), {})};
}

size_t AllocatedBytes() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

}  // namespace

int main(int, char** argv) {
  constexpr size_t kAllocatorCaches = 256 * 1024;
  Round(argv[1], argv[2], true);
  const auto handles = DescriptorsAndThreads();
  const size_t memory = AllocatedBytes();
  for (int round = 1; round < kRounds; ++round) Round(argv[1], argv[2], round % 2 == 0);
  Require(DescriptorsAndThreads() == handles, "closing descriptors and ending threads");
  Require(AllocatedBytes() < memory + kAllocatorCaches, "freeing memory");
}
