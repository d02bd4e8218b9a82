/* What every public header needs in order to compile both as C11 and as C++. */
#ifndef ZUV_API_H
#define ZUV_API_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* Marks a function or variable that libzuv.so exports. */
#define ZUV_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define ZUV_BEGIN_C extern "C" {
#define ZUV_END_C }
/* Follows the name of an enumeration: any unsigned 32-bit value is a value of it. */
#define ZUV_U32 : uint32_t
#else
#define ZUV_BEGIN_C
#define ZUV_END_C
#define ZUV_U32
#endif

#endif
