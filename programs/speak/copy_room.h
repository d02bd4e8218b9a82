/* The room for copying the audio into FILE: claimed ahead where the file system can, and counted
 * where it cannot, so that a file system without it refuses the copy before a byte of FILE
 * changes; given back when the copy fails. */
#ifndef ZUV_SPEAK_COPY_ROOM_H
#define ZUV_SPEAK_COPY_ROOM_H

#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "block_map.h"

typedef struct {
  BlockMap before; /* FILE's blocks before the claim */
  uint64_t block;  /* the file system's block, in bytes */
  off_t claimed;   /* the bytes from FILE's start that room was claimed for, or 0 */
} Room;

/* Claims or checks room for writing `size` bytes into `target` from its start without changing
 * its size or a byte of it. `own` is FILE's status, read once its data was flushed. 0, or -1 with
 * errno set; in both, `room` is to be ended with EndRoom. */
int ClaimRoom(int target, const struct stat* own, off_t size, Room* room);

/* After a copy that failed, gives back the room that its claim or its writes took: FILE is cut
 * back to its own size and its holes are made again, where it holds more blocks than it did or
 * `written`, a byte of it was written. */
void GiveBackRoom(int target, const struct stat* own, const Room* room, int written);

void EndRoom(Room* room);

#endif
