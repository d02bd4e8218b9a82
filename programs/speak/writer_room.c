#define _GNU_SOURCE
#include "writer_room.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/capability.h>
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

/* The group that the blocks kept for root are kept for by default, which the kernel takes to mean
 * that they are kept for no group. */
static const unsigned long kRootsGroup = 0;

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

/* Whether this process's user namespace maps every user to itself, as the machine's does: the
 * root of one that maps fewer, as a container's may, is to the file system only the user that it
 * stands for, and its capabilities count for nothing there. Where /proc does not tell, it is taken
 * for one that maps fewer. */
static int MapsEveryUserToItself(void) {
  char map[kMapBytes];
  const ssize_t got = ReadSmall("/proc/self/uid_map", map, sizeof map);
  if (got <= 0) return 0;
  unsigned long inside, outside, count;
  int used = 0;
  return sscanf(map, "%lu %lu %lu %n", &inside, &outside, &count, &used) == 3 && used == got &&
         inside == 0 && outside == 0 && count == kEveryUser;
}

/* Calls `each` with each line of the file at `path`, ended by a null, until it gives nonzero,
 * and gives what it gave last, or -1 where the file cannot be read. */
static int ReadLines(const char* path, int (*each)(const char* line, void* into), void* into) {
  FILE* const file = fopen(path, "re");
  if (!file) return -1;
  char* line = NULL;
  size_t size = 0;
  int result = 0;
  while (result == 0 && getline(&line, &size, file) >= 0) result = each(line, into);
  free(line);
  fclose(file);
  return result;
}

/* Who writes, as the kernel tells it in /proc/self/status: the user and group that the file
 * system sees, and the capabilities in effect. */
struct Writer {
  unsigned long user, group;
  unsigned long long capabilities;
  unsigned found; /* a bit of those below for each of them */
};
enum { kFoundUser = 1, kFoundGroup = 2, kFoundCapabilities = 4, kFoundAll = 7 };

/* A line of /proc/self/status; its user and group lines give the real, effective, saved and file
 * system ones in turn. */
static int ReadWriter(const char* line, void* into) {
  struct Writer* const writer = into;
  if (sscanf(line, "Uid: %*u %*u %*u %lu", &writer->user) == 1) writer->found |= kFoundUser;
  if (sscanf(line, "Gid: %*u %*u %*u %lu", &writer->group) == 1) writer->found |= kFoundGroup;
  if (sscanf(line, "CapEff: %llx", &writer->capabilities) == 1) {
    writer->found |= kFoundCapabilities;
  }
  return writer->found == kFoundAll;
}

/* Whether the process is in `group`, as the file system counts it: its file system group or one
 * of the others that it is in. */
static int InGroup(unsigned long group, unsigned long own) {
  if (group == own) return 1;
  const int count = getgroups(0, NULL);
  gid_t* const groups = count > 0 ? malloc((size_t)count * sizeof *groups) : NULL;
  const int got = groups ? getgroups(count, groups) : 0;
  int in = 0;
  for (int i = 0; i < got && !in; ++i) in = groups[i] == group;
  free(groups);
  return in;
}

/* For whom an ext4 keeps the blocks kept for root, as its mount shows it: the user and group
 * (root's, unless the mount names others), and whether it keeps them more strictly
 * (resv_strict), which gives that user and group none of them. */
struct Reserve {
  dev_t device;
  unsigned long user, group;
  int strict;
};

static void ReadOption(const char* option, size_t length, struct Reserve* reserve) {
  static const char kStrict[] = "resv_strict";
  if (length == sizeof kStrict - 1 && strncmp(option, kStrict, length) == 0) reserve->strict = 1;
  sscanf(option, "resuid=%lu", &reserve->user);
  sscanf(option, "resgid=%lu", &reserve->group);
}

/* A line of /proc/self/mountinfo: its device's number, then, after " - ", the file system's type,
 * its source and its own options, the same for each mount of it. */
static int ReadMount(const char* line, void* into) {
  struct Reserve* const reserve = into;
  unsigned major, minor;
  const char* const after = strstr(line, " - ");
  if (sscanf(line, "%*s %*s %u:%u", &major, &minor) != 2 || !after ||
      makedev(major, minor) != reserve->device) {
    return 0;
  }
  int options = 0;
  if (sscanf(after, " - %*s %*s %n", &options) < 0 || options == 0) return -1;
  for (const char* option = after + options; *option && *option != '\n';) {
    const size_t length = strcspn(option, ",\n");
    ReadOption(option, length, reserve);
    option += length + (option[length] == ',');
  }
  return 1;
}

/* Whether the kernel gives this process the blocks kept for root on the file system of
 * `descriptor`: an ext4 gives them to a writer whose file system user is the one that they are
 * kept for, or who is in the group that they are kept for unless that is root's, or who holds
 * CAP_SYS_RESOURCE. Where the mount keeps them more strictly (resv_strict), or the kernel does not
 * tell who writes or for whom they are kept, it is taken to get none. */
static int GivenKeptBlocks(int descriptor) {
  struct stat own;
  if (fstat(descriptor, &own) != 0 || !MapsEveryUserToItself()) return 0;
  struct Reserve reserve = {.device = own.st_dev};
  struct Writer writer = {0};
  if (ReadLines("/proc/self/mountinfo", ReadMount, &reserve) != 1 || reserve.strict ||
      ReadLines("/proc/self/status", ReadWriter, &writer) != 1) {
    return 0;
  }
  return writer.user == reserve.user ||
         (reserve.group != kRootsGroup && InGroup(reserve.group, writer.group)) ||
         ((writer.capabilities >> CAP_SYS_RESOURCE) & 1);
}

uint64_t WritableBlocks(int descriptor, const struct statvfs* disk) {
  uint64_t kept;
  if (ReservedClusters(descriptor, &kept) != 0 || !GivenKeptBlocks(descriptor)) {
    return disk->f_bavail;
  }
  return disk->f_bfree > kept ? disk->f_bfree - kept : 0;
}
