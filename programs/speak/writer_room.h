/* The free room of a file system as the one who writes there gets it, for a file whose room is
 * counted since it cannot be claimed ahead. */
#ifndef ZUV_SPEAK_WRITER_ROOM_H
#define ZUV_SPEAK_WRITER_ROOM_H

#include <stdint.h>
#include <sys/statvfs.h>

/* The free blocks of `disk`, the file system of `descriptor`, that this process may write into.
 * The machine's root gets those kept for root as well, but not the clusters that ext4 keeps from
 * every writer, which the kernel tells in /sys. Where it does not tell them (no /sys, or a file
 * system that ext4 does not run), or /proc does not tell that root is the machine's and not that
 * of a user namespace (a container's, say), root counts as any other user does, which never
 * counts room that it lacks. */
uint64_t WritableBlocks(int descriptor, const struct statvfs* disk);

#endif
