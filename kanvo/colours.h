// colours.h: the package's table of 24 named colours (colours.cpp). The
// tables are constant; anyone may read them.
#pragma once

#include "host/host.h"

namespace kanvo {

constexpr int COLOUR_COUNT = 24;
extern const host::Colour COLOUR_TABLE[COLOUR_COUNT];
extern const char* const COLOUR_NAMES[COLOUR_COUNT];

// A legal index unchanged; anything else is reported and becomes red (2).
int validate_colour(int colour);

}  // namespace kanvo
