#define _GNU_SOURCE
#include "ending_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* The signals whose default action ends the program, besides the real-time ones. */
static const int kEndingSignals[] = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,
};
enum { kEndingSignalCount = sizeof kEndingSignals / sizeof *kEndingSignals };

/* Those that were at their default and are now caught. */
static sigset_t gCaught;
static int gCatching;

/* What the handler removes: a name in a folder, while `gRemoving` is set. The handler reads them,
 * so they are set only with the signals blocked. */
static int gFolder = -1;
static char gName[NAME_MAX + 1];
static volatile sig_atomic_t gRemoving;

static void RemoveNamed(void) {
  if (gRemoving) unlinkat(gFolder, gName, 0);
  gRemoving = 0;
}

/* Removes the file named, then lets the signal end the program as it would have, so that the exit
 * status still tells it. Only async-signal-safe calls. */
static void OnEndingSignal(int number) {
  if (gRemoving) unlinkat(gFolder, gName, 0);
  struct sigaction defaults = {.sa_handler = SIG_DFL};
  sigemptyset(&defaults.sa_mask);
  sigaction(number, &defaults, NULL);
  raise(number); /* delivered when the handler returns */
}

static int IsAtDefault(int number) {
  struct sigaction before;
  return sigaction(number, NULL, &before) == 0 && !(before.sa_flags & SA_SIGINFO) &&
         before.sa_handler == SIG_DFL;
}

static void CatchIfAtDefault(int number) {
  if (IsAtDefault(number)) sigaddset(&gCaught, number);
}

/* Each handler runs with all of them blocked, so that one signal's removal is not cut short by
 * another's default action. */
void CatchEndingSignals(void) {
  if (gCatching) return;
  gCatching = 1;
  sigemptyset(&gCaught);
  for (int i = 0; i < kEndingSignalCount; ++i) CatchIfAtDefault(kEndingSignals[i]);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) CatchIfAtDefault(number);
  const struct sigaction action = {.sa_handler = OnEndingSignal, .sa_mask = gCaught};
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (sigismember(&gCaught, number) == 1) sigaction(number, &action, NULL);
  }
  atexit(RemoveNamed);
}

sigset_t BlockEndingSignals(void) {
  sigset_t before;
  sigprocmask(SIG_BLOCK, &gCaught, &before);
  return before;
}

void Unblock(const sigset_t* before) { sigprocmask(SIG_SETMASK, before, NULL); }

void RemoveAtEnd(int folder, const char* name) {
  gFolder = folder;
  snprintf(gName, sizeof gName, "%s", name);
  gRemoving = 1;
}

void KeepAtEnd(void) { gRemoving = 0; }
