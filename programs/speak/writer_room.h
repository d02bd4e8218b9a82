/* The free room of a file system as the one who writes there gets it, for a file whose room is
 * counted since it cannot be claimed ahead. */
#ifndef ZUV_SPEAK_WRITER_ROOM_H
#define ZUV_SPEAK_WRITER_ROOM_H

#include <stdint.h>
#include <sys/statvfs.h>

/* The free blocks of `disk`, the file system of `descriptor`, that this process may write into.
 * The writer that ext4 gives the blocks kept for root (by default root, or the user or group that
 * the mount names, or one that holds CAP_SYS_RESOURCE) gets those as well, but not the clusters
 * that ext4 keeps from every writer, which the kernel tells in /sys. Where the kernel does not
 * tell them (no /sys, or a file system that ext4 does not run), or /proc does not tell who writes,
 * for whom they are kept, or that the process is not in a user namespace that maps fewer users
 * (a container's, say), or the mount keeps them more strictly (resv_strict), it counts as any
 * other user does, which never counts room that it lacks. */
uint64_t WritableBlocks(int descriptor, const struct statvfs* disk);

#endif
