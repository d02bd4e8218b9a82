#define _GNU_SOURCE
#include "output.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fail.h"
#include "file_apart.h"
#include "file_beside.h"

/* The longest audio whose size a WAV header can give, as the library writes one. */
enum { kLongestAudio = 0x7fffff00 };
/* A 44-byte header; a stream whose length is not known gives both of its sizes as 0xFFFFFFFF, as
 * stream writers of WAV do, and a reader reads it to its end. */
enum { kWaveHeaderBytes = 44, kRiffSizeAt = 4, kDataSizeAt = 40, kSizeBytes = 4 };
enum { kUnknownLength = -1 };

/* How the audio reaches the file that -o names once all of it is spoken. */
typedef enum {
  kWrittenThere, /* as it comes: the file itself, a FIFO, a device, a descriptor */
  kRenamedOver,  /* a new file beside it takes its place */
  kCopiedInto,   /* the file that it is made in is copied into it */
} Delivery;

typedef struct {
  FILE* file;
  const char* name; /* as messages call it */
  Delivery delivery;
  FileBeside beside;      /* the new file beside the target, when the audio is made there */
  int folder;             /* of the target, opened for the new file beside it, or -1 */
  int into;               /* the target, opened to copy into, or kNoDescriptor */
  char apartIn[PATH_MAX]; /* the folder of the file apart, when the audio is made there */
  int undelivered;        /* all was spoken, and putting it in place failed */
  int partWritten;        /* and the target was changed before it failed */
  int raw;
  int emptiedFirst; /* a regular file written in place: emptied when the first samples come */
  int rewritable;   /* the header can be written again at `start` with the true sizes */
  off_t start;
  int started; /* the first samples came, and a WAV got its header */
  long bytes;
  int error; /* an errno, or 0 */
  int full;  /* the audio outgrew what a WAV can give the size of */
} Output;

static void MakeWaveHeader(unsigned char header[kWaveHeaderBytes], long bytes) {
  ENGINE_SetWaveHeader(header, bytes == kUnknownLength ? 0 : (int)bytes);
  if (bytes != kUnknownLength) return;
  memset(header + kRiffSizeAt, 0xFF, kSizeBytes);
  memset(header + kDataSizeAt, 0xFF, kSizeBytes);
}

/* What was there keeps what it held until the first samples come, so a text that cannot be
 * spoken leaves it as it was. The header says the length is unknown until it is known. */
static void StartOutput(Output* output) {
  if (output->started) return;
  output->started = 1;
  if (output->emptiedFirst && ftruncate(fileno(output->file), 0) != 0) {
    output->error = errno;
    return;
  }
  if (output->raw) return;
  unsigned char header[kWaveHeaderBytes];
  MakeWaveHeader(header, kUnknownLength);
  if (fwrite(header, sizeof header, 1, output->file) != 1) output->error = errno;
}

static void OnAudio(const char* pcm, int bytes, int textBegin, int textLength, const char* text,
                    _eTypeResult result, void* user) {
  (void)textBegin, (void)textLength, (void)text, (void)result;
  Output* output = user;
  if (bytes <= 0 || output->error || output->full) return;
  StartOutput(output);
  if (!output->error && !output->raw && bytes > kLongestAudio - output->bytes) output->full = 1;
  if (!output->error && !output->full && fwrite(pcm, (size_t)bytes, 1, output->file) != 1) {
    output->error = errno;
  }
  if (output->error || output->full) {
    ENGINE_Stop();
  } else {
    output->bytes += bytes;
  }
}

/* A file opened for appending takes every write at its end, whatever the offset, so it is written
 * as a pipe is; anything that can seek gets its header rewritten where the WAV began. */
static void FindWhereItCanRewrite(Output* output) {
  const int descriptor = fileno(output->file);
  const int flags = fcntl(descriptor, F_GETFL);
  output->start = lseek(descriptor, 0, SEEK_CUR);
  output->rewritable = flags >= 0 && !(flags & O_APPEND) && output->start >= 0;
}

/* What is written in place is there, so no new file is made in its name. */
static void OpenInPlace(Output* output, const char* path) {
  const int descriptor = open(path, O_WRONLY | O_CLOEXEC);
  struct stat status;
  output->file = descriptor >= 0 ? fdopen(descriptor, "wb") : NULL;
  if (!output->file || fstat(descriptor, &status) != 0) {
    Fail("cannot write %s: %s", path, strerror(errno));
  }
  output->emptiedFirst = S_ISREG(status.st_mode);
}

static void OpenSpokenFile(Output* output, int descriptor, Delivery delivery) {
  output->file = fdopen(descriptor, "wb");
  if (!output->file) {
    const int error = errno;
    RemoveFileBeside(&output->beside);
    Fail("cannot write %s: %s", output->name, strerror(error));
  }
  output->delivery = delivery;
}

static int MakeBeside(Output* output, const Target* target) {
  output->folder = OpenFolder(target->path);
  if (output->folder < 0) return -1;
  return MakeFileBeside(&output->beside, output->folder, target->path,
                        target->exists ? &target->status : NULL);
}

/* A new file beside the target, renamed over it. Where it is known that none can take its place,
 * a file apart, copied into it, or else a file beside that is copied; where none can be made
 * beside a file that is there, a file apart too. Where none can be made anywhere, the file itself,
 * as the shell's > writes it, which the user is told. */
