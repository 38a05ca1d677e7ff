// colours.cpp: the package's fixed table of 24 named colours and the check
// that turns an illegal index into red.
#include "kanvo/colours.h"

#include "kanvo/console.h"

namespace kanvo {

const host::Colour COLOUR_TABLE[COLOUR_COUNT] = {
    host::rgb(0, 0, 0),       host::rgb(255, 255, 255), host::rgb(255, 0, 0),
    host::rgb(0, 255, 0),     host::rgb(0, 0, 255),     host::rgb(255, 255, 0),
    host::rgb(255, 0, 255),   host::rgb(0, 255, 255),   host::rgb(153, 0, 204),
    host::rgb(0, 51, 153),    host::rgb(153, 102, 153), host::rgb(153, 255, 255),
    host::rgb(153, 255, 204), host::rgb(255, 102, 0),   host::rgb(153, 102, 51),
    host::rgb(255, 153, 204), host::rgb(255, 255, 153), host::rgb(204, 153, 51),
    host::rgb(255, 153, 102), host::rgb(0, 102, 51),    host::rgb(51, 204, 153),
    host::rgb(153, 153, 51),  host::rgb(128, 128, 128), host::rgb(204, 204, 204),
};

const char* const COLOUR_NAMES[COLOUR_COUNT] = {
    "black",      "white",     "red",       "green",      "blue",         "yellow",
    "magenta",    "cyan",      "purple",    "navy blue",  "dusty plum",   "ice blue",
    "turquoise",  "orange",    "brown",     "pink",       "chalk",        "gold",
    "peach",      "forest green", "sea green", "olive",   "50% gray",     "20% gray",
};

// Legal indices are 0..23; anything else is reported (always) and becomes red.
int validate_colour(int colour) {
    if (colour >= 0 && colour < COLOUR_COUNT) return colour;
    console_printf("Illegal color %d; using RED.\n", colour);
    return 2;
}

}  // namespace kanvo
