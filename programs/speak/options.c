/*
 * Turns the command line into an Options record and stops the program with a message when an
 * option is malformed. getopt_long drives one loop that stores each value in its field;
 * percentages pass through a strict number parser, and the printouts become function pointers into
 * the engine. What getopt refuses goes to a second path that works out from getopt's globals which
 * character or argument to show. Conflicts between options are judged after the loop, so their
 * order does not matter. The strings stored are not copied: they point into argv or at literals,
 * so argv must outlive the record.
 */
#define _GNU_SOURCE
#include "options.h"

#include <errno.h>
#include <getopt.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "characters.h"
#include "fail.h"

/* In pieces, as a C compiler need not take one string literal longer than 4095 characters. */
static const char* const kUsage[] = {
    "usage: zuv-speak [OPTION]... -o FILE [TEXT | -]\n"
    "       zuv-speak [OPTION]... --phonemes [TEXT | -]   (or another that prints)\n"
    "       zuv-speak [-r DIR] --list-voices\n"
    "Speaks TEXT (or the standard input, when TEXT is - or missing) with a voice\n"
    "of libzuv.\n"
    "\n"
    "  -o, --output FILE   write a WAV file; - writes it to the standard output.\n"
    "                      FILE gets the audio once the whole text is spoken, and\n"
    "                      a run that fails or that a signal ends leaves it as it\n"
    "                      was, with the exceptions below. A link keeps pointing\n"
    "                      where it did; a FIFO or a device is written in place,\n"
    "                      and an open descriptor (/dev/stdout, /dev/fd/N) as\n"
    "                      --stdout writes\n"
    "      --stdout        the same as -o -\n"
    "      --raw           write bare 16-bit samples instead of WAV\n"
    "  -f, --file FILE     read the text from FILE\n"
    "  -l, --locale LOCALE the language, such as en_US (the default)\n"
    "  -v, --voice NAME    the voice, such as f00 (the default) or l01\n"
    "  -r, --root DIR      the folder of voices (the default: the installed demos)\n"
    "      --rate PERCENT  speaking rate as heard, 100 is normal, 200 twice as fast\n"
    "                      (25 to 400; some voices reach less of it, and say so)\n"
    "      --pitch PERCENT pitch as heard, 100 is normal and 200 an octave higher\n"
    "                      (25 to 400; f00 reaches about 35 to 230 and l01 40 to 400,\n"
    "                      and a voice says what it reaches); a parametric voice\n"
    "                      such as f00 measures its pitch on the start of the text,\n"
    "                      or on numbers where that holds nothing voiced\n"
    "      --list-voices   list the voices in the folder, by locale and voice code\n"
    "      --phonemes      print the phonemes of each word instead of speaking\n"
    "      --tokens, --normalize, --tags, --breaks, --sentences\n"
    "                      print the tokens, the words as spoken, their parts of\n"
    "                      speech, the phrase breaks or the sentences instead of\n"
    "                      speaking\n"
    "  -h, --help          print this and exit\n",
    "\n"
    "WAV to a pipe, a FIFO or a file opened for appending (>>) is written as it is\n"
    "made, and its header gives both sizes as 0xFFFFFFFF, the length unknown:\n"
    "readers read it to its end (sox warns of a premature end, and reads it all).\n"
    "A file that can be rewritten gets its true sizes. A WAV holds at most 2 GiB\n"
    "of audio; --raw has no such limit.\n"
    "\n"
    "FILE is replaced by a new file, made beside it as .FILE.XXXXXX, with FILE's\n"
    "mode and extended attributes (not its chattr flags), and its owner and group\n"
    "where they may be set; another hard link to FILE keeps the old audio. A new\n"
    "FILE gets 0666 less the umask, or what the folder's default ACL gives. Where no\n"
    "new file can take FILE's place (in a folder where the user may make no file or\n"
    "that is append-only, over another's file in a sticky folder that is not the\n"
    "user's either, or over a file mounted on its name), the audio is made in\n"
    "TMPDIR, else /tmp, or beside FILE where it cannot be made there or the rename\n"
    "is refused only at the end, and then copied into FILE, which stays the same\n"
    "file, other hard links included; two runs take turns. A file system without\n"
    "room for it refuses before FILE changes, and gives back what it claimed; where\n"
    "room cannot be claimed ahead (ext2, say, btrfs, or over blocks that FILE shares\n"
    "with another file), it is counted: the free blocks that the user may take, and\n"
    "for one that ext4 gives those kept for root (root, or the user or group that\n"
    "the mount names in its place, or one with CAP_SYS_RESOURCE) those too, but not\n"
    "those that ext4 keeps from everyone, as /sys tells them; where /sys or /proc\n"
    "cannot tell them, under resv_strict, and for the root of a user namespace, all\n"
    "count as others do. Only the blocks that FILE holds where the audio goes, once\n"
    "its data is on the disk, count as its own: not its holes, nor blocks that it\n"
    "shares (cp --reflink, or cp on XFS), nor any on btrfs, which writes anew what\n"
    "overwrites them. A quota or another writer may still leave FILE part written,\n"
    "which the program says.\n"
    "Only where no file can be made at all is FILE written in place, which the\n"
    "program says: a run that fails then leaves it changed. Written into, FILE\n"
    "loses its set-id bits unless the user is root, as with >.\n"
    "\n"
    "SIGKILL cannot be caught: a run that it ends may leave the new file beside\n"
    "FILE, or FILE part copied or holding the room claimed for the copy. ulimit -t\n"
    "sends it at the hard limit; ulimit -S -t sends SIGXCPU, after which FILE is\n"
    "left as it was.\n",
};

