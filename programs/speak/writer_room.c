#define _GNU_SOURCE
#include "writer_room.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

/* Room for the path of a device's number in /sys, for a count that the kernel prints there, and
 * for the line of a user namespace's map. */
enum { kDevicePathBytes = 64, kCountBytes = 32, kMapBytes = 128 };

/* The users that a user namespace which maps them all holds. */
static const unsigned long kEveryUser = 4294967295UL;

/* Reads a small file of the kernel's into `text`, ended by a null: its length, or -1. */
static ssize_t ReadSmall(const char* path, char* text, size_t size) {
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return -1;
  const ssize_t got = read(file, text, size - 1);
  close(file);
  if (got >= 0) text[got] = '\0';
  return got;
}

/* The name that /sys gives the block device of the file system of `descriptor`, which ext4 names
 * its folder after there; 0 where there is none. */
static int DeviceName(int descriptor, char name[NAME_MAX + 1]) {
  struct stat own;
  if (fstat(descriptor, &own) != 0) return 0;
  char numbered[kDevicePathBytes], device[PATH_MAX];
  snprintf(numbered, sizeof numbered, "/sys/dev/block/%u:%u", major(own.st_dev), minor(own.st_dev));
  const ssize_t length = readlink(numbered, device, sizeof device - 1);
  if (length <= 0) return 0;
  device[length] = '\0';
  const char* const last = strrchr(device, '/');
  return snprintf(name, NAME_MAX + 1, "%s", last ? last + 1 : device) <= NAME_MAX;
}

/* The clusters that ext4 keeps from every writer, root too, for the file system of `descriptor`,
 * so that what must not fail for room (metadata, say) finds some. Only a file in block maps has its
 * room counted, and a file system of clusters larger than a block holds none, so they are blocks
 * here. 0, or -1 where the kernel does not tell them. */
static int ReservedClusters(int descriptor, uint64_t* clusters) {
  char name[NAME_MAX + 1], path[PATH_MAX], count[kCountBytes];
  if (!DeviceName(descriptor, name)) return -1;
  snprintf(path, sizeof path, "/sys/fs/ext4/%s/reserved_clusters", name);
  if (ReadSmall(path, count, sizeof count) <= 0 || count[0] < '0' || count[0] > '9') return -1;
  char* end;
  errno = 0;
  *clusters = strtoull(count, &end, 10);
  return errno || (*end != '\n' && *end != '\0') ? -1 : 0;
}

/* Whether the kernel gives this process the blocks kept for root: root of the machine, whose user
 * namespace maps every user to itself, and not the root of one that maps fewer, as a container's
 * may, which may get only what the user that it stands for gets. Where /proc does not tell, it is
 * not taken for root. */
static int TakenForRoot(void) {
  char map[kMapBytes];
  if (geteuid() != 0) return 0;
  const ssize_t got = ReadSmall("/proc/self/uid_map", map, sizeof map);
  if (got <= 0) return 0;
  unsigned long inside, outside, count;
  int used = 0;
  return sscanf(map, "%lu %lu %lu %n", &inside, &outside, &count, &used) == 3 && used == got &&
         inside == 0 && outside == 0 && count == kEveryUser;
}

uint64_t WritableBlocks(int descriptor, const struct statvfs* disk) {
  uint64_t kept;
  if (!TakenForRoot() || ReservedClusters(descriptor, &kept) != 0) return disk->f_bavail;
  return disk->f_bfree > kept ? disk->f_bfree - kept : 0;
}
