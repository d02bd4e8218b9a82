#define _GNU_SOURCE
#include "spoken_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "characters.h"
#include "target.h"

/* ---- The signals that end the program ---- */

/* The new file's name, while it exists. Set with the signals that remove it blocked. */
static char gNewFile[PATH_MAX];
static volatile sig_atomic_t gNewFileMade;

/* The signals whose default action ends the program, besides the real-time ones: each that is at
 * its default when the new file is made removes the new file first. One that the caller ignores
 * stays ignored, as under nohup, and one that already has a handler (a sanitizer's, say) keeps it.
 */
static const int kEndingSignals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,
};
enum { kEndingSignalCount = sizeof kEndingSignals / sizeof *kEndingSignals };

/* Those that were at their default and now remove the new file. */
static sigset_t gCaught;
static int gCatching;

void RemoveFileBeside(void) {
  if (gNewFileMade) unlink(gNewFile);
  gNewFileMade = 0;
}

/* Removes the new file, then lets the signal end the program as it would have, so that the exit
 * status still tells it. Only async-signal-safe calls. */
static void OnEndingSignal(int number) {
  if (gNewFileMade) unlink(gNewFile);
  struct sigaction defaults = {.sa_handler = SIG_DFL};
  sigemptyset(&defaults.sa_mask);
  sigaction(number, &defaults, NULL);
  raise(number); /* delivered when the handler returns */
}

static int IsAtDefault(int number) {
  struct sigaction before;
  return sigaction(number, NULL, &before) == 0 && !(before.sa_flags & SA_SIGINFO) &&
         before.sa_handler == SIG_DFL;
}

static void CatchIfAtDefault(int number) {
  if (IsAtDefault(number)) sigaddset(&gCaught, number);
}

/* Each handler runs with all of them blocked, so that one signal's removal is not cut short by
 * another's default action. */
static void CatchEndingSignals(void) {
  if (gCatching) return;
  gCatching = 1;
  sigemptyset(&gCaught);
  for (int i = 0; i < kEndingSignalCount; ++i) CatchIfAtDefault(kEndingSignals[i]);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) CatchIfAtDefault(number);
  const struct sigaction action = {.sa_handler = OnEndingSignal, .sa_mask = gCaught};
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (sigismember(&gCaught, number) == 1) sigaction(number, &action, NULL);
  }
  atexit(RemoveFileBeside);
}

static sigset_t BlockEndingSignals(void) {
  sigset_t before;
  sigprocmask(SIG_BLOCK, &gCaught, &before);
  return before;
}

static void Unblock(const sigset_t* before) { sigprocmask(SIG_SETMASK, before, NULL); }

/* ---- A new file beside the target ---- */

