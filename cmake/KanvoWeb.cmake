# KanvoWeb.cmake: FreeType for WebAssembly and the pages, included by the
# top-level CMakeLists.txt in every emscripten build (emcmake cmake). With
# KANVO_WEB on, every program becomes a page in the build folder's top:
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
set(KANVO_WEB_PROGRAM "" CACHE STRING "More programs (a list of .cpp files defining applicationMain) to build as pages")

if(NOT EXISTS "${KANVO_WEB_FREETYPE}/lib/libfreetype.a")
  message(FATAL_ERROR "No FreeType for WebAssembly in ${KANVO_WEB_FREETYPE}; "
                      "run scripts/build-freetype-web.sh ${KANVO_WEB_FREETYPE}")
endif()
add_library(KanvoWeb::freetype STATIC IMPORTED)
set_target_properties(KanvoWeb::freetype PROPERTIES
  IMPORTED_LOCATION "${KANVO_WEB_FREETYPE}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KANVO_WEB_FREETYPE}/include/freetype2")

set(KANVO_WEB_DIR ${PROJECT_SOURCE_DIR}/host/web)

# kanvo_web_page(TARGET): links the executable TARGET as TARGET.html.
#
# The wait (kanvo_page_wait) is the one import that suspends. ASYNCIFY
# instruments every function that may be on the stack when it does: each
# caller of the import and, since any function in the table may be called
# indirectly, each function making an indirect call, with their callers.
# That is emscripten's own analysis, left whole: no list of functions here
# says what never waits, so no renaming or new call path can make the page
# unwind through a function left uninstrumented. bench/web_page.py measures
# what the instrumentation costs.
function(kanvo_web_page target)
  set(preload "")
  foreach(font IN LISTS KANVO_WEB_FONTS)
    get_filename_component(name ${font} NAME)
    list(APPEND preload "SHELL:--preload-file ${font}@/fonts/${name}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${KANVO_WEB_DIR}/shell.html"
    "SHELL:--js-library ${KANVO_WEB_DIR}/page_library.js"
    "SHELL:--pre-js ${KANVO_WEB_DIR}/page_files.js"
    ${preload}
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=[\"kanvo_page_wait\"]"
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\"]")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${KANVO_WEB_DIR}/shell.html ${KANVO_WEB_DIR}/page_library.js ${KANVO_WEB_DIR}/page_files.js)
endfunction()

# The examples and each of KANVO_WEB_PROGRAM, a page named after its file
# (relative names are from the source folder; make web passes them absolute).
# Each page's program is a source of its target, so an edited program is
# built again. Writes pages.txt, every page of this configuration (with
# traffic's), and program-pages.txt, the pages of KANVO_WEB_PROGRAM, for
# make web to list and make serve to name.
function(kanvo_web_programs)
  set(programs ${PROJECT_SOURCE_DIR}/examples/bounce.cpp ${PROJECT_SOURCE_DIR}/examples/catcher.cpp)
  set(program_pages "")
  foreach(program IN LISTS KANVO_WEB_PROGRAM)
    get_filename_component(program "${program}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    list(APPEND programs ${program})
    get_filename_component(name "${program}" NAME_WE)
    string(APPEND program_pages "${name}.html\n")
  endforeach()
  set(pages "")
  if(TARGET traffic)
    set(pages "traffic.html\n")
  endif()
  foreach(program IN LISTS programs)
    get_filename_component(name ${program} NAME_WE)
    if(TARGET ${name})
      message(FATAL_ERROR "A page called ${name} is built already; rename ${program}")
    endif()
    add_executable(${name} ${program})
    target_link_libraries(${name} PRIVATE kanvo)
    kanvo_web_page(${name})
    string(APPEND pages "${name}.html\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/pages.txt "${pages}")
  file(WRITE ${CMAKE_BINARY_DIR}/program-pages.txt "${program_pages}")
endfunction()
