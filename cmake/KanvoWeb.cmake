# KanvoWeb.cmake: the web build (emcmake cmake), included by the top-level
# CMakeLists.txt when KANVO_WEB is on. Every program becomes a page,
# NAME.html with NAME.js, NAME.wasm and NAME.data (the bundled fonts), built
# from host/web/shell.html and the back-end's scripts.
#
# Needs FreeType built for WebAssembly in KANVO_WEB_FREETYPE
# (scripts/build-freetype-web.sh; make web does both).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "KANVO_WEB needs an emscripten build: emcmake cmake ... (or make web)")
endif()

set(KANVO_WEB_FREETYPE "${CMAKE_BINARY_DIR}/freetype" CACHE PATH "FreeType built for WebAssembly")
set(KANVO_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                    /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
    CACHE STRING "The font files bundled with each page (host/draw/font_match_bundled.cpp names them)")
set(KANVO_WEB_PROGRAM "" CACHE FILEPATH "One more program (a .cpp defining applicationMain) to build as a page")

if(NOT EXISTS "${KANVO_WEB_FREETYPE}/lib/libfreetype.a")
  message(FATAL_ERROR "No FreeType for WebAssembly in ${KANVO_WEB_FREETYPE}; "
                      "run scripts/build-freetype-web.sh ${KANVO_WEB_FREETYPE}")
endif()
add_library(KanvoWeb::freetype STATIC IMPORTED)
set_target_properties(KanvoWeb::freetype PROPERTIES
  IMPORTED_LOCATION "${KANVO_WEB_FREETYPE}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KANVO_WEB_FREETYPE}/include/freetype2")

set(KANVO_WEB_DIR ${PROJECT_SOURCE_DIR}/host/web)

# The wait (kanvo_page_wait) is the one import that suspends. ASYNCIFY
# instruments every function that may reach it, and it must assume that any
# function making an indirect call (a virtual call, operator new's handler)
# may; instrumented code runs slower. None of these reaches the wait: the
# glyph renderer, the C library's formatting and string functions,
# allocation and the host's drawing internals, which every page links.
# A pattern that matches nothing in a page draws a warning at its link.
set(KANVO_WEB_ASYNCIFY_REMOVE
    "FT_*" "ft_*" "tt_*" "TT_*" "sfnt_*" "af_*" "ps_*" "cff_*" "cid_*" "t1_*" "t42_*" "pfr_*" "gray_*"
    "FNT_*" "pcf_*" "bdf_*" "winfnt_*" "psaux_*" "pshinter_*" "Ins_*" "Direct_Move*" "Round_*"
    "*printf*" "fmt_*" "pop_arg" "__stdio_*" "memset" "memmove" "strlen" "operator.new*"
    "host::selectObject*" "host::getStockObject*" "host::DamageList::*"
    "host::detail::context*" "host::detail::surfaceChanged*" "host::detail::font*" "host::detail::Slab*"
    "host::detail::ShapeMemo::*" "host::detail::drawShape*")
# The drawing a program that draws shapes and text does on every frame;
# none of it waits either.
set(KANVO_WEB_DRAWING_ASYNCIFY_REMOVE
    "host::rectangle*" "host::textOut*" "host::bitBlt*" "host::createPen*" "host::createSolidBrush*"
    "host::deleteObject*" "host::setBkMode*" "host::takeChangedAreas*" "host::detail::resolveFont*"
    "kanvo::KANVO_rectangle*" "kanvo::copy_canvas*" "Display::draw*")

# kanvo_web_page(TARGET [ASYNCIFY_REMOVE PATTERN...]): links the executable
# TARGET as TARGET.html; the patterns name more of its functions that never
# reach the wait.
function(kanvo_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "" "ASYNCIFY_REMOVE")
  list(JOIN KANVO_WEB_ASYNCIFY_REMOVE "\",\"" asyncify_remove)
  foreach(pattern IN LISTS page_ASYNCIFY_REMOVE)
    string(APPEND asyncify_remove "\",\"${pattern}")
  endforeach()
  set(preload "")
  foreach(font IN LISTS KANVO_WEB_FONTS)
    get_filename_component(name ${font} NAME)
    list(APPEND preload "SHELL:--preload-file ${font}@/fonts/${name}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${KANVO_WEB_DIR}/shell.html"
    "SHELL:--js-library ${KANVO_WEB_DIR}/page_library.js"
    "SHELL:--pre-js ${KANVO_WEB_DIR}/page_files.js"
    ${preload}
    -lidbfs.js
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=[\"kanvo_page_wait\"]"
    "-sASYNCIFY_REMOVE=[\"${asyncify_remove}\"]"
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\"]")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${KANVO_WEB_DIR}/shell.html ${KANVO_WEB_DIR}/page_library.js ${KANVO_WEB_DIR}/page_files.js)
endfunction()

# The example and KANVO_WEB_PROGRAM, each a page named after its file.
function(kanvo_web_programs)
  set(programs ${PROJECT_SOURCE_DIR}/examples/bounce.cpp)
  if(KANVO_WEB_PROGRAM)
    get_filename_component(program "${KANVO_WEB_PROGRAM}" ABSOLUTE)
    list(APPEND programs ${program})
  endif()
  foreach(program IN LISTS programs)
    get_filename_component(name ${program} NAME_WE)
    if(TARGET ${name})
      message(FATAL_ERROR "A page called ${name} is built already; rename ${program}")
    endif()
    add_executable(${name} ${program})
    target_link_libraries(${name} PRIVATE kanvo)
    if(program STREQUAL "${PROJECT_SOURCE_DIR}/examples/bounce.cpp")
      kanvo_web_page(${name} ASYNCIFY_REMOVE ${KANVO_WEB_DRAWING_ASYNCIFY_REMOVE})
    else()
      kanvo_web_page(${name})
    endif()
  endforeach()
endfunction()