/* The mode of a new file: 0666 less the umask, as open gives it. */
static mode_t NewFileMode(void) {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

/* Copies the extended attributes of `file`, its access control list among them, to the new file.
 * One that the file system or the process does not allow to be set is passed over. */
static void CopyAttributes(const char* file, int descriptor) {
  const ssize_t size = listxattr(file, NULL, 0);
  char* names = size > 0 ? malloc((size_t)size) : NULL;
  const ssize_t listed = names ? listxattr(file, names, (size_t)size) : -1;
  for (const char* name = names; listed > 0 && name < names + listed; name += strlen(name) + 1) {
    const ssize_t length = getxattr(file, name, NULL, 0);
    char* value = length >= 0 ? malloc(length > 0 ? (size_t)length : 1) : NULL;
    if (value && getxattr(file, name, value, (size_t)length) == length) {
      fsetxattr(descriptor, name, value, (size_t)length, 0);
    }
    free(value);
  }
  free(names);
}

/* The owner and group of `replaced` where the process may set them; an ordinary user may still
 * keep a group that it is in. Where it may not, the new file stays the process's own, as an
 * editor's new file does. */
static void KeepOwnerAndGroup(int descriptor, const struct stat* replaced) {
  if (fchown(descriptor, replaced->st_uid, replaced->st_gid) == 0) return;
  if (fchown(descriptor, (uid_t)-1, replaced->st_gid) == 0) return;
}

/* Gives the new file what `file`, which it replaces, had: its owner and group, its extended
 * attributes, and then its mode, since a change of owner clears set-id bits. 0, or -1 with errno
 * set. */
static int TakeOver(int descriptor, const char* file, const struct stat* replaced) {
  KeepOwnerAndGroup(descriptor, replaced);
  CopyAttributes(file, descriptor);
  return fchmod(descriptor, replaced->st_mode & 07777);
}

/* The hidden name adds a dot before the name and kNewFileEnd, which mkstemp fills, after it. */
static const char kNewFileEnd[] = ".XXXXXX";
enum { kNewFileAdds = 1 + (sizeof kNewFileEnd - 1) };

/* How much of the name of `target` the new file's name keeps: all of it, unless that would pass
 * the folder's limit on one name, where it is cut at a whole character. */
static int NameKept(const char* target, const char* folder) {
  const long limit = pathconf(folder, _PC_NAME_MAX);
  const long room = (limit > 0 ? limit : NAME_MAX) - kNewFileAdds;
  return (int)WholeCharacters(NameOf(target), room > 0 ? (size_t)room : 0);
}

int MakeFileBeside(const char* target, const struct stat* replaced) {
  CatchEndingSignals();
  char folder[PATH_MAX];
  FolderOf(target, folder);
  const int prefix = (int)(NameOf(target) - target);
  const int length = snprintf(gNewFile, sizeof gNewFile, "%.*s.%.*s%s", prefix, target,
                              NameKept(target, folder), NameOf(target), kNewFileEnd);
  if (length < 0 || (size_t)length >= sizeof gNewFile) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const sigset_t before = BlockEndingSignals();
  const int descriptor = mkstemp(gNewFile);
  gNewFileMade = descriptor >= 0;
  Unblock(&before);
  if (descriptor < 0) return -1;
  if ((replaced ? TakeOver(descriptor, target, replaced) : fchmod(descriptor, NewFileMode())) !=
      0) {
    const int error = errno;
    close(descriptor);
    RemoveFileBeside();
    errno = error;
    return -1;
  }
  return descriptor;
}

/* Once the audio is in place, a signal would only end the program with a status that says it
 * failed: the signals stay blocked to its end. */
int RenameOver(const char* target) {
  const sigset_t before = BlockEndingSignals();
  if (rename(gNewFile, target) != 0) {
    const int error = errno;
    Unblock(&before);
    errno = error;
    return -1;
  }
  gNewFileMade = 0;
  return 0;
}

/* ---- A file apart, copied into the target ---- */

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

/* Writes the `size` bytes of `from` into `to`, both from their start; 0, or -1 with errno set. */
static int CopyBytes(int from, int to, off_t size) {
  char block[kCopyBlock];
  for (off_t at = 0; at < size;) {
    const ssize_t got = pread(from, block, sizeof block, at);
    if (got <= 0) {
      if (got == 0) errno = EIO;
      return -1;
    }
    for (ssize_t put = 0; put < got;) {
      const ssize_t wrote = pwrite(to, block + put, (size_t)(got - put), at + put);
      if (wrote < 0) return -1;
      put += wrote;
    }
    at += got;
  }
  return 0;
}

/* Claims room for `size` bytes of `descriptor` without changing its size or a byte of it. A file
 * system that cannot claim room ahead is written all the same. */
static int ClaimRoom(int descriptor, off_t size) {
  if (size == 0 || fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : -1;
}

static int Copy(int spoken, int to) {
  struct stat status;
  if (fstat(spoken, &status) != 0 || ClaimRoom(to, status.st_size) != 0) return -1;
  const sigset_t before = BlockEndingSignals();
  if (CopyBytes(spoken, to, status.st_size) != 0 || ftruncate(to, status.st_size) != 0 ||
      fsync(to) != 0) {
    const int error = errno;
    Unblock(&before);
    errno = error;
    return -1;
  }
  return 0;
}

int CopyInto(int spoken, const char* target) {
  CatchEndingSignals();
  const int to = open(target, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (to < 0) return -1;
  const int copied = Copy(spoken, to);
  const int error = errno;
  close(to); /* what it wrote is on the disk, or it failed already */
  errno = error;
  return copied;
}
