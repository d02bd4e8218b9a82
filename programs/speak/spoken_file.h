/* The file that speech goes into before it goes where -o points, so that a run that fails or is
 * interrupted leaves what was there: a new file beside it that is renamed over it, or, where that
 * cannot be, a file apart whose audio is copied into it once all of it is spoken.
 *
 * Once the audio is in place the signals that end the program stay blocked, so that the exit
 * status tells what the file holds. SIGKILL cannot be caught: a run that it ends may leave the new
 * file beside the target, or, within the copy, the target part written. */
#ifndef ZUV_SPEAK_SPOKEN_FILE_H
#define ZUV_SPEAK_SPOKEN_FILE_H

#include <limits.h>
#include <sys/stat.h>

/* Makes a new file beside `target`, hidden (.NAME.XXXXXX), or returns -1 with errno set. It takes
 * over the owner, group, attributes and mode of `replaced`, the file that it goes over, or gets
 * those of a new file when that is null. The signals that end the program remove it until it is
 * renamed or removed. */
int MakeFileBeside(const char* target, const struct stat* replaced);

/* Puts the file made beside `target` in its place; 0, or -1 with errno set. */
int RenameOver(const char* target);

/* Removes the file made beside, unless it was renamed. */
void RemoveFileBeside(void);

/* Makes a file of no name in TMPDIR, or else in /tmp, which goes when it is closed, or returns -1
 * with errno set and the last folder tried in `tried`. */
int MakeFileApart(char tried[PATH_MAX]);

/* Writes all that `spoken` holds into `target` from its start, and cuts it there: the file stays
 * the file that it was, with its owner, group, mode, attributes and other names. Room for all of
 * it is claimed first, where the file system can, so that one that is full refuses it before a
 * byte changes. 0, or -1 with errno set. */
int CopyInto(int spoken, const char* target);

#endif
