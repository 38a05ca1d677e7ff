# install.cmake: what `cmake --install` puts under the prefix: the shared
# library libkanvo.so.1, the static libkanvo.a, the program entry
# libkanvo_main.a, the one public header, a CMake package (find_package(kanvo)
# giving kanvo::kanvo, and kanvo::kanvo_static), a pkg-config file, the
# reference page kanvo(3), the README (with its pictures) and examples/ under
# share/doc/kanvo, and
# the traffic animation as bin/kanvo-traffic (a bare `traffic` is too common a
# name to put on a user's PATH). The Windows build installs its own package
# instead, below.
#
# A program links the entry before the library: the entry's main hands the
# program's applicationMain to KANVO_run_program, which the library defines
# (and exports: the shared library exports nothing but it and Display). The static
# library records none of the libraries it needs, so both packages carry them.
include(CMakePackageConfigHelpers)

# The Windows build installs a package of its own, a folder for a student's
# Windows machine, and packs it into a zip (cmake/KanvoWindowsPackage.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/KanvoWindowsPackage.cmake)
  return()
endif()

set(KANVO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kanvo)
set(KANVO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS kanvo kanvo_shared kanvo_main kanvo_program EXPORT kanvoTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/kanvo/display.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kanvo)
install(EXPORT kanvoTargets NAMESPACE kanvo:: DESTINATION ${KANVO_CMAKE_DIR})

# Whether the desktop back-end (and so FLTK and X11) is inside the library.
if(KANVO_DESKTOP)
  set(KANVO_WITH_DESKTOP ON)
else()
  set(KANVO_WITH_DESKTOP OFF)
endif()
# A sanitized library needs the sanitizer runtimes wherever it is linked.
if(KANVO_SANITIZE)
  set(KANVO_LINK_OPTIONS "-fsanitize=address,undefined")
  set(KANVO_PC_LINK_OPTIONS " ${KANVO_LINK_OPTIONS}")
else()
  set(KANVO_LINK_OPTIONS "")
  set(KANVO_PC_LINK_OPTIONS "")
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kanvoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kanvoConfig.cmake INSTALL_DESTINATION ${KANVO_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kanvoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kanvoConfig.cmake ${PROJECT_BINARY_DIR}/kanvoConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/FindKanvoFLTK.cmake
        DESTINATION ${KANVO_CMAKE_DIR})

# pkg-config: the prefix is found from the file's own place, so the file stays
# right for any `cmake --install --prefix`. Plain linking takes the shared
# library, which records its own dependencies; --static adds the private ones.
set(KANVO_PC_REQUIRES_PRIVATE "freetype2 fontconfig libpng libgif")
set(KANVO_PC_LIBS_PRIVATE "")
if(KANVO_WITH_DESKTOP)
  string(APPEND KANVO_PC_REQUIRES_PRIVATE " x11")
  foreach(library IN LISTS FLTK_LIBRARIES)
    if(IS_ABSOLUTE "${library}")
      string(APPEND KANVO_PC_LIBS_PRIVATE " ${library}")
    else()
      string(APPEND KANVO_PC_LIBS_PRIVATE " -l${library}")
    endif()
  endforeach()
endif()
string(STRIP "${KANVO_PC_LIBS_PRIVATE}" KANVO_PC_LIBS_PRIVATE)
file(RELATIVE_PATH KANVO_PC_TO_PREFIX /prefix/${KANVO_PKGCONFIG_DIR} /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kanvo.pc.in ${PROJECT_BINARY_DIR}/kanvo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kanvo.pc DESTINATION ${KANVO_PKGCONFIG_DIR})

# The reference page, with the version filled in.
configure_file(${PROJECT_SOURCE_DIR}/docs/kanvo.3.in ${PROJECT_BINARY_DIR}/kanvo.3 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kanvo.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/bounce.cpp ${PROJECT_SOURCE_DIR}/examples/session.txt
              ${PROJECT_SOURCE_DIR}/examples/catcher.cpp ${PROJECT_SOURCE_DIR}/examples/catcher.session
              ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/Makefile
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The README's own pictures, where its links point.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/gallery DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/docs/catcher.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# The program links the static library, so it needs no path to find it.
install(PROGRAMS $<TARGET_FILE:traffic> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kanvo-traffic)

# kanvo-grade, the grader (grader/): the script on PATH, its modules in
# share/kanvo/grader where the script looks for them, and its manual.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/grader/kanvo-grade DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/grader/kanvo_grade DESTINATION ${CMAKE_INSTALL_DATADIR}/kanvo/grader
        FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/grader/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/grader)
