/* Text origins: how tokens, words, labels and audio point back into the host's text. */
#ifndef ZUV_ORIGIN_H
#define ZUV_ORIGIN_H

#include "zuv/api.h"

/* A piece of the host's input. It owns nothing and is valid as long as that input. */
typedef struct _T_Origin {
  uint32_t begin;      /* byte offset in the input */
  const uint8_t* text; /* the input plus `begin` */
  uint32_t length;     /* in bytes */
} _T_Origin;

#endif
