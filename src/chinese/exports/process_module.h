// The one module of the process that the C calls work on, apart from each synthesizer's own.
#pragma once

#include "chinese/module.h"

namespace zuv::chinese {

ChineseModule& ProcessModule();

}  // namespace zuv::chinese