/* A whole number, with an optional sign and nothing else: blanks before it are refused as after. */
static int Percent(const char* value, const char* option, int lowest, int highest) {
  /* strtol skips leading blanks by itself, so the first character after an optional sign is tested
     separately. " 50" leaves `digits` at the blank and is refused, while "+50" leaves it at the 5
     and passes. */
  const char* digits = value + (*value == '-' || *value == '+');
  char* end;
  /* strtol sets errno when a number overflows but does not clear it on success, so an old error
     would otherwise look like an overflow below. */
  errno = 0;
  const long percent = strtol(value, &end, 10);
  /* An empty value or a bare sign fails here, as `digits` is then at the terminator; "50%" fails
     because `end` stops at the percent sign. */
  if (*digits < '0' || *digits > '9' || *end != '\0') {
    Fail("%s takes a percentage from %d to %d, not \"%s\"", option, lowest, highest, value);
  }
  /* A number too large for a long comes back clamped with errno set, and is refused here with
     those out of range. */
  if (errno || percent < lowest || percent > highest) {
    Fail("%s takes a percentage from %d to %d, not %s", option, lowest, highest, value);
  }
  /* The cast loses nothing, since the value now lies between two ints. */
  return (int)percent;
}

/* The values start at 256, above any unsigned char, so getopt_long can return them without their
   being taken for a short option's letter, '?' or ':'. */
enum {
  kOptionStdout = 256,
  kOptionRaw,
  kOptionRate,
  kOptionPitch,
  kOptionList,
  kOptionPhonemes,
  kOptionTokens,
  kOptionNormalize,
  kOptionTags,
  kOptionBreaks,
  kOptionSentences,
};

/* Null means that the option is no printout. ReadOptions relies on that to send getopt's '?' to
   FailUnknownOption, so a new printout needs a case here as well as its entry in the long table. */
static Analysis AnalysisOf(int option) {
  switch (option) {
    case kOptionPhonemes:
      return ENGINE_G2P;
    case kOptionTokens:
      return ENGINE_Tokenize;
    case kOptionNormalize:
      return ENGINE_Normalize;
    case kOptionTags:
      return ENGINE_PoSTag;
    case kOptionBreaks:
      return ENGINE_PhraseBreak;
    case kOptionSentences:
      return ENGINE_SentenceBreak;
    default:
      return NULL;
  }
}

_Noreturn void FailUsage(void) {
  Fail("usage: zuv-speak [OPTION]... -o FILE [TEXT | -] (--help lists the options)");
}

/* FailUnknownOption searches this string too, to tell a letter that is an option from one that is
   not, so a new short option is added here and in the switch together. */
