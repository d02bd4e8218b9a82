#define _GNU_SOURCE
#include "block_map.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

enum { kStatBlockBytes = 512 }; /* the unit of st_blocks */
enum { kFirstCapacity = 16 };

/* The extents that one FIEMAP call asks for. */
enum { kExtentsAtATime = 64 };
enum { kFiemapBytes = sizeof(struct fiemap) + kExtentsAtATime * sizeof(struct fiemap_extent) };

/* An extent whose blocks a write does not simply rewrite: one shared with another file (a reflink,
 * a snapshot, or a copy that XFS shares), data kept inline, packed with another file's or encoded
 * (compressed), and one that is not placed yet. */
static const uint32_t kNotOwn = FIEMAP_EXTENT_SHARED | FIEMAP_EXTENT_DATA_INLINE |
                                FIEMAP_EXTENT_DATA_TAIL | FIEMAP_EXTENT_NOT_ALIGNED |
                                FIEMAP_EXTENT_ENCODED | FIEMAP_EXTENT_UNKNOWN |
                                FIEMAP_EXTENT_DELALLOC;

static int Grow(BlockMap* map) {
  const size_t capacity = map->capacity ? 2 * map->capacity : kFirstCapacity;
  BlockRun* const runs =
      capacity > map->capacity ? realloc(map->runs, capacity * sizeof *runs) : NULL;
  if (!runs) {
    errno = ENOMEM;
    return -1;
  }
  map->runs = runs;
  map->capacity = capacity;
  return 0;
}

/* Adds the data in bytes [from, to), in whole blocks. Extents come in order, and two meet at most
 * in a block that neither fills; that block counts as the file's own only if both are. */
static int AddRun(BlockMap* map, uint64_t from, uint64_t to, uint64_t block, int own) {
  uint64_t first = from / block;
  const uint64_t end = to / block + (to % block != 0);
  BlockRun* const last = map->count ? &map->runs[map->count - 1] : NULL;
  if (last && last->end > first) {
    if (last->own && !own) {
      last->end = first;
      if (last->end <= last->first) --map->count;
    } else {
      first = last->end;
    }
  }
  if (end <= first) return 0;
  if (map->count == map->capacity && Grow(map) != 0) return -1;
  map->runs[map->count++] = (BlockRun){.first = first, .end = end, .own = own};
  return 0;
}

/* Reads the extents of `file` as FIEMAP gives them, once the file's data is on the disk; 0, or -1
 * with errno set (EOPNOTSUPP where the file system has no FIEMAP). */
static int ReadExtents(int file, uint64_t block, BlockMap* map) {
  union {
    struct fiemap head;
    unsigned char bytes[kFiemapBytes];
  } asked;
  for (uint64_t start = 0;;) {
    memset(&asked, 0, sizeof asked);
    asked.head.fm_start = start;
    asked.head.fm_length = FIEMAP_MAX_OFFSET - start;
    asked.head.fm_flags = FIEMAP_FLAG_SYNC;
    asked.head.fm_extent_count = kExtentsAtATime;
    if (ioctl(file, FS_IOC_FIEMAP, &asked.head) != 0) return -1;
    const uint32_t mapped = asked.head.fm_mapped_extents;
    if (mapped == 0) return 0;
    const struct fiemap_extent* const extents = asked.head.fm_extents;
    for (uint32_t i = 0; i < mapped; ++i) {
      const struct fiemap_extent* const extent = &extents[i];
      if (AddRun(map, extent->fe_logical, extent->fe_logical + extent->fe_length, block,
                 !(extent->fe_flags & kNotOwn)) != 0) {
        return -1;
      }
      if (extent->fe_flags & FIEMAP_EXTENT_LAST) return 0;
    }
    const uint64_t next = extents[mapped - 1].fe_logical + extents[mapped - 1].fe_length;
    if (next <= start || next >= FIEMAP_MAX_OFFSET) return 0;
    start = next;
  }
}

/* Reads the data of `file` as SEEK_DATA and SEEK_HOLE give it. Where seeking data is not known,
 * the rest of the file is taken for data; where seeking a hole fails, nothing is told. */
