#include "refused_allocations/refused_allocations.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <locale.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace {

std::atomic<size_t> gRefusedSize{0};        // of operator new; 0: refuse nothing
std::atomic<size_t> gRefusedZeroedSize{0};  // the same for calloc
std::atomic<size_t> gLargestGranted{SIZE_MAX};
std::atomic<bool> gCounting{false};
std::atomic<size_t> gCounted{0};
std::atomic<size_t> gRefusedOrdinal{0};  // from 1; 0: refuse none
std::atomic<bool> gOnAnyThread{true};    // else only the blocks of gCountingThread count
std::atomic<pthread_t> gCountingThread{};
std::atomic<bool> gThreadsRefused{false};

// The ordinals of the C blocks counted, the first kKeptCBlocks of them, in the order noted.
constexpr size_t kKeptCBlocks = 4096;
std::atomic<size_t> gCBlockOrdinals[kKeptCBlocks];
std::atomic<size_t> gCBlocksNoted{0};

// Counts one allocation while counting; true when it is the one to refuse.
bool RefusedByOrdinal(bool cBlock = false) {
  if (!gCounting.load()) return false;
  if (!gOnAnyThread.load() && !pthread_equal(pthread_self(), gCountingThread.load())) return false;
  const size_t ordinal = ++gCounted;
  if (cBlock) {
    const size_t at = gCBlocksNoted.fetch_add(1);
    if (at < kKeptCBlocks) gCBlockOrdinals[at] = ordinal;
  }
  return ordinal == gRefusedOrdinal.load();
}

bool AnythingRefused() {
  return gCounting.load() || gRefusedZeroedSize.load() != 0 || gLargestGranted.load() != SIZE_MAX;
}

// The functions that these stand in front of: those of a sanitizer's runtime where one is loaded,
// else the C library's.
struct NextFunctions {
  void* (*malloc)(size_t);
  void* (*calloc)(size_t, size_t);
  void* (*realloc)(void*, size_t);
  FILE* (*fopen)(const char*, const char*);
  DIR* (*opendir)(const char*);
  locale_t (*newlocale)(int, const char*, locale_t);
  int (*vasprintf)(char**, const char*, va_list);
  char* (*strdup)(const char*);
  char* (*strndup)(const char*, size_t);
  int (*posix_memalign)(void**, size_t, size_t);
  void* (*aligned_alloc)(size_t, size_t);
  void* (*memalign)(size_t, size_t);
  int (*pthread_create)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
};

