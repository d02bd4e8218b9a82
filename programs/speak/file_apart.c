#define _GNU_SOURCE
#include "file_apart.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "ending_signals.h"
#include "writer_room.h"

/* A file of no name in `folder`: the file system makes one, or one made with a name loses it at
 * once, with the signals that would leave it blocked. */
static int MakeNamelessFile(const char* folder) {
  const int descriptor = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return descriptor;
  char name[PATH_MAX];
  if (snprintf(name, sizeof name, "%s/.zuv-speak.XXXXXX", folder) >= (int)sizeof name) {
    errno = ENAMETOOLONG;
    return -1;
  }
  CatchEndingSignals();
  const sigset_t before = BlockEndingSignals();
  const int named = mkostemp(name, O_CLOEXEC);
  if (named >= 0) unlink(name);
  const int error = errno;
  Unblock(&before);
  errno = error;
  return named;
}

int MakeFileApart(char tried[PATH_MAX]) {
  const char* const folders[] = {getenv("TMPDIR"), "/tmp"};
  int descriptor = -1;
  for (size_t i = 0; i < sizeof folders / sizeof *folders && descriptor < 0; ++i) {
    if (!folders[i] || !folders[i][0]) continue;
    snprintf(tried, PATH_MAX, "%s", folders[i]);
    descriptor = MakeNamelessFile(folders[i]);
  }
  return descriptor;
}

enum { kCopyBlock = 1 << 16 };

/* Writes the `size` bytes of `from` into `to`, both from their start; 0, or -1 with errno set.
 * `wrote` is set once a byte of `to` has changed. */
static int CopyBytes(int from, int to, off_t size, int* wrote) {
  char block[kCopyBlock];
  for (off_t at = 0; at < size;) {
    const ssize_t got = pread(from, block, sizeof block, at);
    if (got <= 0) {
      if (got == 0) errno = EIO;
      return -1;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t written = pwrite(to, block + put, (size_t)(got - put), at + put);
      if (written < 0) return -1;
      *wrote = 1;
      put += written;
    }
    at += got;
  }
  return 0;
}

/* Blocks of pointers, as a file system without extents keeps them: one for each as many blocks as
 * a block holds pointers of four bytes, and one for each level of them. */
enum { kPointerBytes = 4, kPointerLevels = 3 };
enum { kStatBlockBytes = 512 }; /* the unit of st_blocks */

/* The blocks of pointers that a file in block maps needs at least for `blocks` of data; those
 * that a copy adds may need one more for each level. */
static uint64_t PointerBlocks(uint64_t blocks, uint64_t block) {
  const uint64_t pointers = block / kPointerBytes;
  return pointers ? blocks / pointers : blocks;
}

/* Adds to `all` the blocks of data in [from, to) of the file, and to `before` those of them among
 * its first `first` blocks. */
static void CountData(off_t from, off_t to, uint64_t block, uint64_t first, uint64_t* all,
                      uint64_t* before) {
  const uint64_t start = (uint64_t)from / block, end = ((uint64_t)to + block - 1) / block;
  *all += end - start;
  if (start < first) *before += (end < first ? end : first) - start;
}

/* The blocks of data that `target` holds among its first `blocks`, which a copy of that many
 * rewrites in place rather than taking new ones for, as SEEK_DATA and SEEK_HOLE tell them. A file
 * system that cannot tell holes gives all of the file as data; so where the file holds fewer
 * blocks than that data and its pointers need, its holes went untold, and none is counted. */
static uint64_t RewrittenBlocks(int target, const struct stat* own, uint64_t blocks,
                                uint64_t block) {
  uint64_t all = 0, rewritten = 0;
  for (off_t at = 0; at < own->st_size;) {
    const off_t data = lseek(target, at, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break; /* holes alone from `at` on */
    /* Where seeking data is not known, the rest of the file is taken for data, as above. */
    const off_t hole = data < 0 ? own->st_size : lseek(target, data, SEEK_HOLE);
    if (hole < 0) return 0;
    CountData(data < 0 ? at : data, hole, block, blocks, &all, &rewritten);
    at = hole;
  }
  const uint64_t held = (uint64_t)own->st_blocks * kStatBlockBytes / block;
  return held < all + PointerBlocks(all, block) ? 0 : rewritten;
}

/* Whether the file system has room for the copy of `size` bytes into `target`, for one that
 * cannot claim room ahead, counting the free blocks that this writer may use. The copy takes a
 * new block wherever the target holds none, in a hole as past its end, and the blocks that it
 * holds past `size` are given back only once the copy is done. One that counts no blocks at all
 * (ramfs, say) tells nothing of its room, and is left to the copy. 0, or -1 with errno set. */
static int CheckRoom(int target, const struct stat* own, off_t size) {
  struct statvfs disk;
  if (fstatvfs(target, &disk) != 0) return -1;
  const uint64_t block = disk.f_frsize ? disk.f_frsize : disk.f_bsize;
  if (block == 0 || disk.f_blocks == 0) return 0;
  const uint64_t data = ((uint64_t)size + block - 1) / block;
  const uint64_t added = data - RewrittenBlocks(target, own, data, block);
  if (added > 0 &&
      added + PointerBlocks(added, block) + kPointerLevels > WritableBlocks(target, &disk)) {
    errno = ENOSPC;
    return -1;
  }
  return 0;
}

/* Claims room for `size` bytes of `target` without changing its size or a byte of it, or, where
 * the file system cannot claim room ahead, checks that it has it. 0, or -1 with errno set. */
static int ClaimRoom(int target, const struct stat* own, off_t size) {
  if (size == 0 || fallocate(target, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? CheckRoom(target, own, size) : -1;
}

/* Copies with the signals blocked and the target locked; on failure the target is cut back to its
 * own size where it holds more blocks than it did or was written. */
static int Copy(int spoken, int target, const struct stat* own, int* partWritten) {
  struct stat status;
  if (fstat(spoken, &status) != 0) return -1;
  if (ClaimRoom(target, own, status.st_size) == 0 &&
      CopyBytes(spoken, target, status.st_size, partWritten) == 0 &&
      ftruncate(target, status.st_size) == 0 && fsync(target) == 0) {
    return 0;
  }
  const int error = errno;
  struct stat now;
  if (*partWritten || (fstat(target, &now) == 0 && now.st_blocks > own->st_blocks)) {
    ftruncate(target, own->st_size);
  }
  errno = error;
  return -1;
}

int CopyInto(int spoken, int target, int* partWritten) {
  *partWritten = 0;
  CatchEndingSignals();
  /* Waiting for another run's copy, the target is still as it was: a signal may end it. */
  if (flock(target, LOCK_EX) != 0) return -1;
  const sigset_t before = BlockEndingSignals();
  struct stat own;
  if (fstat(target, &own) == 0 && Copy(spoken, target, &own, partWritten) == 0) return 0;
  const int error = errno;
  flock(target, LOCK_UN);
  Unblock(&before);
  errno = error;
  return -1;
}
