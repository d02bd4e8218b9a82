/*
 * Defines the front-end switch, which is off until something sets it.
 */
#include "zuv/switches.h"

int gCtrl_bDoNotLoadUnitDB = 0;
