/*
 * Checks the library's origin records, linked list, matrix, sort and number helpers from C.
 * CheckContainers runs the groups one after another, and each works on its own local data, so
 * their order does not matter.
 */
#include "zuv/containers.h"

#include "check.h"
#include "zuv/numeric.h"
#include "zuv/origin.h"

static void Origins(void) {
  const char* text = "0123456789";
  _T_Origin a, b;
  ORIGIN_Set(&a, 4, text + 4, 5);
  ORIGIN_Copy(&b, &a);
  b.length = 2;
  /* With equal begins the lengths decide, 2 - 5 = -3; a null first record gives -1. */
  CHECK(ORIGIN_Compare(&b, &a) == -3 && ORIGIN_Compare(NULL, &a) == -1);
  /* Moving the begin keeps the end at 9: the text pointer steps back with it and the length grows
     from 5 to 7. */
  ORIGIN_Modify_Begin(&a, -2);
  CHECK(a.begin == 2 && a.text == text + 2 && a.length == 7 && ORIGIN_Compare(&a, &b) == -2);
  ORIGIN_Initialize(&a);
  ORIGIN_Copy(&b, NULL);
  CHECK(!b.text && ORIGIN_Compare(&a, &b) == 0);
}

static void ListAndMatrix(void) {
  _TypeLinkedList list;
  LinkedList_Initialize(&list);
  /* The flag tells the list whether it owns the data: its own stack address must not be freed,
     whereas nothing else keeps the malloc block. */
  CHECK(LinkedList_Add(&list, &list, 0) && LinkedList_Add(&list, malloc(1), 1) && list.count == 2);
  CHECK(LinkedList_Iterator_Initialize(&list) && LinkedList_Iterator_GetData(&list) == &list);
  CHECK(LinkedList_Iterator_SetNext(&list) && !LinkedList_Iterator_SetNext(&list));
  LinkedList_Finalize(&list);
  CHECK(!LinkedList_Iterator_GetData(&list) && LinkedList_Add(&list, NULL, 0) && list.count == 1);
  LinkedList_RemoveAll(&list);
  CHECK(!LinkedList_Iterator_Initialize(&list) && !LinkedList_Add(NULL, NULL, 0));

  float** matrix = ALLOCMATRIX(2, 3);
  CHECK(matrix[1][2] == 0);
  FREEMATRIX(matrix, 2);
}

/* Letters compare without regard to case, which shows whether equal ones keep their order. */
static int CompareLetters(void* letters, uint32_t i, uint32_t j, void* user) {
  (void)user;
  return (((char*)letters)[i] | 0x20) - (((char*)letters)[j] | 0x20);
}

static void SwapLetters(void* letters, uint32_t i, uint32_t j) {
  char* const text = letters;
  const char held = text[i];
  text[i] = text[j];
  text[j] = held;
}

static bool Sorts(const char* input, int allowEqual, int result, const char* expected) {
  /* The sort swaps in place, so it needs a writable copy; inputs are limited to 15 characters. */
  char text[16];
  strcpy(text, input);
  return Sort_tree(text, strlen(text), CompareLetters, SwapLetters, NULL, 1, allowEqual) ==
             result &&
         Is(text, expected);
}

static void Arithmetic(void) {
  /* Stored voices depend on these two values. */
  CHECK(Hash32(Hash32(7, "a", 1), "\xFF", 1) == (7u * 0x01000193 + 'a') * 0x01000193 + 0xFF);
  uint8_t bytes[] = {0, 0xFF};
  XOR_MASK(bytes, 2);
  CHECK(bytes[0] == 0xA5 && bytes[1] == 0x5A && Hash32(7, "a", -1) == 7);

  _TypeWordToFloatInfo info = {.storedExponentCount = 4, .exponents = {[3] = 128}};
  Set_WordToFloatInfo(&info);
  CHECK(info.indexMask == 0xE000 && info.signMask == 0x1000 && info.mantissaMask == 0x0FFF);
  float value;
  /* 0x7800 splits into index 3, the sign bit and mantissa 0x800 of 0x1000: -(1.5 × 2^(128 - 127))
     = -3. */
  WordToFloat(&info, 0x7800, &value);
  CHECK(value == -3.0f);
  info.storedExponentCount = 0;
  Set_WordToFloatInfo(&info);
  CHECK(info.indexBits == 8 && info.mantissaBits == 7);

  CHECK(Inverse(0) == 1e38f && Inverse(-1e-20f) == -1e38f && Inverse(-0.5f) == -2 &&
        Inverse(2e19f) == 0);
}

void CheckContainers(void) {
  Origins();
  ListAndMatrix();
  /* When equal letters are not allowed, the sort returns 0 on meeting b and B and leaves the text
     partly sorted. */
  CHECK(Sorts("", 0, 1, "") && Sorts("dcAeaCb", 1, 1, "AabcCde") && Sorts("dbcBa", 0, 0, "bcdBa"));
  Arithmetic();
}
