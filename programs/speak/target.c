#define _GNU_SOURCE
#include "target.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "fail.h"

/* As many links as the kernel follows in one path. */
enum { kMostLinks = 40 };

const char* NameOf(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

void FolderOf(const char* path, char folder[PATH_MAX]) {
  const char* name = NameOf(path);
  if (name == path) {
    snprintf(folder, PATH_MAX, ".");
    return;
  }
  const int length = name - 1 > path ? (int)(name - 1 - path) : 1;
  snprintf(folder, PATH_MAX, "%.*s", length, path);
}

static int SameFile(const struct stat* a, const struct stat* b) {
  return a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

/* What /proc says of a name: whether it is a link that /proc gives to an open descriptor, which
 * is no path to follow, and whether it is one of the program's own, in /proc/self/fd or
 * /proc/thread-self/fd (where /dev/fd leads), with its number, whether open or not. */
typedef struct {
  int isProcLink;
  int own; /* the number N of the name, or kNoDescriptor */
} DescriptorName;

static int IsOwnDescriptorFolder(const char* folder) {
  static const char* const kOwnFolders[] = {"/proc/self/fd", "/proc/thread-self/fd"};
  struct stat status, own;
  if (stat(folder, &status) != 0) return 0;
  for (size_t i = 0; i < sizeof kOwnFolders / sizeof *kOwnFolders; ++i) {
    if (stat(kOwnFolders[i], &own) == 0 && SameFile(&status, &own)) return 1;
  }
  return 0;
}

static DescriptorName NameOfDescriptor(const char* path) {
  DescriptorName name = {.own = kNoDescriptor};
  struct stat proc, status;
  name.isProcLink = lstat("/proc/self", &proc) == 0 && lstat(path, &status) == 0 &&
                    S_ISLNK(status.st_mode) && status.st_dev == proc.st_dev;
  const char* number = NameOf(path);
  char* end;
  errno = 0;
  const long descriptor = strtol(number, &end, 10);
  if (*number < '0' || *number > '9' || *end || errno || descriptor > INT_MAX) return name;
  char folder[PATH_MAX];
  FolderOf(path, folder);
  if (IsOwnDescriptorFolder(folder)) name.own = (int)descriptor;
  return name;
}

/* Holds a duplicate of the program's own descriptor `number`: it shares the offset and the flags
 * of the one handed over, and closing it leaves that open. One that is not open is no file, as
 * the shell says. */
static void HoldOwnDescriptor(Target* target, int number, const char* path) {
  target->duplicate = fcntl(number, F_DUPFD_CLOEXEC, 0);
  const int flags = target->duplicate >= 0 ? fcntl(target->duplicate, F_GETFL) : -1;
  if (flags < 0) Fail("cannot write %s: %s", path, strerror(errno == EBADF ? ENOENT : errno));
  if ((flags & O_ACCMODE) == O_RDONLY) Fail("cannot write %s: %s", path, strerror(EBADF));
}

/* Follows the links of `target->path` in place, up to one that /proc gives to a descriptor; 0, or
 * -1 with errno set. */
static int FollowLinks(Target* target) {
  for (int links = 0;; ++links) {
    char content[PATH_MAX];
    const ssize_t length = readlink(target->path, content, sizeof content);
    if (length < 0) return 0; /* no link, or nothing there: this is the file */
    if (NameOfDescriptor(target->path).isProcLink) return 0;
    if (links == kMostLinks || (size_t)length == sizeof content) {
      errno = links == kMostLinks ? ELOOP : ENAMETOOLONG;
      return -1;
    }
    content[length] = '\0';
    /* A relative link is read in the folder that holds it. */
    const size_t folder = content[0] == '/' ? 0 : (size_t)(NameOf(target->path) - target->path);
    if (folder + (size_t)length >= sizeof target->path) {
      errno = ENAMETOOLONG;
      return -1;
    }
    memcpy(target->path + folder, content, (size_t)length + 1);
  }
}

/* Whether the user may write `file`, as the kernel decides it (access control lists, read-only
 * mounts and immutable files included), without opening it: a watcher of the file sees nothing,
 * and a program's own running file is no obstacle. */
static int MayWrite(const char* file, int access) {
  return faccessat(AT_FDCWD, file, access, AT_EACCESS) == 0;
}

/* Whether the flags (chattr +a, +i) of a file keep it from being written from its start or
 * replaced, or those of a folder keep the names in it. One that cannot be opened to read them is
 * left to the kernel. */
static int IsAppendOnlyOrImmutable(const char* file) {
  const int descriptor = open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  int flags = 0;
  const int read = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  if (descriptor >= 0) close(descriptor);
  return read && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL));
}

