# FindKanvoFLTK.cmake: finds FLTK 1.3, X11 and libXext by their headers and
# libraries alone. Debian's own FLTK CMake files insist on fluid and OpenGL,
# which the desktop back-end needs neither of. The back-end calls Xlib itself
# (and presents through libXext's shared memory), so both are part of what is
# found. Installed beside kanvoConfig.cmake, so that find_package(kanvo) finds
# them the same way.
#
# Sets KanvoFLTK_FOUND, KanvoFLTK_VERSION, FLTK_INCLUDE_DIR, FLTK_LIBRARIES and
# the imported target KanvoFLTK::fltk (headers and libraries of both).
find_path(FLTK_INCLUDE_DIR FL/Fl.H)
find_library(FLTK_BASE_LIBRARY NAMES fltk)
find_package(X11 QUIET)

if(FLTK_INCLUDE_DIR AND EXISTS "${FLTK_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${FLTK_INCLUDE_DIR}/FL/Enumerations.H" _kanvo_fltk_version_lines
       REGEX "^#define FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(_kanvo_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define FL_${_kanvo_part}_VERSION[ \t]+([0-9]+).*" "\\1"
           _kanvo_fltk_${_kanvo_part} "${_kanvo_fltk_version_lines}")
  endforeach()
  set(KanvoFLTK_VERSION "${_kanvo_fltk_MAJOR}.${_kanvo_fltk_MINOR}.${_kanvo_fltk_PATCH}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(KanvoFLTK
  REQUIRED_VARS FLTK_INCLUDE_DIR FLTK_BASE_LIBRARY X11_X11_INCLUDE_PATH X11_X11_LIB X11_Xext_LIB
  VERSION_VAR KanvoFLTK_VERSION)

if(KanvoFLTK_FOUND)
  set(FLTK_LIBRARIES ${FLTK_BASE_LIBRARY} ${X11_Xext_LIB} ${X11_X11_LIB})
  if(NOT TARGET KanvoFLTK::fltk)
    add_library(KanvoFLTK::fltk INTERFACE IMPORTED)
    set_target_properties(KanvoFLTK::fltk PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${FLTK_INCLUDE_DIR};${X11_X11_INCLUDE_PATH}"
      INTERFACE_LINK_LIBRARIES "${FLTK_LIBRARIES}")
  endif()
endif()
mark_as_advanced(FLTK_INCLUDE_DIR FLTK_BASE_LIBRARY)
