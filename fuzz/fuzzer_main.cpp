// Hands one target to libFuzzer, which passes over arguments that begin with two hyphens.
//
//     zuv-fuzz                                   names the targets
//     zuv-fuzz --TARGET [option | folder]...     fuzzes; given files, it runs just those
//     zuv-fuzz --TARGET --seeds                  fails unless every seed gets all the way
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/target.h"

using zuv::fuzz::Targets;

namespace {

zuv::fuzz::Target* target;

// A seed that stops short here but not in the tests means that this build reads other bytes: the
// fuzzing would go on, never reaching what lies behind the loader.
int RunSeeds(const char* name) {
  const std::vector<zuv::Bytes> seeds = target->Seeds();
  size_t failed = 0;
  for (size_t i = 0; i < seeds.size(); ++i) {
    if (target->Run(seeds[i])) continue;
    std::fprintf(stderr, "%s: seed %zu does not get all the way\n", name, i);
    ++failed;
  }
  std::printf("%s: %zu seeds, %zu stopped short\n", name, seeds.size(), failed);
  return seeds.empty() || failed > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  for (const auto& [name, create] : Targets()) {
    if (*count < 2) std::puts(name.c_str());
    if (*count >= 2 && (*arguments)[1] == "--" + name) target = create().release();
  }
  if (!target) std::exit(*count < 2 ? EXIT_SUCCESS : EXIT_FAILURE);
  std::atexit([] { delete target; });
  if (*count == 3 && std::string_view((*arguments)[2]) == "--seeds") {
    std::exit(RunSeeds((*arguments)[1] + 2));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->Run({data, size});
  return 0;
}

// AddressSanitizer knows where a heap block ends but not where a mapped file does, so the linker
// turns the library's mappings into heap blocks. Such a block holds the only copy of the file's
// bytes: giving its pages back, as a loader may do with a mapping it has checked, would turn them
// into zeros, so that advice is taken and ignored.
extern "C" void* __wrap_mmap(void*, size_t size, int, int, int descriptor, off_t offset) {
  void* block;
  if (posix_memalign(&block, getpagesize(), size) != 0) return MAP_FAILED;
  if (pread(descriptor, block, size, offset) == static_cast<ssize_t>(size)) return block;
  std::free(block);
  return MAP_FAILED;
}

extern "C" int __wrap_munmap(void* block, size_t) {
  std::free(block);
  return 0;
}

extern "C" int __real_madvise(void* pages, size_t size, int advice);

extern "C" int __wrap_madvise(void* pages, size_t size, int advice) {
  return advice == MADV_DONTNEED ? 0 : __real_madvise(pages, size, advice);
}
