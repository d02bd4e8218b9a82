/*
 * Opens the files of a voice for reading, by path or as windows onto descriptors that the host
 * passed in. Both ways end in Window, which checks the descriptor and fixes the range that later
 * reads and mappings stay within. Files and records that name one descriptor share a single object
 * for it, and with it the flag that says whether the library closes it.
 */
#include "voice/voice_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace zuv {

class SharedDescriptor {
 public:
  explicit SharedDescriptor(int number) : number_(number) {}
  SharedDescriptor(const SharedDescriptor&) = delete;
  SharedDescriptor& operator=(const SharedDescriptor&) = delete;
  ~SharedDescriptor() {
    if (owned_) close(number_);
  }

  int number() const { return number_; }
  void TakeOver() noexcept { owned_ = true; }
  // One that the library opened itself.
  void Adopt(int number) {
    number_ = number;
    owned_ = true;
  }

 private:
  int number_;
  // Goes from false to true and never back. As the flag is shared, one record taking over settles
  // the closing for every holder.
  bool owned_ = false;
};

namespace {

constexpr int kNoDescriptor = -1;

// Most of the time for loading a lexicon would go into faulting its pages in one by one.
Bytes NewBlock(size_t size) {
  constexpr size_t kPage = 4096, kWorthAdvising = 32 * kPage;
  Bytes bytes;
  bytes.reserve(size);
  void* pages = bytes.data();
  // std::align moves `pages` up to a page boundary and takes the skipped bytes off `room`. A block
  // of 131072 bytes that starts 16 bytes into a page skips 4080, which leaves 126992, so 31 whole
  // pages are advised.
  if (size_t room = size; size >= kWorthAdvising && std::align(kPage, kPage, pages, room)) {
    for (const int advice : {MADV_HUGEPAGE, MADV_POPULATE_WRITE}) {
      // The result is ignored because the advice affects only speed: a kernel that refuses it
      // still leaves a usable block.
      madvise(pages, room / kPage * kPage, advice);
    }
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

// What will own the descriptor is made first, so that memory running out leaves none open.
std::optional<VoiceFile> VoiceFile::Open(const std::string& path) {
  auto descriptor = std::make_shared<SharedDescriptor>(kNoDescriptor);
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  const int number = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (number < 0) return std::nullopt;
  descriptor->Adopt(number);
  return Window(std::move(descriptor), 0, std::nullopt);
}

std::optional<VoiceFile> VoiceFile::Window(std::shared_ptr<SharedDescriptor> descriptor,
                                           uint64_t offset, std::optional<uint64_t> declaredSize) {
  struct stat status;
  if (fstat(descriptor->number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto fileSize = static_cast<uint64_t>(status.st_size);
  // An offset past the end gives 0 here instead of wrapping round to a huge size.
  const uint64_t available = fileSize - std::min(offset, fileSize);

  VoiceFile file;
  file.descriptor_ = std::move(descriptor);
  file.offset_ = offset;
  file.declaredSize_ = declaredSize.value_or(available);
  // With 400 bytes available, a declared 300 gives 300, while 500 and 0 both give 400.
  file.size_ = file.declaredSize_ == 0 ? available : std::min(file.declaredSize_, available);
  return file;
}

int VoiceFile::descriptor() const { return descriptor_->number(); }

bool VoiceFile::Read(uint64_t position, std::span<uint8_t> out) const {
  // Written as a subtraction because `position + out.size()` could overflow and pass the check.
  if (position > size_ || out.size() > size_ - position) return false;
  while (!out.empty()) {
    const ssize_t count = pread(descriptor(), out.data(), out.size(), offset_ + position);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    position += count;
    out = out.subspan(count);
  }
  return true;
}

std::optional<Bytes> VoiceFile::ReadBlock(uint64_t position, uint64_t size) const {
  // Checked before the block is allocated, so a wild size fails without asking for memory.
  if (position > size_ || size > size_ - position) return std::nullopt;
  Bytes bytes = NewBlock(size);
  if (!Read(position, bytes)) return std::nullopt;
  return bytes;
}

std::optional<SharedBytes> VoiceFile::Map() const {
  FileMapper mapping(descriptor(), offset_, size_);
  if (mapping.empty()) return std::nullopt;
  return SharedBytes(std::move(mapping));
}

std::vector<DescriptorRecord> DescriptorRecord::From(std::span<const _VoiceDataFdInfo> records) {
  std::map<int, std::shared_ptr<SharedDescriptor>> byNumber;
  std::vector<DescriptorRecord> result;
  for (const _VoiceDataFdInfo& given : records) {
    DescriptorRecord& record = result.emplace_back();
    record.kind_ = static_cast<_eTypeVoiceFile>(given.kind);
    record.offset_ = given.offset;
    record.size_ = given.size;
    // Hosts leave the records that they do not use zeroed, so 0 is no descriptor either.
    if (given.descriptor <= 0) continue;
    auto& shared = byNumber[given.descriptor];
    if (!shared) shared = std::make_shared<SharedDescriptor>(given.descriptor);
    record.descriptor_ = shared;
  }
  return result;
}

void DescriptorRecord::TakeOver() noexcept {
  if (descriptor_) descriptor_->TakeOver();
}

std::optional<VoiceFile> DescriptorRecord::Peek() const {
  return present() ? VoiceFile::Window(descriptor_, offset_, size_) : std::nullopt;
}

std::optional<VoiceFile> DescriptorRecord::Take() {
  if (!present()) return std::nullopt;
  // Comes before Window, so that a descriptor which turns out unreadable is still closed with its
  // last holder.
  descriptor_->TakeOver();
  return VoiceFile::Window(std::exchange(descriptor_, nullptr), offset_, size_);
}

}  // namespace zuv
