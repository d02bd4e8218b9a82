// What the module's calls answer when the memory for a result runs out, and what they ask for. This
// program's allocations go through the operators below, and its C records' through calloc below,
// which refuse blocks of one chosen size, or above one, while a test asks them to.
#include <dlfcn.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "chinese/test_voice.h"
#include "frontend/utterance/label_queue.h"
#include "voicekit/chinese/letter_to_sound_model.h"
#include "zuv/chinese.h"

namespace {

std::atomic<size_t> gRefusedSize{0};        // 0: refuse nothing
std::atomic<size_t> gRefusedZeroedSize{0};  // the same for calloc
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

using ZeroedAllocator = void* (*)(size_t, size_t);

// The calloc that this one stands in front of. Looking it up may itself ask for a little zeroed
// memory, which comes from here and is never freed.
ZeroedAllocator NextCalloc() {
  static std::atomic<ZeroedAllocator> next{nullptr};
  static std::atomic<bool> lookingUp{false};
  if (ZeroedAllocator known = next.load()) return known;
  if (lookingUp.exchange(true)) return nullptr;
  next = reinterpret_cast<ZeroedAllocator>(dlsym(RTLD_NEXT, "calloc"));
  return next.load();
}

alignas(std::max_align_t) char gEarlyBlocks[4096];
std::atomic<size_t> gEarlyUsed{0};

void* EarlyBlock(size_t bytes) {
  const size_t rounded = (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                         alignof(std::max_align_t);
  const size_t at = gEarlyUsed.fetch_add(rounded);
  return at + rounded <= sizeof gEarlyBlocks ? gEarlyBlocks + at : nullptr;
}

}  // namespace

extern "C" void* calloc(size_t count, size_t size) {
  if (count != 0 && size > SIZE_MAX / count) return nullptr;
  if (count * size != 0 && count * size == gRefusedZeroedSize.load()) return nullptr;
  if (count * size > gLargestGranted.load()) return nullptr;
  const ZeroedAllocator next = NextCalloc();
  return next ? next(count, size) : EarlyBlock(count * size);
}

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

// Refuses every zeroed block (calloc) of `count` elements of `size` bytes while it lives.
class RefusedZeroedBlocks {
 public:
  RefusedZeroedBlocks(size_t count, size_t size) { gRefusedZeroedSize = count * size; }
  ~RefusedZeroedBlocks() { gRefusedZeroedSize = 0; }
  RefusedZeroedBlocks(const RefusedZeroedBlocks&) = delete;
  RefusedZeroedBlocks& operator=(const RefusedZeroedBlocks&) = delete;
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

// 你好。 is one word with phones and six records: the block of its word and the block of its
// records can each be refused, and either failure is the analysis's.
TEST(ChineseAllocations, FailAnAnalysisWhoseRecordsCannotBeHeld) {
  TempFolder folder;
  _TypeModelFiles files;
  WriteMandarinTestVoice(folder, files);
  CHINESE_Context context{};
  ASSERT_EQ(CHINESE_InitLingAnal(&files, &context), 0);
  InfoLabRecords records;
  CHINESE_InitInfoLab(&records);
  const std::string text = "\xC4\xE3\xBA\xC3\xA1\xA3";  // 你好。 in GB
  ASSERT_EQ(CHINESE_ProcessLingAnal(&context, text.c_str(), &records), 0);
  ASSERT_EQ(records.count, 6);
  ASSERT_EQ(GetSizeMyVector(&context.sentence), 1);

  const struct {
    const char* what;
    size_t count, size;
  } blocks[] = {{"the word", 1, sizeof(CHINESE_Word)}, {"the records", 6, sizeof(InfoLab)}};
  for (const auto& [what, count, size] : blocks) {
    SCOPED_TRACE(what);
    {
      const RefusedZeroedBlocks refused(count, size);
      EXPECT_EQ(CHINESE_ProcessLingAnal(&context, text.c_str(), &records), -1);
    }
    EXPECT_EQ(records.count, 0);
    EXPECT_EQ(records.records, nullptr);
    EXPECT_EQ(GetSizeMyVector(&context.sentence), 0);
  }

  // A sentence that cannot be sized is left empty.
  {
    const RefusedZeroedBlocks refused(3, sizeof(CHINESE_Word));
    EXPECT_EQ(CHINESE_SetEojeolSize(&context.sentence, 3), -1);
  }
  EXPECT_EQ(GetSizeMyVector(&context.sentence), 0);
  EXPECT_EQ(CHINESE_SetEojeolSize(&context.sentence, 3), 0);
  EXPECT_EQ(GetSizeMyVector(&context.sentence), 3);
  CHINESE_ClearInfoLab(&records);
  CHINESE_ClearLingAnal(&context);
}

}  // namespace
}  // namespace zuv::test
