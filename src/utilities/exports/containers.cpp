/*
 * Provides a linked list, a float matrix and a sort for callers that hold plain pointers and
 * callbacks. List nodes and matrix rows come from calloc and must go back through the matching
 * release function here. A list carries its own cursor, so it supports one walk at a time. The
 * sort never sees the elements: it first works out the final order through the compare callback,
 * then realises that order through the swap callback.
 */
#include "zuv/containers.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "utilities/c_guard.h"

namespace {

// A count of zero or less still allocates one element, so a null result can only mean that memory
// ran out.
template <typename T>
T* NewZeroed(int count) {
  return static_cast<T*>(std::calloc(std::max(count, 1), sizeof(T)));
}

// The indexes of the elements in sorted order, up to the first duplicate unless those are allowed.
// The tree is balanced, so input that is sorted already costs no more than any other.
template <typename Compare>
std::vector<uint32_t> SortedOrder(uint32_t count, Compare compare, bool allowEqual) {
  // The callback is asked about a pair with the lower index first, and the answer is turned round
  // when the tree asks the other way. With allowEqual a tie goes to the lower index, which makes
  // the sort stable; without it neither element is less, so the tree refuses the second one.
  const auto less = [&](uint32_t i, uint32_t j) {
    if (i == j) return false;
    const int order = compare(std::min(i, j), std::max(i, j));
    const bool earlierFirst = order < 0 || (order == 0 && allowEqual);
    return i < j ? earlierFirst : order > 0;
  };
  std::set<uint32_t, decltype(less)> tree(less);
  for (uint32_t i = 0; i < count; ++i) {
    // Indexes go in ascending order, so the tree then holds exactly those before the duplicate.
    // For the values 5, 3, 5 without duplicates the result is {1, 0}.
    if (!tree.insert(i).second) break;
  }
  return {tree.begin(), tree.end()};
}

// Brings the element that was at order[i] to place i, for every i.
template <typename Swap>
void Arrange(const std::vector<uint32_t>& order, Swap swap) {
  // placeOf tells where an original element is now, elementAt which original element a place
  // holds. For order {2, 0, 1} the swaps are (2, 0) and (2, 1), turning a b c into c b a and then
  // c a b.
  std::vector<uint32_t> placeOf(order.size());
  std::iota(placeOf.begin(), placeOf.end(), 0);
  std::vector<uint32_t> elementAt = placeOf;
  for (uint32_t place = 0; place < order.size(); ++place) {
    const uint32_t from = placeOf[order[place]];
    if (from == place) continue;
    swap(from, place);
    // Only the element pushed out to `from` needs recording, since a place that has been filled is
    // not looked at again.
    elementAt[from] = elementAt[place];
    placeOf[elementAt[from]] = from;
  }
}

}  // namespace

// Overwrites the fields and frees nothing, so a list that holds nodes must go through
// LinkedList_RemoveAll instead.
void LinkedList_Initialize(_TypeLinkedList* list) {
  if (list) *list = {};
}

// With `owned` set, the list later passes `data` to std::free, so it must come from malloc or its
// relatives. When 0 is returned the list is unchanged and the data remains the caller's.
int LinkedList_Add(_TypeLinkedList* list, void* data, uint32_t owned) {
  auto* const node = list ? NewZeroed<_TypeLinkedListNode>(1) : nullptr;
  if (!node) return 0;
  *node = {nullptr, data, owned};
  (list->last ? list->last->next : list->first) = node;
  list->last = node;
  ++list->count;
  return 1;
}

void LinkedList_RemoveAll(_TypeLinkedList* list) {
  for (_TypeLinkedListNode* node = list ? list->first : nullptr; node;) {
    if (node->owned) std::free(node->data);
    // The next pointer is read before the node that holds it is freed.
    std::free(std::exchange(node, node->next));
  }
  LinkedList_Initialize(list);
}

void LinkedList_Finalize(_TypeLinkedList* list) { LinkedList_RemoveAll(list); }

int LinkedList_Iterator_Initialize(_TypeLinkedList* list) {
  if (!list) return 0;
  list->cursor = list->first;
  return list->cursor != nullptr;
}

// At the last node the cursor stays where it is and 0 is returned, so a walk reads the data first
// and then asks for the next.
int LinkedList_Iterator_SetNext(_TypeLinkedList* list) {
  if (!list || !list->cursor || !list->cursor->next) return 0;
  list->cursor = list->cursor->next;
  return 1;
}

void* LinkedList_Iterator_GetData(const _TypeLinkedList* list) {
  return list && list->cursor ? list->cursor->data : nullptr;
}

float** ALLOCMATRIX(int rows, int columns) {
  float** const matrix = NewZeroed<float*>(rows);
  for (int row = 0; matrix && row < rows; ++row) {
    matrix[row] = NewZeroed<float>(columns);
    if (!matrix[row]) {
      // Only the rows before this one exist, so `row` is the number to free.
      FREEMATRIX(matrix, row);
      return nullptr;
    }
  }
  return matrix;
}

void FREEMATRIX(float** matrix, int rows) {
  for (int row = 0; matrix && row < rows; ++row) std::free(matrix[row]);
  std::free(matrix);
}

// Returns 0 when a duplicate is found and not allowed; the elements before it have been sorted by
// then and the rest have not moved.
int Sort_tree(void* context, uint32_t count, _TypeSortCompare compare, _TypeSortSwap swap,
              void* user, int verify, int allowEqual) {
  if (count == 0) return 1;
  if (!compare || !swap) return 0;
  return zuv::Guard(false, [&] {
    const auto compareAt = [&](uint32_t i, uint32_t j) { return compare(context, i, j, user); };
    // The comparisons for the order finish before the first swap, so the indexes given to the
    // callback still mean the original places.
    const std::vector<uint32_t> order = SortedOrder(count, compareAt, allowEqual);
    Arrange(order, [&](uint32_t i, uint32_t j) { swap(context, i, j); });
    if (order.size() < count) return false;
    // Checks the host's data as the swaps left it: neighbours must be strictly ascending, or may
    // tie when equals are allowed.
    for (uint32_t i = 1; verify && i < count; ++i) {
      if (compareAt(i - 1, i) >= (allowEqual ? 1 : 0)) return false;
    }
    return true;
  });
}
