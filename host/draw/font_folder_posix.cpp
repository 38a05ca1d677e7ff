// font_folder_posix.cpp: the bundled faces of the web builds (font_folder.h):
// a page's are in its own /fonts/; the WebAssembly test build, which reads
// the real file system, names the system's folder of these faces instead.
#include "host/draw/font_folder.h"

#ifndef KANVO_FONT_FOLDER
#define KANVO_FONT_FOLDER "/fonts/"
#endif

namespace host::detail {

std::string bundledFontFolder() { return KANVO_FONT_FOLDER; }

}  // namespace host::detail