template <typename Function>
void LookUp(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Null while they are being looked up, which may itself ask for a little memory.
const NextFunctions* Next() {
  static NextFunctions functions;
  static std::atomic<bool> known{false};
  static std::atomic<bool> lookingUp{false};
  if (known.load()) return &functions;
  if (lookingUp.exchange(true)) return nullptr;
  LookUp(functions.malloc, "malloc");
  LookUp(functions.calloc, "calloc");
  LookUp(functions.realloc, "realloc");
  LookUp(functions.fopen, "fopen");
  LookUp(functions.opendir, "opendir");
  LookUp(functions.newlocale, "newlocale");
  LookUp(functions.vasprintf, "vasprintf");
  LookUp(functions.strdup, "strdup");
  LookUp(functions.strndup, "strndup");
  LookUp(functions.posix_memalign, "posix_memalign");
  LookUp(functions.aligned_alloc, "aligned_alloc");
  LookUp(functions.memalign, "memalign");
  LookUp(functions.pthread_create, "pthread_create");
  known = true;
  return &functions;
}

// What is asked for while the functions are looked up comes from here and is never freed.
alignas(std::max_align_t) char gEarlyBlocks[4096];
std::atomic<size_t> gEarlyUsed{0};

void* EarlyBlock(size_t bytes) {
  const size_t rounded = (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                         alignof(std::max_align_t);
  const size_t at = gEarlyUsed.fetch_add(rounded);
  return at + rounded <= sizeof gEarlyBlocks ? gEarlyBlocks + at : nullptr;
}

void* NextMalloc(size_t size) {
  const NextFunctions* next = Next();
  return next ? next->malloc(size) : EarlyBlock(size);
}

// The code of the C library, the dynamic loader, the C++ runtime and the sanitizers' runtimes,
// whose own allocations are left alone, since not all of them survive a refusal: newlocale crashes,
// or leaves the next call broken, for some of its inner blocks (and so does std::locale with it),
// and ThreadSanitizer's runtime asks for memory in a thread that it does not follow yet. Everything
// else, the program and every package that it loads, is counted.
class RuntimeCode {
 public:
  RuntimeCode() { dl_iterate_phdr(NoteObject, this); }
  bool Holds(const void* address) const {
    const auto at = reinterpret_cast<uintptr_t>(address);
    return std::any_of(spans_.begin(), spans_.begin() + used_,
                       [at](const Span& span) { return at >= span.from && at < span.to; });
  }

 private:
  struct Span {
    uintptr_t from, to;
  };

  static bool IsRuntime(std::string_view path) {
    constexpr std::string_view kRuntimes[] = {
        "libc.so",     "ld-linux",   "libstdc++.so", "libgcc_s.so",   "libm.so",  "libasan.so",
        "libubsan.so", "libtsan.so", "liblsan.so",   "libpthread.so", "libdl.so", "librt.so"};
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return std::any_of(std::begin(kRuntimes), std::end(kRuntimes),
                       [name](std::string_view runtime) { return name.starts_with(runtime); });
  }

  static int NoteObject(dl_phdr_info* object, size_t, void* self) {
    auto& code = *static_cast<RuntimeCode*>(self);
    if (!object->dlpi_name || !IsRuntime(object->dlpi_name)) return 0;
    for (size_t i = 0; i < object->dlpi_phnum && code.used_ < code.spans_.size(); ++i) {
      const ElfW(Phdr)& segment = object->dlpi_phdr[i];
      if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
      const uintptr_t from = object->dlpi_addr + segment.p_vaddr;
      code.spans_[code.used_++] = {from, from + segment.p_memsz};
    }
    return 0;
  }

  std::array<Span, 64> spans_{};
  size_t used_ = 0;
};

// Set by the first object that refuses anything, before it does; the runtime is loaded by then.
std::atomic<const RuntimeCode*> gRuntime{nullptr};

void NoteTheRuntime() {
  static const RuntimeCode code;
  gRuntime = &code;
}

bool AskedByTheRuntime(const void* caller) {
  const RuntimeCode* runtime = gRuntime.load();
  return runtime && runtime->Holds(caller);
}

// Whether a C block of `size` bytes asked for from `caller` is refused; counts it if it is
// counted.
bool CBlockRefused(size_t size, const void* caller) {
  if (!AnythingRefused() || AskedByTheRuntime(caller)) return false;
  return RefusedByOrdinal(true) || size > gLargestGranted.load();
}

// The same for a call of the C library that asks for memory on the caller's behalf: one block.
bool CallRefused(const void* caller) { return CBlockRefused(0, caller); }

template <typename T>
T Refusal() {
  errno = ENOMEM;
  return T{};
}

// Whether a block of operator new is refused; counts it if it is counted.
bool NewBlockRefused(size_t size) {
  if (RefusedByOrdinal()) return true;
  if (size != 0 && size == gRefusedSize.load()) return true;
  return size > gLargestGranted.load();
}

void* Allocate(size_t size) {
  if (NewBlockRefused(size)) return nullptr;
  return NextMalloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

// The over-aligned forms of operator new. Their blocks, too, are freed by free.
void* AllocateAligned(size_t size, std::align_val_t alignment) {
  const NextFunctions* next = Next();
  if (!next || NewBlockRefused(size)) return nullptr;
  // posix_memalign asks for a power of two that is a multiple of the pointer size, as every
  // alignment that the language lets operator new be asked for is.
  void* block = nullptr;
  const auto bytes = std::max(static_cast<size_t>(alignment), sizeof(void*));
  return next->posix_memalign(&block, bytes, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

void* AllocateAlignedOrThrow(size_t size, std::align_val_t alignment) {
  void* block = AllocateAligned(size, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

// The program's own code is built with hidden symbols; these must take the place of the C
// library's for every package too.
#pragma GCC visibility push(default)

extern "C" void* malloc(size_t size) noexcept {
  if (CBlockRefused(size, __builtin_return_address(0))) return Refusal<void*>();
  return NextMalloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept {
  if (count != 0 && size > SIZE_MAX / count) return Refusal<void*>();
  const size_t bytes = count * size;
  const void* caller = __builtin_return_address(0);
  if (CBlockRefused(bytes, caller)) return Refusal<void*>();
  if (bytes != 0 && bytes == gRefusedZeroedSize.load() && !AskedByTheRuntime(caller)) {
    return Refusal<void*>();
  }
  const NextFunctions* next = Next();
  return next ? next->calloc(count, size) : EarlyBlock(bytes);
}

extern "C" void* realloc(void* block, size_t size) noexcept {
  const bool freesOnly = block != nullptr && size == 0;
  if (!freesOnly && CBlockRefused(size, __builtin_return_address(0))) return Refusal<void*>();
  const NextFunctions* next = Next();
  if (next) return next->realloc(block, size);
  return block ? nullptr : EarlyBlock(size);
}

extern "C" FILE* fopen(const char* path, const char* mode) {
  if (CallRefused(__builtin_return_address(0))) return Refusal<FILE*>();
  return Next()->fopen(path, mode);
}

extern "C" DIR* opendir(const char* path) {
  if (CallRefused(__builtin_return_address(0))) return Refusal<DIR*>();
  return Next()->opendir(path);
}

extern "C" locale_t newlocale(int categories, const char* name, locale_t base) noexcept {
  if (CallRefused(__builtin_return_address(0))) return Refusal<locale_t>();
  return Next()->newlocale(categories, name, base);
}

extern "C" int vasprintf(char** text, const char* format, va_list arguments) noexcept {
  if (CallRefused(__builtin_return_address(0))) {
    errno = ENOMEM;
    return -1;
  }
  return Next()->vasprintf(text, format, arguments);
}

extern "C" int asprintf(char** text, const char* format, ...) noexcept {
  if (CallRefused(__builtin_return_address(0))) {
    errno = ENOMEM;
    return -1;
  }
  va_list arguments;
  va_start(arguments, format);
  const int length = Next()->vasprintf(text, format, arguments);
  va_end(arguments);
  return length;
}

extern "C" char* strdup(const char* text) noexcept {
  if (CallRefused(__builtin_return_address(0))) return Refusal<char*>();
  return Next()->strdup(text);
}

extern "C" char* strndup(const char* text, size_t most) noexcept {
  if (CallRefused(__builtin_return_address(0))) return Refusal<char*>();
  return Next()->strndup(text, most);
}

// These tell a refusal by their result, as the C library's do, and leave errno alone.
extern "C" int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
  if (CBlockRefused(size, __builtin_return_address(0))) return ENOMEM;
  return Next()->posix_memalign(block, alignment, size);
}

extern "C" void* aligned_alloc(size_t alignment, size_t size) noexcept {
  if (CBlockRefused(size, __builtin_return_address(0))) return Refusal<void*>();
  return Next()->aligned_alloc(alignment, size);
}

extern "C" void* memalign(size_t alignment, size_t size) noexcept {
  if (CBlockRefused(size, __builtin_return_address(0))) return Refusal<void*>();
  return Next()->memalign(alignment, size);
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
  if (gThreadsRefused.load()) return EAGAIN;
  return Next()->pthread_create(thread, attributes, start, argument);
}

#pragma GCC visibility pop

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

void* operator new(size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

namespace zuv::test {

RefusedAllocations::RefusedAllocations(size_t size) { gRefusedSize = size; }
RefusedAllocations::~RefusedAllocations() { gRefusedSize = 0; }

RefusedZeroedBlocks::RefusedZeroedBlocks(size_t count, size_t size) {
  NoteTheRuntime();
  gRefusedZeroedSize = count * size;
}
RefusedZeroedBlocks::~RefusedZeroedBlocks() { gRefusedZeroedSize = 0; }

LargeAllocationsRefused::LargeAllocationsRefused(size_t size) {
  NoteTheRuntime();
  gLargestGranted = size;
}
LargeAllocationsRefused::~LargeAllocationsRefused() { gLargestGranted = SIZE_MAX; }

CountedAllocations::CountedAllocations(size_t refused, Counted counted) {
  NoteTheRuntime();
  gOnAnyThread = counted == Counted::OnAnyThread;
  gCountingThread = pthread_self();
  gCounted = 0;
  gCBlocksNoted = 0;
  gRefusedOrdinal = refused;
  gCounting = true;
}

CountedAllocations::~CountedAllocations() {
  gCounting = false;
  gRefusedOrdinal = 0;
}

size_t CountedAllocations::count() const { return gCounted.load(); }

RefusedThreads::RefusedThreads() { gThreadsRefused = true; }
RefusedThreads::~RefusedThreads() { gThreadsRefused = false; }

std::vector<size_t> CBlocksLastCounted() {
  std::vector<size_t> ordinals(std::min(gCBlocksNoted.load(), kKeptCBlocks));
  for (size_t i = 0; i < ordinals.size(); ++i) ordinals[i] = gCBlockOrdinals[i];
  std::ranges::sort(ordinals);
  return ordinals;
}

std::vector<size_t> RefusedOrdinals(const Allocations& blocks, size_t everyUpTo,
                                    size_t mostOfTheRest) {
  std::vector<size_t> ordinals = RefusedOrdinals(blocks.count, everyUpTo, mostOfTheRest);
  ordinals.insert(ordinals.end(), blocks.cBlocks.begin(), blocks.cBlocks.end());
  std::ranges::sort(ordinals);
  const auto [end, last] = std::ranges::unique(ordinals);
  ordinals.erase(end, last);
  return ordinals;
}

std::vector<size_t> RefusedOrdinals(size_t count, size_t everyUpTo, size_t mostOfTheRest) {
  std::vector<size_t> ordinals;
  const size_t every = std::min(count, everyUpTo);
  for (size_t n = 1; n <= every; ++n) ordinals.push_back(n);
  const size_t rest = count - every;
  const size_t tried = std::min(rest, mostOfTheRest);
  for (size_t i = 1; i <= tried; ++i) ordinals.push_back(every + i * rest / tried);
  return ordinals;
}

}  // namespace zuv::test
