// The order in which the library's own globals come and go.
#pragma once

// Marks a global that is built before the ordinary ones and destroyed after them. An engine that is
// still at work when the library is unloaded can then use it while it winds down.
#define ZUV_OUTLIVES_ENGINES [[gnu::init_priority(1000)]]