static int ReadData(int file, const struct stat* own, uint64_t block, BlockMap* map) {
  for (off_t at = 0; at < own->st_size;) {
    const off_t data = lseek(file, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break; /* holes alone from `at` on */
    const off_t hole = data < 0 ? own->st_size : lseek(file, data, SEEK_HOLE);
    if (hole < 0) {
      map->count = 0;
      return 0;
    }
    if (AddRun(map, (uint64_t)(data < 0 ? at : data), (uint64_t)hole, block, 1) != 0) return -1;
    at = hole;
  }
  map->told = 1;
  return 0;
}

/* A file in block maps reaches its first blocks directly and the rest through trees of pointer
 * blocks one, two and three deep, of pointers four bytes each: with blocks of 1 KiB, the tree one
 * deep maps 256 blocks, the next 65,536, and the deepest 16,777,216. */
enum { kDirectBlocks = 12, kPointerBytes = 4, kDeepest = 3 };

/* The groups of `group` blocks, counted from `start`, that hold data among [start, end), for the
 * file once its first `written` blocks are written: those, and the map's runs past them. */
static uint64_t GroupsHeld(const BlockMap* map, uint64_t written, uint64_t start, uint64_t end,
                           uint64_t group) {
  uint64_t held = 0, next = 0; /* the first group not yet counted */
  for (size_t i = 0; i <= map->count; ++i) {
    const BlockRun run = i == 0 ? (BlockRun){.end = written} : map->runs[i - 1];
    uint64_t first = i > 0 && run.first < written ? written : run.first;
    const uint64_t last = run.end < end ? run.end : end;
    if (first < start) first = start;
    if (first >= last) continue;
    uint64_t from = (first - start) / group;
    const uint64_t to = (last - 1 - start) / group + 1;
    if (from < next) from = next;
    if (from < to) held += to - from;
    if (to > next) next = to;
  }
  return held;
}

/* The pointer blocks that map the file once its first `written` blocks are written: in each tree,
 * its top block, and a block for each group of blocks held that one block below it maps. */
static uint64_t PointerBlocks(const BlockMap* map, uint64_t written, uint64_t block) {
  const uint64_t pointers = block / kPointerBytes;
  if (pointers < 2) return 0;
  uint64_t blocks = 0, start = kDirectBlocks, reach = pointers;
  for (int depth = 1; depth <= kDeepest; ++depth, start += reach, reach *= pointers) {
    for (uint64_t group = reach; group >= pointers; group /= pointers) {
      blocks += GroupsHeld(map, written, start, start + reach, group);
    }
  }
  return blocks;
}

int ReadBlockMap(int file, const struct stat* own, uint64_t block, BlockMap* map) {
  *map = (BlockMap){0};
  if (ReadExtents(file, block, map) == 0) {
    map->told = 1;
    return 0;
  }
  if (errno == ENOMEM) {
    FreeBlockMap(map);
    return -1;
  }
  map->count = 0;
  if (ReadData(file, own, block, map) != 0) {
    FreeBlockMap(map);
    return -1;
  }
  uint64_t data = 0;
  for (size_t i = 0; i < map->count; ++i) data += map->runs[i].end - map->runs[i].first;
  const uint64_t held = (uint64_t)own->st_blocks * kStatBlockBytes / block;
  if (held < data + PointerBlocks(map, 0, block)) {
    map->count = 0;
    map->told = 0;
  }
  return 0;
}

void FreeBlockMap(BlockMap* map) {
  free(map->runs);
  *map = (BlockMap){0};
}

/* The blocks among the first `blocks` of runs that are the file's own, or not. */
static uint64_t BlocksOf(const BlockMap* map, uint64_t blocks, int own) {
  uint64_t count = 0;
  for (size_t i = 0; i < map->count && map->runs[i].first < blocks; ++i) {
    const BlockRun* const run = &map->runs[i];
    if (run->own == own) count += (run->end < blocks ? run->end : blocks) - run->first;
  }
  return count;
}

uint64_t OwnBlocks(const BlockMap* map, uint64_t blocks) { return BlocksOf(map, blocks, 1); }

uint64_t SharedBlocks(const BlockMap* map, uint64_t blocks) { return BlocksOf(map, blocks, 0); }

uint64_t AddedPointerBlocks(const BlockMap* map, uint64_t blocks, uint64_t block) {
  return PointerBlocks(map, blocks, block) - PointerBlocks(map, 0, block);
}

/* Makes a hole of [from, to), in bytes, up to the first data that the file reads there now: a
 * block that a claim gave reads as a hole until it is written, so nothing that the file holds is
 * ever cut, though the map were wrong. */
static void PunchUpToData(int file, off_t from, off_t to) {
  const off_t data = lseek(file, from, SEEK_DATA);
  if (data >= 0 && data < to) to = data;
  if (data < 0 && errno != ENXIO) return; /* where seeking data is not known, all is data */
  if (to > from) fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, from, to - from);
}

void RestoreHoles(int file, const BlockMap* map, uint64_t block, off_t end) {
  if (!map->told) return;
  /* A block that held no data at all was a hole, also where `end` falls inside it. */
  const uint64_t last = (uint64_t)end / block + ((uint64_t)end % block != 0);
  uint64_t at = 0;
  for (size_t i = 0; i <= map->count && at < last; ++i) {
    const uint64_t data = i < map->count && map->runs[i].first < last ? map->runs[i].first : last;
    if (data > at) PunchUpToData(file, (off_t)(at * block), (off_t)(data * block));
    if (i < map->count) at = map->runs[i].end;
  }
}
