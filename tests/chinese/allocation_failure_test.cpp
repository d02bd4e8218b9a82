// What the module's calls answer when the memory for a result runs out, and what they ask for. This
// program's allocations go through the operators below, which refuse blocks of one chosen size, or
// above one, while a test asks them to.
#include <gmock/gmock.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "voicekit/chinese/letter_to_sound_model.h"
#include "zuv/chinese.h"

namespace {

std::atomic<size_t> gRefusedSize{0};  // 0: refuse nothing
std::atomic<size_t> gLargestGranted{SIZE_MAX};

void* Allocate(size_t size) {
  if (size != 0 && size == gRefusedSize.load()) return nullptr;
  if (size > gLargestGranted.load()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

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

namespace zuv::test {
namespace {

constexpr size_t kLargestModelBlock = 1 << 20;

// Refuses every block of `size` bytes while it lives.
class RefusedAllocations {
 public:
  explicit RefusedAllocations(size_t size) { gRefusedSize = size; }
  ~RefusedAllocations() { gRefusedSize = 0; }
  RefusedAllocations(const RefusedAllocations&) = delete;
  RefusedAllocations& operator=(const RefusedAllocations&) = delete;
};

// Refuses every block larger than `size` bytes while it lives.
class LargeAllocationsRefused {
 public:
  explicit LargeAllocationsRefused(size_t size) { gLargestGranted = size; }
  ~LargeAllocationsRefused() { gLargestGranted = SIZE_MAX; }
  LargeAllocationsRefused(const LargeAllocationsRefused&) = delete;
  LargeAllocationsRefused& operator=(const LargeAllocationsRefused&) = delete;
};

// A stream said to be far larger than it is costs no more than the model that it holds.
TEST(ChineseAllocations, LoadALetterToSoundModelByWhatTheStreamHolds) {
  TempFolder folder;
  const Bytes model = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
  const std::string path = folder.write("zh.cart", model);
  for (const uint32_t size : {uint32_t{1} << 30, UINT32_MAX}) {
    CART_Model cart{};
    CART_Initialize(&cart);
    FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    {
      const LargeAllocationsRefused refused(kLargestModelBlock);
      EXPECT_EQ(CART_Load1(&cart, stream, size), 0) << size;
    }
    std::fclose(stream);
    EXPECT_EQ(cart.loadSize, std::ssize(model) - 3);
    CART_Finalize(&cart);
  }
}

TEST(ChineseAllocations, PassBackAPhoneticStringThatTheQueueCannotStore) {
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  ASSERT_EQ(CHINESE_Initialize(&files), kResultOk);
  const char* text = "我们研究生命，他们研究起源，你们研究世界。";
  CLabel labels;
  ASSERT_EQ(CHINESE_Process(text, &labels, 1, 1), kResultOk);
  const std::string pinyin = labels.GetPhoneticString();
  const size_t labelCount = labels.items().size();
  CHINESE_Clean();
  labels.Finalize();

  // The queue's copy of the string is the one block of its length and its end.
  {
    const RefusedAllocations refused(pinyin.size() + 1);
    EXPECT_EQ(CHINESE_Process(text, &labels, 1, 1), kResultPhoneticStringNotStored);
  }
  EXPECT_EQ(labels.items().size(), labelCount);  // the labels stay
  EXPECT_EQ(labels.GetPhoneticString(), nullptr);
  CHINESE_Clean();
  CHINESE_Finalize();
}

}  // namespace
}  // namespace zuv::test
