#define _GNU_SOURCE
#include "file_apart.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "copy_room.h"
#include "ending_signals.h"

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

/* Copies with the signals blocked and the target locked; on failure the room that the copy took
 * is given back. */
static int Copy(int spoken, int target, const struct stat* own, int* partWritten) {
  struct stat status;
  if (fstat(spoken, &status) != 0) return -1;
  Room room;
  if (ClaimRoom(target, own, status.st_size, &room) == 0 &&
      CopyBytes(spoken, target, status.st_size, partWritten) == 0 &&
      ftruncate(target, status.st_size) == 0 && fsync(target) == 0) {
    EndRoom(&room);
    return 0;
  }
  const int error = errno;
  GiveBackRoom(target, own, &room, *partWritten);
  EndRoom(&room);
  errno = error;
  return -1;
}

/* Puts the target's data on the disk, so that its blocks are counted as the disk holds them: a
 * file written a moment ago may not have been given all of them yet, its blocks of pointers say.
 * One that has nothing to flush is as it is. 0, or -1 with errno set. */
static int Flush(int target) {
  if (fdatasync(target) == 0) return 0;
  return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? 0 : -1;
}

int CopyInto(int spoken, int target, int* partWritten) {
  *partWritten = 0;
  CatchEndingSignals();
  /* Waiting for another run's copy, the target is still as it was: a signal may end it. */
  if (flock(target, LOCK_EX) != 0) return -1;
  const sigset_t before = BlockEndingSignals();
  struct stat own;
  if (Flush(target) == 0 && fstat(target, &own) == 0 &&
      Copy(spoken, target, &own, partWritten) == 0) {
    return 0;
  }
  const int error = errno;
  flock(target, LOCK_UN);
  Unblock(&before);
  errno = error;
  return -1;
}
