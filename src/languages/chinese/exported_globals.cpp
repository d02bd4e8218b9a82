// The process-wide records that hosts may still link against; the front ends never touch them.
#include "zuv/language_globals.h"

unsigned char pRhymeSentence[1024] = {};
bool bRhymeValide = true;
uint64_t Features_break[40] = {};
float v_SPBTrue = 0;
float v_SPBFalse = 0;
