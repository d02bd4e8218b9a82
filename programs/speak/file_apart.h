/* Where no new file can take the place of where -o points, speech goes into a file apart, and
 * once all of it is spoken it is copied into the target, which stays the file that it was, with
 * its owner, group, mode, attributes and other names. */
#ifndef ZUV_SPEAK_FILE_APART_H
#define ZUV_SPEAK_FILE_APART_H

#include <limits.h>

/* Makes a file of no name in TMPDIR, or else in /tmp, which goes when it is closed, or returns -1
 * with errno set and the last folder tried in `tried`. */
int MakeFileApart(char tried[PATH_MAX]);

/* Writes all that `spoken` holds into the file open as `target`, from its start, and cuts it
 * there; 0, or -1 with errno set. It waits for any other run that copies into the same file, and
 * holds the file's advisory lock while it copies.
 *
 * The room for it is claimed first, where the file system can, and counted where it cannot or
 * where a claim would not hold (btrfs, blocks shared with another file), so that a file system
 * that is full refuses it before a byte of the target changes; when the copy fails, the target is
 * cut back to its own size and its holes are made again, which gives back what was claimed. Where a
 * write fails all the same once the target has changed, `partWritten` is set. The signals that end
 * the program wait from the claim on: to the end of the program once the copy is done, since the
 * target then holds the audio. */
int CopyInto(int spoken, int target, int* partWritten);

#endif