static const char kShortOptions[] = ":o:f:l:v:r:h";
enum { kShortOption = -1 }; /* the index of no long option */

/* Where char is signed, a byte such as 0xC3 is negative and would pass for ASCII without the cast. */
static int IsAscii(char byte) { return (unsigned char)byte < 0x80; }

/* The first byte beyond ASCII in a bundle of short options, or null. */
static const char* FirstBeyondAscii(const char* argument) {
  /* Long options and plain arguments are not bundles. A lone "-" passes this test but has nothing
     after the dash, so it gives null below. */
  if (argument[0] != '-' || argument[1] == '-') return NULL;
  const char* at = argument + 1;
  while (*at && IsAscii(*at)) ++at;
  return *at ? at : NULL;
}

/* A letter beyond ASCII takes several bytes, and getopt refuses the first of them, which is the
 * first such byte of its bundle, since getopt knows none of them. getopt is still in that bundle,
 * at `optind`, unless the byte ended it. Null when no argument holds the byte so. */
static const char* RefusedCharacter(int argc, char** argv, char byte) {
  /* argv[argc] is null, so `optind` is checked before its argument is read. */
  const char* here = optind < argc ? FirstBeyondAscii(argv[optind]) : NULL;
  /* "-é" in UTF-8 is the bytes 2D C3 A9. getopt refuses C3 with A9 still unread, so `optind` stays
     on this argument and `here` points at C3 with a byte after it. */
  if (here && *here == byte && here[1] != '\0') return here;
  /* When the refused byte was the last of its argument, getopt has already stepped past, so the
     bundle is the one before `optind`. Index 0 is the program's name and is not searched. */
  const char* ended = optind > 1 ? FirstBeyondAscii(argv[optind - 1]) : NULL;
  if (ended && *ended == byte && ended[1] == '\0') return ended;
  return NULL;
}

/* getopt names an unknown short option by its byte in `optopt`; the byte may stand inside a
 * bundle ("-Xo out.wav") that getopt has not yet moved past, so the character that it begins is
 * what to show, whole ("-é"). An option refused otherwise, an unknown long one ("--nope") or one
 * given a value that it takes none of ("--help=1", whose `optopt` is 'h'), is the argument just
 * passed. */
static _Noreturn void FailUnknownOption(int argc, char** argv) {
  /* Narrowed to char, the byte compares equal to the one in argv whether `optopt` holds it as a
     negative number or not. */
  const char byte = (char)optopt;
  if (optopt != 0 && !IsAscii(byte)) {
    const char* character = RefusedCharacter(argc, argv, byte);
    if (character)
      Fail("-%.*s is not an option; see --help", CharacterLength(character), character);
    /* With no character found, the byte is shown in hexadecimal. The cast through unsigned char
       keeps a negative char from printing as FFFFFFE9 instead of E9. */
    Fail("-\\x%02X is not an option; see --help", (unsigned)(unsigned char)byte);
  }
  const int letter = optopt;
  /* The colons in kShortOptions are marks, not options, so "-:" has to be kept from matching one
     of them. */
  const int isOurs = letter != ':' && strchr(kShortOptions, letter) != NULL;
  /* "-Xo" gives 'X', which is named alone. "--help=1" gives 'h', which is ours, "--raw=1" gives
     257, beyond a byte, and "--nope" gives 0; these three fall through to the whole argument. */
  if (letter > 0 && letter <= UCHAR_MAX && !isOurs)
    Fail("-%c is not an option; see --help", letter);
  Fail("%s is not an option; see --help", argv[optind - 1]);
}

/* What an analysis prints goes to the standard output, never into a file named for speech. */
static void CheckAnalysisOutput(const Options* options) {
  /* --raw counts as a conflict even without -o. When both were given, the message names the output
     option. */
  if (options->analysis && (options->outputPath || options->raw)) {
    Fail("--%s prints to the standard output, and takes no %s", options->analysisName,
         options->outputPath ? options->outputOption : "--raw");
  }
}