static void OpenNewFile(Output* output, const Target* target) {
  output->into = target->into;
  const int apartFirst = target->into != kNoDescriptor;
  const int apart = apartFirst ? MakeFileApart(output->apartIn) : -1;
  if (apart >= 0) {
    OpenSpokenFile(output, apart, kCopiedInto);
    return;
  }
  const int beside = MakeBeside(output, target);
  if (beside >= 0) {
    OpenSpokenFile(output, beside, apartFirst ? kCopiedInto : kRenamedOver);
    output->apartIn[0] = '\0';
    return;
  }
  if (!target->exists) Fail("cannot write %s: %s", output->name, strerror(errno));
  const int later = apartFirst ? -1 : MakeFileApart(output->apartIn);
  if (later >= 0) {
    OpenSpokenFile(output, later, kCopiedInto);
    return;
  }
  Warn(
      "%s is written in place, since no file can be made beside it or in %s (%s), and a run "
      "that fails or is interrupted leaves it changed",
      output->name, output->apartIn, strerror(errno));
  if (output->into != kNoDescriptor) close(output->into);
  output->into = kNoDescriptor;
  OpenInPlace(output, output->name);
}

/* Opens the output at `target`, or fails. */
static Output OpenOutput(const Options* options, const Target* target) {
  Output output = {.file = stdout,
                   .name = "the standard output",
                   .folder = -1,
                   .into = kNoDescriptor,
                   .raw = options->raw};
  if (!WritesToStandardOutput(options)) {
    output.name = options->outputPath;
    if (target->duplicate != kNoDescriptor) {
      output.file = fdopen(target->duplicate, "wb");
      if (!output.file) Fail("cannot write %s: %s", output.name, strerror(errno));
    } else if (target->inPlace) {
      OpenInPlace(&output, output.name);
    } else {
      OpenNewFile(&output, target);
    }
  }
  FindWhereItCanRewrite(&output);
  return output;
}

/* Gives a text with no samples its header too, and a WAV that can be rewritten its true sizes.
 * The offset stays at the end of what was written. */
static void FinishOutput(Output* output, int spoken) {
  if (spoken && !output->error && !output->full) StartOutput(output);
  if (fflush(output->file) != 0 && !output->error) output->error = errno;
  if (output->started && !output->raw && output->rewritable && !output->error) {
    unsigned char header[kWaveHeaderBytes];
    MakeWaveHeader(header, output->bytes);
    if (pwrite(fileno(output->file), header, sizeof header, output->start) != sizeof header) {
      output->error = errno ? errno : EIO;
    }
  }
  /* A write that failed in the stream's buffer is told only by its error flag. */
  if (ferror(output->file) && !output->error) output->error = EIO;
}

/* Copies the audio into the target, opened now unless it was opened up front. 0, or an errno. */
static int CopyIntoTarget(Output* output, const char* path) {
  output->delivery = kCopiedInto;
  if (output->into == kNoDescriptor) output->into = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (output->into < 0) return errno;
  const int copied = CopyInto(fileno(output->file), output->into, &output->partWritten);
  const int error = errno;
  close(output->into); /* what it wrote is on the disk, or it failed already */
  output->into = kNoDescriptor;
  return copied == 0 ? 0 : error;
}

/* Puts the whole audio where -o points: the new file over it, on the disk first, or else, where
 * the kernel refuses that rename, into it, as a file apart is. 0, or an errno. */
static int Deliver(Output* output, const char* path) {
  if (output->delivery == kRenamedOver) {
    if (fsync(fileno(output->file)) != 0) return errno;
    if (RenameOver(&output->beside) == 0) return 0;
  }
  return CopyIntoTarget(output, path);
}

/* Closes a file that the program opened. The audio goes where -o points when the text was spoken
 * whole; otherwise the file that it was made in goes. */
static void CloseOutput(Output* output, const Target* target, int spoken) {
  if (output->file == stdout) return;
  const int keep = spoken && !output->error && !output->full;
  if (keep && output->delivery != kWrittenThere) {
    output->error = Deliver(output, target->path);
    output->undelivered = output->error != 0;
  }
  const int closed = fclose(output->file) == 0;
  if (!closed && output->delivery == kWrittenThere && !output->error) output->error = errno;
  RemoveFileBeside(&output->beside);
  if (output->into != kNoDescriptor) close(output->into);
  if (output->folder >= 0) close(output->folder);
}

void Speak(const Options* options, const Target* target, const char* text) {
  Output output = OpenOutput(options, target);
  ENGINE_SetAudioCallback(OnAudio, &output);
  const _eTypeResult result = ENGINE_InputText(text);
  FinishOutput(&output, result == kResultOk);
  CloseOutput(&output, target, result == kResultOk);

  if (output.full) {
    Fail("cannot write %s: WAV cannot hold more than 2 GiB of audio; --raw can", output.name);
  }
  if (output.error && output.partWritten) {
    Fail("cannot write %s: %s, and it is left part written", output.name, strerror(output.error));
  }
  /* The file apart may lie on another file system, which is then the one that is full. */
  if (output.error && output.apartIn[0] && !output.undelivered) {
    Fail("cannot write %s: %s, in %s where its audio is made first", output.name,
         strerror(output.error), output.apartIn);
  }
  if (output.error) Fail("cannot write %s: %s", output.name, strerror(output.error));
  if (result != kResultOk) FailWith(result, "cannot speak the text");
}
