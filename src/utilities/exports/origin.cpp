/*
 * Keeps track of which stretch of a text something came from. The text is only pointed to, never
 * copied or freed.
 */
#include "zuv/origin.h"

void ORIGIN_Initialize(_T_Origin* origin) { ORIGIN_Copy(origin, nullptr); }

void ORIGIN_Set(_T_Origin* origin, uint32_t begin, const char* text, uint32_t length) {
  if (origin) *origin = {begin, text, length};
}

void ORIGIN_Copy(_T_Origin* origin, const _T_Origin* source) {
  if (origin) *origin = source ? *source : _T_Origin{};
}

// Moves the start and keeps the end: begin 10 and length 5 moved by 2 become 12 and 3.
void ORIGIN_Modify_Begin(_T_Origin* origin, int distance) {
  if (!origin) return;
  origin->begin += distance;
  origin->length -= distance;
  if (origin->text) origin->text += distance;
}

int ORIGIN_Compare(const _T_Origin* a, const _T_Origin* b) {
  if (a == b) return 0;
  if (!a || !b) return a ? 1 : -1;
  return static_cast<int>(a->begin != b->begin ? a->begin - b->begin : a->length - b->length);
}
