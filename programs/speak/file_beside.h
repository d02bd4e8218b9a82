/* A new file beside where -o points, hidden (.NAME.XXXXXX), that speech goes into and that is then
 * renamed over it, so that a run that fails or that a signal ends leaves what was there. It is
 * made and renamed relative to its folder, so that any path that the kernel takes will do. Until
 * it is renamed or removed, the signals that end the program and exit remove it. */
#ifndef ZUV_SPEAK_FILE_BESIDE_H
#define ZUV_SPEAK_FILE_BESIDE_H

#include <limits.h>
#include <sys/stat.h>

typedef struct {
  int folder;         /* the folder of the target and of the new file, as the caller opened it */
  const char* target; /* the target's name in that folder */
  char name[NAME_MAX + 1];
  int made; /* the new file is there under `name` */
} FileBeside;

/* Makes a new file beside the target at `path`, whose folder is open as `folder`, or returns -1
 * with errno set. It takes over the owner, group, attributes and mode of `replaced`, the file that
 * it goes over; a new one is made as the shell's > makes it, with 0666 left to the umask or the
 * folder's default access control list. */
int MakeFileBeside(FileBeside* beside, int folder, const char* path, const struct stat* replaced);

/* Puts the new file in the target's place; 0, or -1 with errno set. From there on the signals
 * that end the program wait for its end, so that its exit status tells what the file holds. */
int RenameOver(FileBeside* beside);

/* Removes the new file, unless it was renamed or there is none. */
void RemoveFileBeside(FileBeside* beside);

#endif
