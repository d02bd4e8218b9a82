// Hands one target to libFuzzer, which passes over arguments that begin with two hyphens.
//
//     zuv-fuzz                                   names the targets
//     zuv-fuzz --TARGET [option | folder]...     fuzzes; given files, it runs just those
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/target.h"

using zuv::fuzz::Targets;

namespace {

zuv::fuzz::Target* target;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  for (const auto& [name, create] : Targets()) {
    if (*count < 2) std::puts(name.c_str());
    if (*count >= 2 && (*arguments)[1] == "--" + name) target = create().release();
  }
  if (!target) std::exit(*count < 2 ? EXIT_SUCCESS : EXIT_FAILURE);
  std::atexit([] { delete target; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  target->Run({data, size});
  return 0;
}

// AddressSanitizer knows where a heap block ends but not where a mapped file does, so the linker
// turns the library's mappings into heap blocks.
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
