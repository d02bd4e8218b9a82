// Runs a port's modules over one sentence.
#pragma once

#include "port/core/module_registry.h"

namespace zuv::port {

// Modules work on the whole sentence until it holds "phrase" elements. From then on the rest of the
// chain runs phrase by phrase, so that the first phrase sounds before the second is worked on.
//
// With `keepCopies`, what each module leaves is copied in front of the sentence, which must have a
// parent. The attribute "module" tells whose work a copy shows.
void RunModules(const ModuleChain& modules, IPort& port, INode& sentence, bool keepCopies);

}  // namespace zuv::port
