/*
 * Checks the file and directory helpers on real files, inside a directory that mkdtemp makes under
 * the working directory and the last check removes.
 */
#include "zuv/files.h"

#include "check.h"

static void Reading(const char* path) {
  FILE* file;
  CHECK(!FOPEN_S(&file, path, "rb") && !file && FCLOSE(file) == EOF);
  CHECK(FOPEN_S(&file, path, "w+b") && fputs("ab\r\nabcdef\n\nc\r", file) >= 0);
  CHECK(FILEGetSize(file) == 14 && ftell(file) == 0);

  char line[16];
  /* Room for 1 holds just the terminator, so nothing is read; the next call drops the carriage
     return. */
  CHECK(FGETS(line, 1, file) == 0 && FGETS(line, sizeof line, file) == 3 && Is(line, "ab\n"));
  CHECK(FRead_Line(line, 5, file) == 4 && Is(line, "abcd"));
  /* FRead_Line takes the newline after "ef" without storing it, so FGETS meets the empty line
     next. */
  CHECK(FRead_Line(line, 5, file) == 2 && FGETS(line, 5, file) == 1);
  CHECK(FGETS(line, 5, file) == 1 && Is(line, "c") && FGETS(line, 5, file) == 0 && Is(line, ""));

  CHECK(FSeekRead(line, 2, 2, file, 4) && memcmp(line, "abcd", 4) == 0);
  /* The seek left the position at 8 of 14 bytes, too few for two items of four. */
  CHECK(!FRead(line, 4, 2, file) && !FSeekRead(line, 1, 1, file, -1));
  CHECK(FCLOSE(file) == 0);
}

void CheckFiles(void) {
  char root[] = "c_utilities_XXXXXX", parent[64], child[64], file[64];
  /* mkdtemp fills in the Xs in place, so the paths must be built after it. */
  CHECK(mkdtemp(root));
  snprintf(parent, sizeof parent, "%s/a", root);
  snprintf(child, sizeof child, "./%s/a/b", root);
  snprintf(file, sizeof file, "%s/a/file", root);

  DIR_MakeDir(child);
  CHECK(DIR_IsDir(child) && DIR_IsExist(child) && !DIR_IsFile(child) && !DIR_IsExist(NULL));
  Reading(file);
  CHECK(DIR_IsFile(file) && !DIR_IsDir(file) && !DIR_Open(file));

  DIR* folder = DIR_Open(parent);
  int entries = 0;
  while (DIR_Read(folder)) ++entries;
  /* The four entries are ".", "..", "b" and "file". */
  CHECK(entries == 4 && DIR_Close(folder) == 0);

  CHECK(remove(file) == 0 && remove(child) == 0 && remove(parent) == 0 && remove(root) == 0);
}
