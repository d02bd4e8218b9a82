#define _GNU_SOURCE
#include "file_beside.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "characters.h"
#include "ending_signals.h"
#include "target.h"

/* The mode that a new file is made with: open leaves it to the umask or a default ACL. */
enum { kNewFileMode = 0666 };

/* Copies the extended attributes of the file at `path`, its access control list among them, to
 * the new file. One that the file system or the process does not allow to be set is passed over.
 * The calls take the target's own path, which is shorter than PATH_MAX: one through /proc would
 * find nothing where /proc is not mounted, as in a bare chroot. */
static void CopyAttributes(const char* path, int descriptor) {
  const ssize_t size = listxattr(path, NULL, 0);
  char* names = size > 0 ? malloc((size_t)size) : NULL;
  const ssize_t listed = names ? listxattr(path, names, (size_t)size) : -1;
  for (const char* name = names; listed > 0 && name < names + listed; name += strlen(name) + 1) {
    const ssize_t length = getxattr(path, name, NULL, 0);
    char* value = length >= 0 ? malloc(length > 0 ? (size_t)length : 1) : NULL;
    if (value && getxattr(path, name, value, (size_t)length) == length) {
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

/* Gives the new file what the target, which it replaces, had: its owner and group, its extended
 * attributes, and then its mode, since a change of owner clears set-id bits. 0, or -1 with errno
 * set. */
static int TakeOver(const char* path, int descriptor, const struct stat* replaced) {
  KeepOwnerAndGroup(descriptor, replaced);
  CopyAttributes(path, descriptor);
  return fchmod(descriptor, replaced->st_mode & 07777);
}

/* The hidden name adds a dot before the name and a dot and kUniqueLength characters after it. */
enum { kUniqueLength = 6, kNameAdds = 2 + kUniqueLength, kMostTries = 100 };
static const char kUniqueCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

/* How much of the target's name the new file's name keeps: all of it, unless that would pass the
 * folder's limit on one name, where it is cut at a whole character. */
static int NameKept(const FileBeside* beside) {
  const long limit = fpathconf(beside->folder, _PC_NAME_MAX);
  const long most = (limit > 0 && limit <= NAME_MAX ? limit : NAME_MAX) - kNameAdds;
  return (int)WholeCharacters(beside->target, most > 0 ? (size_t)most : 0);
}

static void FillUnique(char* at) {
  for (int i = 0; i < kUniqueLength; ++i) {
    at[i] = kUniqueCharacters[arc4random_uniform(sizeof kUniqueCharacters - 1)];
  }
}

/* Makes the file under a name that no file has, with the signals blocked from its making to its
 * naming as the one to remove. */
static int MakeUnique(FileBeside* beside, mode_t mode) {
  const int kept = NameKept(beside);
  const int unique = snprintf(beside->name, sizeof beside->name, ".%.*s.", kept, beside->target);
  for (int tries = 0; tries < kMostTries; ++tries) {
    FillUnique(beside->name + unique);
    beside->name[unique + kUniqueLength] = '\0';
    const sigset_t before = BlockEndingSignals();
    const int descriptor = openat(beside->folder, beside->name,
                                  O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    beside->made = descriptor >= 0;
    if (beside->made) RemoveAtEnd(beside->folder, beside->name);
    const int error = errno;
    Unblock(&before);
    errno = error;
    if (descriptor >= 0 || error != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

int MakeFileBeside(FileBeside* beside, int folder, const char* path, const struct stat* replaced) {
  CatchEndingSignals();
  *beside = (FileBeside){.folder = folder, .target = NameOf(path)};
  /* A file that replaces another is kept from others until it has that one's mode. */
  const int descriptor = MakeUnique(beside, replaced ? S_IRUSR | S_IWUSR : kNewFileMode);
  if (descriptor < 0) return -1;
  if (replaced && TakeOver(path, descriptor, replaced) != 0) {
    const int error = errno;
    close(descriptor);
    RemoveFileBeside(beside);
    errno = error;
    return -1;
  }
  return descriptor;
}

/* Once the audio is in place, a signal would only end the program with a status that says it
 * failed: the signals stay blocked to its end. */
int RenameOver(FileBeside* beside) {
  const sigset_t before = BlockEndingSignals();
  if (renameat(beside->folder, beside->name, beside->folder, beside->target) != 0) {
    const int error = errno;
    Unblock(&before);
    errno = error;
    return -1;
  }
  KeepAtEnd();
  beside->made = 0;
  return 0;
}

void RemoveFileBeside(FileBeside* beside) {
  if (!beside->made) return;
  const sigset_t before = BlockEndingSignals();
  unlinkat(beside->folder, beside->name, 0);
  KeepAtEnd();
  Unblock(&before);
  beside->made = 0;
}
