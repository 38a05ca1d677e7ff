# FindKanvoFLTK.cmake: finds FLTK 1.3, X11 and libXext (shared-memory images)
# by their header and libraries alone. Debian's own FLTK CMake files insist on
# fluid and OpenGL, which the desktop back-end needs neither of. Sets FLTK_INCLUDE_DIR, FLTK_LIBRARIES and
# the imported target KanvoFLTK::fltk.
find_path(FLTK_INCLUDE_DIR FL/Fl.H)
find_library(FLTK_BASE_LIBRARY NAMES fltk)
find_package(X11 QUIET)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(KanvoFLTK
  REQUIRED_VARS FLTK_INCLUDE_DIR FLTK_BASE_LIBRARY X11_X11_LIB X11_Xext_LIB)

if(KanvoFLTK_FOUND)
  set(FLTK_LIBRARIES ${FLTK_BASE_LIBRARY} ${X11_Xext_LIB} ${X11_X11_LIB})
  if(NOT TARGET KanvoFLTK::fltk)
    add_library(KanvoFLTK::fltk INTERFACE IMPORTED)
    set_target_properties(KanvoFLTK::fltk PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${FLTK_INCLUDE_DIR}"
      INTERFACE_LINK_LIBRARIES "${FLTK_LIBRARIES}")
  endif()
endif()
mark_as_advanced(FLTK_INCLUDE_DIR FLTK_BASE_LIBRARY)
