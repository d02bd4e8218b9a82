/* Where -o points, settled before the text is read or a voice is loaded, so that the first error
 * that the user sees about the output is the one about the output. */
#ifndef ZUV_SPEAK_TARGET_H
#define ZUV_SPEAK_TARGET_H

#include <limits.h>
#include <sys/stat.h>

enum { kNoDescriptor = -1 };

/* What -o names. A symbolic link keeps pointing where it did: the file that it names gets the
 * audio. What is no regular file (a FIFO, a device) is written where it is, and so is a name that
 * /proc gives to another process's open descriptor. One of the program's own (/dev/stdout is
 * /proc/self/fd/1) is written through that descriptor, as --stdout writes its standard output: a
 * file opened for appending keeps what it held, and one written after a prefix gets the WAV where
 * it stands. */
typedef struct {
  char path[PATH_MAX]; /* the file that the links end at, which need not exist */
  int exists;
  struct stat status; /* of the file, when it exists */
  int inPlace;
  int duplicate; /* of the program's own descriptor that the name gives, or kNoDescriptor */
  /* The file opened for writing, where no new file can take its place and the audio will be
   * copied into it, or kNoDescriptor. */
  int into;
} Target;

/* Where `path` points, or fails as the shell's > would: no such folder, a file or folder that the
 * user may not write, a descriptor that is not open, a socket; and, since no new file could take
 * its place, an append-only or immutable file, and a new file in an append-only folder. Where the
 * audio will be copied into the file, the file is opened for writing, so that what the kernel
 * refuses there (a running program's file) is refused now; otherwise nothing is opened for writing,
 * and nothing is written. */
Target Locate(const char* path);

/* The folder that holds `path`, opened to make and rename files in; -1 with errno set. */
int OpenFolder(const char* path);

/* The folder that holds `path`: "." for a bare name, "/" for a name at the root. */
void FolderOf(const char* path, char folder[PATH_MAX]);

/* The last part of `path`, after its folder. */
const char* NameOf(const char* path);

#endif
