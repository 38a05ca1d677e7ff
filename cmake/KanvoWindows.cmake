# KanvoWindows.cmake: the libraries of the Windows build (MinGW-w64,
# cmake/toolchain-mingw64.cmake) and the faces shipped beside its programs.
# Included by the top-level CMakeLists.txt when building for Windows.
#
# Needs FreeType, zlib, libpng and giflib built for Windows in
# KANVO_WINDOWS_DEPS (scripts/build-windows-libs.sh; make windows does both).
# Windows has no font mapping of the kind the native build asks; the bundled
# faces' table (host/draw/font_match_bundled.cpp) picks a file from the
# folder fonts/ beside the program, which kanvo_windows_program fills.
set(KANVO_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "FreeType, zlib, libpng and giflib built for Windows")
set(KANVO_WINDOWS_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                        /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
    CACHE STRING "The font files shipped beside each program (host/draw/font_match_bundled.cpp names them)")

# In the order a program links them: FreeType and giflib stand alone, libpng
# needs zlib.
set(KANVO_WINDOWS_DEPENDENCY_LIBRARIES freetype gif png16 z)
include(${CMAKE_CURRENT_LIST_DIR}/KanvoImportedLibraries.cmake)
kanvo_require_libraries(${KANVO_WINDOWS_DEPS} Windows scripts/build-windows-libs.sh ${KANVO_WINDOWS_DEPENDENCY_LIBRARIES})
kanvo_import_library(KanvoWindows::zlib ${KANVO_WINDOWS_DEPS} libz.a include)
kanvo_import_library(KanvoWindows::png ${KANVO_WINDOWS_DEPS} libpng16.a include KanvoWindows::zlib)
kanvo_import_library(KanvoWindows::gif ${KANVO_WINDOWS_DEPS} libgif.a include)
kanvo_import_library(KanvoWindows::freetype ${KANVO_WINDOWS_DEPS} libfreetype.a include/freetype2)

# The faces in fonts/ of the build folder's top, where the programs are.
set(KANVO_WINDOWS_FONT_FILES "")
foreach(font IN LISTS KANVO_WINDOWS_FONTS)
  get_filename_component(name ${font} NAME)
  set(copy ${CMAKE_BINARY_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${font} ${copy} DEPENDS ${font}
                     COMMENT "Shipping ${name} beside the programs")
  list(APPEND KANVO_WINDOWS_FONT_FILES ${copy})
endforeach()
add_custom_target(kanvo_windows_fonts ALL DEPENDS ${KANVO_WINDOWS_FONT_FILES})

# kanvo_windows_program(TARGET): puts TARGET.exe in the build folder's top,
# beside fonts/.
function(kanvo_windows_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(${target} kanvo_windows_fonts)
endfunction()

# 64-bit file offsets in the C runtime's calls (ftruncate), the Windows 10
# API with its wide (W) names, and <windows.h> without its min and max
# macros or its rarely used parts. Every file with Win32 calls is a
# *_windows.cpp of its own: the names of <windows.h> and those of
# host/host.h never meet.
add_compile_definitions(_FILE_OFFSET_BITS=64 _WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
