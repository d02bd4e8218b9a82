/* Where the blocks of a file lie, as the kernel tells it: which parts of the file hold data, and
 * which of those blocks are the file's alone, so that writing over them takes no new room. */
#ifndef ZUV_SPEAK_BLOCK_MAP_H
#define ZUV_SPEAK_BLOCK_MAP_H

#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>

/* A run of blocks that hold data, [first, end) in blocks of the file system. */
typedef struct {
  uint64_t first, end;
  int own; /* the file's alone, written in place: not shared with another file, nor packed */
} BlockRun;

typedef struct {
  BlockRun* runs; /* in the order of the file, apart */
  size_t count, capacity;
  int told; /* the file system told the holes; otherwise no run is known */
} BlockMap;

/* Reads the map of the file open as `file`, whose status `own` was read after its data was
 * flushed, in blocks of `block` bytes: FIEMAP gives every extent and whether it is shared; where
 * the file system has no FIEMAP, SEEK_DATA and SEEK_HOLE give the data, taken for the file's own.
 * Where those cannot tell holes (the whole file is data) and the file holds fewer blocks than
 * that data and its pointers need, its holes went untold, and the map tells none. 0, or -1 with
 * errno set (ENOMEM). */
int ReadBlockMap(int file, const struct stat* own, uint64_t block, BlockMap* map);

void FreeBlockMap(BlockMap* map);

/* The blocks among the first `blocks` of the file that are its own, which a write of that many
 * from the start rewrites in place. */
uint64_t OwnBlocks(const BlockMap* map, uint64_t blocks);

/* The blocks among the first `blocks` that hold data that is not the file's alone. */
uint64_t SharedBlocks(const BlockMap* map, uint64_t blocks);

/* The blocks of pointers that a file in block maps (ext2, or ext4 without extents) adds when its
 * first `blocks` are all written, beside those that map the blocks it holds now, with blocks of
 * `block` bytes. */
uint64_t AddedPointerBlocks(const BlockMap* map, uint64_t blocks, uint64_t block);

/* Makes holes again, before byte `end` of the file, wherever the map had them and the file still
 * reads as a hole: blocks that a claim of room gave the file are given back, and the file reads as
 * it did. A map that tells no holes makes none. */
void RestoreHoles(int file, const BlockMap* map, uint64_t block, off_t end);

#endif