/* Given twice, an option keeps its last value. Unless POSIXLY_CORRECT is set, GNU getopt_long
   moves the plain arguments behind the options in argv, so a text may stand before them and is
   still found from the returned index on. */
int ReadOptions(int argc, char** argv, Options* options) {
  /* The flag field is null throughout, so getopt_long returns the last field of an entry. The row
     of zeros ends the table. */
  static const struct option kLong[] = {
      {"output", required_argument, 0, 'o'},
      {"stdout", no_argument, 0, kOptionStdout},
      {"raw", no_argument, 0, kOptionRaw},
      {"file", required_argument, 0, 'f'},
      {"locale", required_argument, 0, 'l'},
      {"voice", required_argument, 0, 'v'},
      {"root", required_argument, 0, 'r'},
      {"rate", required_argument, 0, kOptionRate},
      {"pitch", required_argument, 0, kOptionPitch},
      {"list-voices", no_argument, 0, kOptionList},
      {"phonemes", no_argument, 0, kOptionPhonemes},
      {"tokens", no_argument, 0, kOptionTokens},
      {"normalize", no_argument, 0, kOptionNormalize},
      {"tags", no_argument, 0, kOptionTags},
      {"breaks", no_argument, 0, kOptionBreaks},
      {"sentences", no_argument, 0, kOptionSentences},
      {"help", no_argument, 0, 'h'},
      {0, 0, 0, 0},
  };
  *options = (Options){.locale = "en_US", .rate = kNeutralPercent, .pitch = kNeutralPercent};
  /* Silences getopt's own messages, since the failures below word them instead. */
  opterr = 0;
  /* The leading colon tells a missing value (':') from an unknown option ('?'). getopt_long sets
   * `longOption` only for an option written long. */
  for (int option, longOption = kShortOption;
       (option = getopt_long(argc, argv, kShortOptions, kLong, &longOption)) != -1;
       longOption = kShortOption) {
    switch (option) {
      case 'o':
        options->outputPath = optarg;
        /* Remembers which form was typed, for the message of CheckAnalysisOutput. */
        options->outputOption = longOption == kShortOption ? "-o" : "--output";
        break;
      case kOptionStdout:
        /* Stored as "-o -" would be, so WritesToStandardOutput has one case to test. Of -o and
           --stdout, the later wins. */
        options->outputPath = "-";
        options->outputOption = "--stdout";
        break;
      case kOptionRaw:
        options->raw = 1;
        break;
      case 'f':
        options->textPath = optarg;
        break;
      case 'l':
        options->locale = optarg;
        break;
      case 'v':
        options->voice = optarg;
        break;
      case 'r':
        options->root = optarg;
        break;
      case kOptionRate:
        /* These limits are the widest for any voice; CheckRate later applies the narrower reach of
           the voice chosen. */
        options->rate = Percent(optarg, "--rate", kSlowestRate, kFastestRate);
        break;
      case kOptionPitch:
        options->pitch = Percent(optarg, "--pitch", kLowestPitch, kHighestPitch);
        break;
      case kOptionList:
        options->listVoices = 1;
        break;
      case 'h':
        /* Help is printed as soon as it is met: "--help --nope" prints it, while "--nope --help"
           fails first. */
        for (size_t i = 0; i < sizeof kUsage / sizeof *kUsage; ++i) {
          CheckPrinted(fputs(kUsage[i], stdout) == EOF);
        }
        exit(EXIT_SUCCESS);
      case ':':
        /* A value can be missing only at the end of the command line, so the argument just passed
           is the option that lacks it. */
        Fail("%s needs a value; see --help", argv[optind - 1]);
      default:
        options->analysis = AnalysisOf(option);
        if (!options->analysis) FailUnknownOption(argc, argv);
        /* `longOption` is a valid index here, because the printouts have no short form. */
        options->analysisName = kLong[longOption].name;
    }
  }
  /* Run after the loop, so "--raw --tags" and "--tags --raw" are refused alike. */
  CheckAnalysisOutput(options);
  return optind;
}

/* `outputPath` must be set, as strcmp cannot take null. The match is exact, so "./-" names a file. */
int WritesToStandardOutput(const Options* options) { return !strcmp(options->outputPath, "-"); }
