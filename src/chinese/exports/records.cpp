// The growable arrays and the string map of the Mandarin module's C calls.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "zuv/chinese_records.h"

namespace {

constexpr uint64_t kFirstCapacity = 10;
constexpr uint64_t kBucketsSearched = 257;
constexpr size_t kKeyLength = MYMAP_KEY_SIZE - 1;
constexpr int kFailed = -1;

// A zero-filled block of `count` elements holding the first `kept` of `old`.
void* Resized(const void* old, uint64_t kept, uint64_t count, uint64_t size) {
  if (count != 0 && size > SIZE_MAX / count) return nullptr;
  void* block = count == 0 ? nullptr : std::calloc(count, size);
  if (block && old && kept != 0) std::memcpy(block, old, kept * size);
  return block;
}

// Sets the capacity of an array of `count` elements of `size` bytes to `capacity`.
template <typename Data>
bool Resize(Data*& data, uint64_t& capacity, int32_t& count, uint64_t newCapacity, uint64_t size) {
  if (newCapacity == capacity) return true;
  const uint64_t kept = std::min<uint64_t>(static_cast<uint64_t>(count), newCapacity);
  void* block = Resized(data, kept, newCapacity, size);
  if (newCapacity != 0 && !block) return false;
  std::free(data);
  data = static_cast<Data*>(block);
  capacity = newCapacity;
  count = static_cast<int32_t>(kept);
  return true;
}

// Slot `index` can be stored: the count after it, index + 1, must still be an i32.
bool FitsCount(int index) { return index >= 0 && index < INT32_MAX; }

void FreeElement(MyVector* element) {
  VECTOR_Finalize(element);
  std::free(element);
}

// Keys count their bytes by magnitude, a high byte as 256 less its value: the stored tables'
// order depends on this.
uint64_t StartBucket(const MyMap* map, const char* key) {
  uint64_t hash = 0;
  for (const char* c = key; *c; ++c) {
    const auto byte = static_cast<uint8_t>(*c);
    hash = hash * 257 + (byte < 0x80 ? byte : 256 - byte);
  }
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(hash));
  return static_cast<uint64_t>(static_cast<int64_t>(low)) % map->bucketCount;
}

// A slot that holds the empty key reads as "" but carries this mark after its zero, which tells it
// from a free slot: those are zero-filled when the map is allocated.
constexpr char kHoldsEmptyKey = 1;

bool IsFree(const MyMapSlot& slot) { return slot.key[0] == '\0' && slot.key[1] != kHoldsEmptyKey; }

bool Holds(const MyMapSlot& slot, const char* key) {
  if (*key == '\0') return slot.key[0] == '\0' && slot.key[1] == kHoldsEmptyKey;
  return std::strncmp(slot.key, key, kKeyLength) == 0;
}

}  // namespace

void VECTOR_Initialize(MyVector* vector, uint64_t elementSize) {
  if (vector) *vector = {0, nullptr, elementSize, 0};
}

void VECTOR_Finalize(MyVector* vector) {
  if (!vector) return;
  std::free(vector->data);
  vector->data = nullptr;
  vector->count = 0;
  vector->capacity = 0;
}

void* GetValueMyVector(const MyVector* vector, int index) {
  if (!vector || index < 0 || index >= vector->count) return nullptr;
  return static_cast<char*>(vector->data) + static_cast<uint64_t>(index) * vector->elementSize;
}

int GetSizeMyVector(const MyVector* vector) { return vector ? vector->count : 0; }

int SetSizeMyVector(MyVector* vector, int size) {
  if (!vector || size < 0 || vector->elementSize == 0) return kFailed;
  return Resize(vector->data, vector->capacity, vector->count, static_cast<uint64_t>(size),
                vector->elementSize)
             ? 0
             : kFailed;
}

int SetValueMyVector(MyVector* vector, const void* element, int index) {
  if (!vector || !element || !FitsCount(index) || vector->elementSize == 0) return kFailed;
  const auto at = static_cast<uint64_t>(index);
  if (vector->capacity <= at) {
    const int32_t count = vector->count;
    if (!Resize(vector->data, vector->capacity, vector->count, 2 * at + 1, vector->elementSize)) {
      return kFailed;
    }
    vector->count = count;
  }
  std::memcpy(static_cast<char*>(vector->data) + at * vector->elementSize, element,
              vector->elementSize);
  if (index >= vector->count) vector->count = index + 1;
  return 0;
}

int PushBackMyVector(MyVector* vector, const void* element) {
  if (!vector || !element || vector->count == INT32_MAX) return kFailed;
  if (static_cast<uint64_t>(vector->count) >= vector->capacity) {
    const uint64_t grown = vector->capacity == 0 ? kFirstCapacity : 2 * vector->capacity;
    if (!Resize(vector->data, vector->capacity, vector->count, grown, vector->elementSize)) {
      return kFailed;
    }
  }
  return SetValueMyVector(vector, element, vector->count);
}

