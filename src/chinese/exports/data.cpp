// The tables that the library exports, generated with the module's own tables.
#include "zuv/chinese.h"

#include "chinese_exported.inc"
