#define _GNU_SOURCE
#include "copy_room.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "writer_room.h"

/* The blocks that a file system needs, beside those of the data, to map what the copy adds. */
typedef enum {
  kRecordsOfExtents, /* room for its records of them; see RecordBlocks */
  kPointerBlocks,    /* the pointer blocks of a file in block maps (ext2, ext4 without extents) */
  kRecordsApart,     /* none: its records take room of their own, apart from the data's (btrfs) */
} Mapping;

/* How a file system keeps a file's blocks, as its type tells. */
typedef struct {
  /* Whatever overwrites a file's blocks goes into new ones, so that FILE's own blocks give the
   * copy no room; a block that fallocate finds there is taken for claimed, so it claims nothing
   * for the copy; and its free room is known only as of its last commit. */
  int writesAnew;
  Mapping mapping;
} Keeping;

static const struct {
  __fsword_t type;
  Keeping keeping;
} kKeepings[] = {
    {BTRFS_SUPER_MAGIC, {.writesAnew = 1, .mapping = kRecordsApart}},
    {EXT2_SUPER_MAGIC, {.mapping = kPointerBlocks}}, /* and ext3 and ext4 */
};

static Keeping KeepingOf(int target) {
  struct statfs disk;
  if (fstatfs(target, &disk) == 0) {
    for (size_t i = 0; i < sizeof kKeepings / sizeof *kKeepings; ++i) {
      if (disk.f_type == kKeepings[i].type) return kKeepings[i].keeping;
    }
  }
  return (Keeping){.mapping = kRecordsOfExtents};
}

static uint64_t BlocksFor(off_t size, uint64_t block) {
  return ((uint64_t)size + block - 1) / block;
}

/* A file system that keeps a file's extents in a tree (XFS) holds back room for its records of
 * blocks that it writes, as if each were an extent of its own: a leaf record of 16 bytes for each,
 * and a block for each level above the leaves of its deepest tree. A file system whose ways are
 * not known gets as much. */
enum { kExtentRecordBytes = 16, kLevelsAboveLeaves = 4 };

static uint64_t RecordBlocks(uint64_t blocks, uint64_t block) {
  const uint64_t records = block / kExtentRecordBytes;
  return blocks == 0 || records == 0 ? 0 : (blocks + records - 1) / records + kLevelsAboveLeaves;
}

/* The blocks that map the `added` blocks of the copy of the first `data` blocks. */
static uint64_t MappingBlocks(const Room* room, uint64_t data, uint64_t added, Mapping mapping) {
  switch (mapping) {
    case kPointerBlocks:
      return AddedPointerBlocks(&room->before, data, room->block);
    case kRecordsApart:
      return 0;
    case kRecordsOfExtents:
      break;
  }
  return RecordBlocks(added, room->block);
}

/* Whether the file system has room for the copy of `size` bytes into `target`, counting the free
 * blocks that this writer may use. The copy takes a new block wherever the target holds none of
 * its own, in a hole, past its end, over a block shared with another file or, where the file
 * system writes anew, anywhere; and the blocks that it holds past `size` are given back only once
 * the copy is done. Beside them it needs blocks to map them. One that counts no blocks at all
 * (ramfs, say) tells nothing of its room, and is left to the copy. 0, or -1 with errno set. */
static int CheckRoom(int target, const Room* room, off_t size, Keeping keeping) {
  if (keeping.writesAnew) syncfs(target); /* what is not committed is not counted as taken */
  struct statvfs disk;
  if (fstatvfs(target, &disk) != 0) return -1;
  if (disk.f_blocks == 0) return 0;
  const uint64_t data = BlocksFor(size, room->block);
  const uint64_t added = data - (keeping.writesAnew ? 0 : OwnBlocks(&room->before, data));
  if (added > 0 &&
      added + MappingBlocks(room, data, added, keeping.mapping) > WritableBlocks(target, &disk)) {
    errno = ENOSPC;
    return -1;
  }
  return 0;
}

/* The block of the file system of `target`, or 0 with errno set. */
static uint64_t BlockOf(int target) {
  struct statvfs disk;
  if (fstatvfs(target, &disk) != 0) return 0;
  if (disk.f_frsize == 0 && disk.f_bsize == 0) errno = EINVAL;
  return disk.f_frsize ? disk.f_frsize : disk.f_bsize;
}

int ClaimRoom(int target, const struct stat* own, off_t size, Room* room) {
  *room = (Room){.block = BlockOf(target)};
  if (size == 0) return 0;
  if (room->block == 0) return -1;
  if (ReadBlockMap(target, own, room->block, &room->before) != 0) return -1;
  const Keeping keeping = KeepingOf(target);
  /* A claim leaves blocks that are shared to be written anew. */
  const int counted =
      keeping.writesAnew || SharedBlocks(&room->before, BlocksFor(size, room->block)) > 0;
  if (counted && CheckRoom(target, room, size, keeping) != 0) return -1;
  if (keeping.writesAnew) return 0;
  room->claimed = size;
  if (fallocate(target, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return -1;
  room->claimed = 0;
  return counted ? 0 : CheckRoom(target, room, size, keeping);
}

void GiveBackRoom(int target, const struct stat* own, const Room* room, int written) {
  struct stat now;
  if (!written && (fstat(target, &now) != 0 || now.st_blocks <= own->st_blocks)) return;
  ftruncate(target, own->st_size);
  const off_t end = room->claimed < own->st_size ? room->claimed : own->st_size;
  RestoreHoles(target, &room->before, room->block, end);
}

void EndRoom(Room* room) { FreeBlockMap(&room->before); }