/* Whether the process may rename over another's file in a sticky folder (CAP_FOWNER). */
static int MayPassStickyFolders(void) {
  struct __user_cap_header_struct header = {.version = _LINUX_CAPABILITY_VERSION_3};
  struct __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3];
  return syscall(SYS_capget, &header, data) == 0 &&
         (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER));
}

/* Whether the kernel keeps a new file from being renamed over `file`, which is there: a file
 * mounted on its name, as containers mount single files, or another's file in a sticky folder
 * that is not the user's either. A rename refused all the same is met when it is tried. */
static int RenameRefused(const char* file, const struct stat* status) {
  struct statx mount;
  if (statx(AT_FDCWD, file, 0, 0, &mount) == 0 &&
      (mount.stx_attributes_mask & mount.stx_attributes & STATX_ATTR_MOUNT_ROOT)) {
    return 1;
  }
  char folder[PATH_MAX];
  FolderOf(file, folder);
  struct stat holder;
  const uid_t user = geteuid();
  return stat(folder, &holder) == 0 && (holder.st_mode & S_ISVTX) && status->st_uid != user &&
         holder.st_uid != user && !MayPassStickyFolders();
}

/* Whether the audio will be copied into `file`, which is there, since no new file can take its
 * place: an append-only folder takes new files, but lets none be renamed or removed. */
static int CopiedInto(const char* file, const struct stat* status) {
  char folder[PATH_MAX];
  FolderOf(file, folder);
  return !MayWrite(folder, W_OK | X_OK) || IsAppendOnlyOrImmutable(folder) ||
         RenameRefused(file, status);
}

/* Settles how a regular file that is there gets the audio, or fails. */
static void LocateFile(Target* target, const char* path) {
  if (IsAppendOnlyOrImmutable(target->path)) Fail("cannot write %s: %s", path, strerror(EPERM));
  if (!CopiedInto(target->path, &target->status)) return;
  /* The file is there: a new one of its name is never made. */
  target->into = open(target->path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (target->into < 0) Fail("cannot write %s: %s", path, strerror(errno));
}

int OpenFolder(const char* path) {
  char folder[PATH_MAX];
  FolderOf(path, folder);
  return open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

Target Locate(const char* path) {
  Target target = {.duplicate = kNoDescriptor, .into = kNoDescriptor};
  /* As the shell's > '' is, the empty name is no file. */
  if (!path[0]) Fail("cannot write \"\": %s", strerror(ENOENT));
  if (strlen(path) >= sizeof target.path) Fail("cannot write %s: %s", path, strerror(ENAMETOOLONG));
  snprintf(target.path, sizeof target.path, "%s", path);
  if (FollowLinks(&target) != 0) Fail("cannot write %s: %s", path, strerror(errno));
  const DescriptorName name = NameOfDescriptor(target.path);
  if (name.own != kNoDescriptor) {
    target.inPlace = 1;
    HoldOwnDescriptor(&target, name.own, path);
    return target;
  }
  if (name.isProcLink) {
    target.inPlace = 1;
    return target;
  }
  if (stat(target.path, &target.status) == 0) {
    target.exists = 1;
    if (S_ISDIR(target.status.st_mode)) Fail("cannot write %s: %s", path, strerror(EISDIR));
    target.inPlace = !S_ISREG(target.status.st_mode);
    /* A file that the user may not write is refused and kept, as the shell's > refuses it,
     * though the folder would let a new file take its place. */
    if (!MayWrite(target.path, W_OK)) Fail("cannot write %s: %s", path, strerror(errno));
    /* As the shell's > says of one that the user may write. */
    if (S_ISSOCK(target.status.st_mode)) Fail("cannot write %s: %s", path, strerror(ENXIO));
    if (!target.inPlace) LocateFile(&target, path);
    return target;
  }
  if (errno != ENOENT) Fail("cannot write %s: %s", path, strerror(errno));
  /* A new file needs a folder that the user may write, and one that lets it be renamed into
   * place. */
  char folder[PATH_MAX];
  FolderOf(target.path, folder);
  if (!MayWrite(folder, W_OK | X_OK)) Fail("cannot write %s: %s", path, strerror(errno));
  if (IsAppendOnlyOrImmutable(folder)) Fail("cannot write %s: %s", path, strerror(EPERM));
  return target;
}
