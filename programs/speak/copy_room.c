#define _GNU_SOURCE
#include "copy_room.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "writer_room.h"

/* The file systems that write anew whatever overwrites a file's blocks, so that FILE's own blocks
 * give the copy no room, and that claim no room ahead for it: a block that fallocate finds there
 * is taken for claimed. Their free room is known only as of their last commit. */
static const __fsword_t kWritingAnew[] = {BTRFS_SUPER_MAGIC};

static int WritesAnew(int target) {
  struct statfs disk;
  if (fstatfs(target, &disk) != 0) return 0;
  for (size_t i = 0; i < sizeof kWritingAnew / sizeof *kWritingAnew; ++i) {
    if (disk.f_type == kWritingAnew[i]) return 1;
  }
  return 0;
}

static uint64_t BlocksFor(off_t size, uint64_t block) {
  return ((uint64_t)size + block - 1) / block;
}

/* A file system that keeps the extents of a file in a tree (XFS) holds back room for its records
 * of blocks that are written anew as if each were an extent of its own: a leaf record of 16 bytes
 * for each, and a block for each level above the leaves of its deepest tree. */
enum { kExtentRecordBytes = 16, kLevelsAboveLeaves = 4 };

static uint64_t RecordBlocks(uint64_t blocks, uint64_t block) {
  const uint64_t records = block / kExtentRecordBytes;
  return blocks == 0 || records == 0 ? 0 : (blocks + records - 1) / records + kLevelsAboveLeaves;
}

/* Whether the file system has room for the copy of `size` bytes into `target`, counting the free
 * blocks that this writer may use. The copy takes a new block wherever the target holds none of
 * its own, in a hole, past its end, over a block shared with another file or, where the file
 * system writes anew, anywhere; and the blocks that it holds past `size` are given back only once
 * the copy is done. One that counts no blocks at all (ramfs, say) tells nothing of its room, and
 * is left to the copy. 0, or -1 with errno set. */
static int CheckRoom(int target, const Room* room, off_t size, int anew) {
  if (anew) syncfs(target); /* what is not committed yet is not counted as taken */
  struct statvfs disk;
  if (fstatvfs(target, &disk) != 0) return -1;
  if (disk.f_blocks == 0) return 0;
  const uint64_t data = BlocksFor(size, room->block);
  const uint64_t added = data - (anew ? 0 : OwnBlocks(&room->before, data));
  const uint64_t writtenAnew = anew ? data : SharedBlocks(&room->before, data);
  const uint64_t needed = added + AddedPointerBlocks(&room->before, data, room->block) +
                          RecordBlocks(writtenAnew, room->block);
  if (added > 0 && needed > WritableBlocks(target, &disk)) {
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
  const int anew = WritesAnew(target);
  /* A claim leaves blocks that are shared to be written anew. */
  const int counted = anew || SharedBlocks(&room->before, BlocksFor(size, room->block)) > 0;
  if (counted && CheckRoom(target, room, size, anew) != 0) return -1;
  if (anew) return 0;
  room->claimed = size;
  if (fallocate(target, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return -1;
  room->claimed = 0;
  return counted ? 0 : CheckRoom(target, room, size, 0);
}

void GiveBackRoom(int target, const struct stat* own, const Room* room, int written) {
  struct stat now;
  if (!written && (fstat(target, &now) != 0 || now.st_blocks <= own->st_blocks)) return;
  ftruncate(target, own->st_size);
  const off_t end = room->claimed < own->st_size ? room->claimed : own->st_size;
  RestoreHoles(target, &room->before, room->block, end);
}

void EndRoom(Room* room) { FreeBlockMap(&room->before); }