int InitMyVectorAddr(MyVectorAddr* vector) {
  if (!vector) return kFailed;
  *vector = {0, nullptr, 0};
  return 0;
}

int ClearMyVectorAddr(MyVectorAddr* vector) {
  if (!vector) return kFailed;
  for (int32_t i = 0; i < vector->count; ++i) FreeElement(vector->data[i]);
  std::free(vector->data);
  *vector = {0, nullptr, 0};
  return 0;
}

MyVector* GetValueMyVectorAddr(const MyVectorAddr* vector, int index) {
  if (!vector || index < 0 || index >= vector->count) return nullptr;
  return vector->data[index];
}

int GetSizeMyVectorAddr(const MyVectorAddr* vector) { return vector ? vector->count : 0; }

// The pointers dropped stay the caller's: it frees what it took out.
int SetSizeMyVectorAddr(MyVectorAddr* vector, int size) {
  if (!vector || size < 0) return kFailed;
  return Resize(vector->data, vector->capacity, vector->count, static_cast<uint64_t>(size),
                sizeof(MyVector*))
             ? 0
             : kFailed;
}

int SetValueMyVectorAddr(MyVectorAddr* vector, MyVector* element, int index) {
  if (!vector || !FitsCount(index)) return kFailed;
  const auto at = static_cast<uint64_t>(index);
  if (vector->capacity <= at) {
    const int32_t count = vector->count;
    if (!Resize(vector->data, vector->capacity, vector->count, 2 * at + 1, sizeof(MyVector*))) {
      return kFailed;
    }
    vector->count = count;
  }
  vector->data[index] = element;  // the pointer replaced stays the caller's
  if (index >= vector->count) vector->count = index + 1;
  return 0;
}

int PushBackMyVectorAddr(MyVectorAddr* vector, MyVector* element) {
  if (!vector || vector->count == INT32_MAX) return kFailed;
  if (static_cast<uint64_t>(vector->count) >= vector->capacity) {
    const uint64_t grown = vector->capacity == 0 ? kFirstCapacity : 2 * vector->capacity;
    if (!Resize(vector->data, vector->capacity, vector->count, grown, sizeof(MyVector*))) {
      return kFailed;
    }
  }
  return SetValueMyVectorAddr(vector, element, vector->count);
}

int InitMyMap(MyMap* map) {
  if (!map) return kFailed;
  *map = {0, nullptr};
  return 0;
}

int AllocateMyMap(MyMap* map, int size) {
  if (!map || size < 0) return kFailed;
  const auto count = static_cast<uint64_t>(size / 2);
  if (count == 0) return InitMyMap(map);
  auto** buckets = static_cast<MyMapBucket**>(std::calloc(count, sizeof(MyMapBucket*)));
  if (!buckets) return kFailed;
  for (uint64_t i = 0; i < count; ++i) {
    buckets[i] = static_cast<MyMapBucket*>(std::calloc(1, sizeof(MyMapBucket)));
    if (!buckets[i]) {
      for (uint64_t j = 0; j < i; ++j) std::free(buckets[j]);
      std::free(buckets);
      return kFailed;
    }
    for (MyMapSlot& slot : buckets[i]->slots) slot.value = -1;
  }
  *map = {count, buckets};
  return 0;
}

int InsertMyMap(MyMap* map, const char* key, int value) {
  if (!map || !key || map->bucketCount == 0) return kFailed;
  const uint64_t start = StartBucket(map, key);
  for (uint64_t visit = 0; visit < kBucketsSearched; ++visit) {
    for (MyMapSlot& slot : map->buckets[(start + visit) % map->bucketCount]->slots) {
      if (!IsFree(slot)) continue;
      std::strncpy(slot.key, key, kKeyLength);
      slot.key[kKeyLength] = '\0';
      if (*key == '\0') slot.key[1] = kHoldsEmptyKey;
      slot.value = value;
      return 0;
    }
  }
  return kFailed;
}

// The hash covers the whole key and the comparison only its first 15 bytes, so a key that agrees
// with a stored one there but hashes elsewhere is found further on: the walk does not stop at a
// free slot.
int SearchMyMap(const MyMap* map, const char* key) {
  if (!map || !key || map->bucketCount == 0) return kFailed;
  const uint64_t start = StartBucket(map, key);
  for (uint64_t visit = 0; visit < kBucketsSearched; ++visit) {
    for (const MyMapSlot& slot : map->buckets[(start + visit) % map->bucketCount]->slots) {
      if (Holds(slot, key)) return slot.value;
    }
  }
  return kFailed;
}

int ClearMyMap(MyMap* map) {
  if (!map) return kFailed;
  for (uint64_t i = 0; i < map->bucketCount; ++i) std::free(map->buckets[i]);
  std::free(map->buckets);
  *map = {0, nullptr};
  return 0;
}
