/* Where in the host's text a token, word, label or piece of audio came from. */
#ifndef ZUV_ORIGIN_H
#define ZUV_ORIGIN_H

#include "zuv/api.h"

ZUV_BEGIN_C

/* A plain value that never owns its text. All zero when empty. */
typedef struct _T_Origin {
  uint32_t begin;   /* byte offset in the host's buffer */
  const char* text; /* the byte at that offset */
  uint32_t length;  /* in bytes */
} _T_Origin;

/* These do nothing when `origin` is null. */
ZUV_API void ORIGIN_Initialize(_T_Origin* origin);
ZUV_API void ORIGIN_Set(_T_Origin* origin, uint32_t begin, const char* text, uint32_t length);
/* A null `source` empties `origin`. */
ZUV_API void ORIGIN_Copy(_T_Origin* origin, const _T_Origin* source);
/* Moves the start by `distance` bytes and keeps the end. */
ZUV_API void ORIGIN_Modify_Begin(_T_Origin* origin, int distance);

/* The difference of the begins, else of the lengths: 0 for equal origins. Null orders first. */
ZUV_API int ORIGIN_Compare(const _T_Origin* a, const _T_Origin* b);

ZUV_END_C

#endif
