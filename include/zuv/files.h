/* Files and folders. Failures, null arguments among them, give 0 or null and no reason. */
#ifndef ZUV_FILES_H
#define ZUV_FILES_H

#include <dirent.h>
#include <stdio.h>

#include "zuv/api.h"

ZUV_BEGIN_C

/* Opens like fopen, stores the stream or null in `*stream` and returns it. Close it with FCLOSE. */
ZUV_API FILE* FOPEN_S(FILE** stream, const char* path, const char* mode);

/* Closes the stream; 0 on success, else EOF. */
ZUV_API int FCLOSE(FILE* stream);

/* The low 32 bits of the file's length. Leaves the stream at the start of the file. */
ZUV_API uint32_t FILEGetSize(FILE* stream);

/* 1 if all `count` items of `size` bytes were read. FSeekRead first moves to `offset`. */
ZUV_API int FRead(void* buffer, uint32_t size, uint32_t count, FILE* stream);
ZUV_API int FSeekRead(void* buffer, uint32_t size, uint32_t count, FILE* stream, int64_t offset);

/* Read a line, or its next size - 1 bytes, without carriage returns; terminate it and return its
 * length. FGETS keeps the line feed and FRead_Line drops it. */
ZUV_API uint32_t FGETS(char* buffer, uint32_t size, FILE* stream);
ZUV_API uint32_t FRead_Line(char* buffer, uint32_t size, FILE* stream);

/* Opens a folder for DIR_Read. Close it with DIR_Close. */
ZUV_API DIR* DIR_Open(const char* path);

/* The next entry's name, "." and ".." included, or null. Valid until the next call on `folder`. */
ZUV_API const char* DIR_Read(DIR* folder);

/* 0 on success, else -1. */
ZUV_API int DIR_Close(DIR* folder);

/* 1 if `path`, with links followed, is a folder, a regular file, or anything at all. */
ZUV_API int DIR_IsDir(const char* path);
ZUV_API int DIR_IsFile(const char* path);
ZUV_API int DIR_IsExist(const char* path);

/* Creates a folder and its missing parents. Test the outcome with DIR_IsDir. */
ZUV_API void DIR_MakeDir(const char* path);

ZUV_END_C

#endif
