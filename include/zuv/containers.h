/* A linked list, a matrix and a sort for C hosts. Null lists and matrices are tolerated. */
#ifndef ZUV_CONTAINERS_H
#define ZUV_CONTAINERS_H

#include "zuv/api.h"

ZUV_BEGIN_C

typedef struct _TypeLinkedListNode {
  struct _TypeLinkedListNode* next;
  void* data;
  uint32_t owned; /* not 0: the list releases `data` with free() */
} _TypeLinkedListNode;

typedef struct _TypeLinkedList {
  uint32_t count;
  _TypeLinkedListNode* first;
  _TypeLinkedListNode* last;
  _TypeLinkedListNode* cursor;
} _TypeLinkedList;

/* Makes an empty list of uninitialised memory. */
ZUV_API void LinkedList_Initialize(_TypeLinkedList* list);

/* Appends `data`; 1 on success, else 0, and then `data` stays the caller's. */
ZUV_API int LinkedList_Add(_TypeLinkedList* list, void* data, uint32_t owned);

/* Both free the nodes and the data they own, and leave the list empty. */
ZUV_API void LinkedList_RemoveAll(_TypeLinkedList* list);
ZUV_API void LinkedList_Finalize(_TypeLinkedList* list);

/* Move the cursor to the first or the next node; 1 if there is one, else 0. */
ZUV_API int LinkedList_Iterator_Initialize(_TypeLinkedList* list);
ZUV_API int LinkedList_Iterator_SetNext(_TypeLinkedList* list);

/* The data at the cursor, or null. Who owns it does not change. */
ZUV_API void* LinkedList_Iterator_GetData(const _TypeLinkedList* list);

/* A matrix of zeros to release with FREEMATRIX, or null when memory runs out. */
ZUV_API float** ALLOCMATRIX(int rows, int columns);
ZUV_API void FREEMATRIX(float** matrix, int rows);

/* Negative, 0 or positive as element `i` is smaller than, equal to or greater than element `j`. */
typedef int (*_TypeSortCompare)(void* context, uint32_t i, uint32_t j, void* user);
typedef void (*_TypeSortSwap)(void* context, uint32_t i, uint32_t j);

/* Sorts the caller's `count` elements in place, keeping equal ones in order. Returns 1, or 0 when
 * memory runs out, when `verify` finds the result unsorted, or at a duplicate unless `allowEqual`;
 * the elements before the duplicate are then sorted. */
ZUV_API int Sort_tree(void* context, uint32_t count, _TypeSortCompare compare, _TypeSortSwap swap,
                      void* user, int verify, int allowEqual);

ZUV_END_C

#endif
