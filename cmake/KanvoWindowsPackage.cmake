# KanvoWindowsPackage.cmake: the Windows package, what `cmake --install` of
# the Windows build puts under the prefix, and the zip of it that the build
# writes, kanvo-VERSION-win64.zip in the build folder's top, whose one folder
# kanvo-VERSION-win64\ holds:
#   README.md                 building and running a program on Windows
#   traffic.exe, fonts\       the demo, and the faces every program finds in
#                             fonts\ beside its .exe
#   include\kanvo\display.h   the one public header
#   lib\libkanvo.a            the library with FreeType, libpng, giflib and
#                             zlib inside it; lib\libkanvo_main.a the entry
#   lib\pkgconfig\kanvo.pc    pkg-config, its prefix found from its own place
#   lib\cmake\kanvo\          find_package(kanvo): kanvo::kanvo
#   examples\                 bounce and catcher with their sessions
#   doc\                      the package's README with its pictures
#   licenses\                 those of the libraries and faces inside
# Included by cmake/install.cmake in the Windows build, after
# cmake/KanvoWindows.cmake.
set(KANVO_WINDOWS_PACKAGE kanvo-${PROJECT_VERSION}-win64)
# The zip's own step installs; its file names would only fill the build's output.
set(CMAKE_INSTALL_MESSAGE NEVER)
set(KANVO_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${KANVO_WINDOWS_PACKAGE}.zip)
set(KANVO_WINDOWS_FONT_DIR fonts)
set(package_files ${CMAKE_BINARY_DIR}/package-files)
set(package_stage ${CMAKE_BINARY_DIR}/package-stage)
file(MAKE_DIRECTORY ${package_files})
set(KANVO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kanvo)
set(KANVO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# libkanvo.a with the libraries it needs, in one archive without debug
# information (cmake/merge_archives.cmake says why one).
set(package_library ${package_files}/libkanvo.a)
set(dependency_archives "")
foreach(library IN LISTS KANVO_WINDOWS_DEPENDENCY_LIBRARIES)
  list(APPEND dependency_archives ${KANVO_WINDOWS_DEPS}/lib/lib${library}.a)
endforeach()
add_custom_command(OUTPUT ${package_library}
  COMMAND ${CMAKE_COMMAND} -DAR=${CMAKE_AR} -DSTRIP=${CMAKE_STRIP} -DOUTPUT=${package_library}
          -P ${CMAKE_CURRENT_LIST_DIR}/merge_archives.cmake $<TARGET_FILE:kanvo> ${dependency_archives}
  DEPENDS kanvo ${dependency_archives} ${CMAKE_CURRENT_LIST_DIR}/merge_archives.cmake
  COMMENT "Packing libkanvo.a with FreeType, libpng, giflib and zlib for the Windows package"
  VERBATIM)

# The system libraries the layers name (user32, gdi32, ...): every link item
# of theirs that is neither a target nor a path nor a flag.
set(KANVO_WINDOWS_SYSTEM_LIBRARIES "")
foreach(layer IN LISTS KANVO_LAYERS)
  get_target_property(items ${layer} INTERFACE_LINK_LIBRARIES)
  get_target_property(private_items ${layer} LINK_LIBRARIES)
  foreach(item IN LISTS items private_items)
    if(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(item AND NOT TARGET ${item} AND NOT item MATCHES "[-$<>/:.]")
      list(APPEND KANVO_WINDOWS_SYSTEM_LIBRARIES ${item})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES KANVO_WINDOWS_SYSTEM_LIBRARIES)

# pkg-config: everything a program links is on the one Libs line, -static
# included, since no library of the package's is shared.
set(KANVO_PC_REQUIRES_PRIVATE "")
set(KANVO_PC_LIBS_PRIVATE "")
set(KANVO_PC_LINK_OPTIONS "")
foreach(library IN LISTS KANVO_WINDOWS_SYSTEM_LIBRARIES)
  string(APPEND KANVO_PC_LINK_OPTIONS " -l${library}")
endforeach()
string(APPEND KANVO_PC_LINK_OPTIONS " -static")
file(RELATIVE_PATH KANVO_PC_TO_PREFIX /prefix/${KANVO_PKGCONFIG_DIR} /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kanvo.pc.in ${package_files}/kanvo.pc @ONLY)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kanvoConfigWindows.cmake.in
  ${package_files}/kanvoConfig.cmake INSTALL_DESTINATION ${KANVO_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR KANVO_WINDOWS_FONT_DIR)
write_basic_package_version_file(${package_files}/kanvoConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)

# The licenses, from the Debian packages whose sources the libraries were
# built from (and the MinGW-w64 runtime linked into every program).
set(KANVO_WINDOWS_LICENSES
  freetype=/usr/share/doc/libfreetype6/copyright
  libpng=/usr/share/doc/libpng16-16/copyright
  zlib=/usr/share/doc/zlib1g/copyright
  giflib=/usr/share/doc/libgif7/copyright
  dejavu-fonts=/usr/share/doc/fonts-dejavu-core/copyright
  mingw-w64-runtime=/usr/share/doc/mingw-w64-x86-64-dev/copyright)

set(KANVO_WINDOWS_SOURCES ${PROJECT_SOURCE_DIR}/kanvo/display.h ${PROJECT_SOURCE_DIR}/docs/README-windows.md
                          ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/catcher.png ${KANVO_WINDOWS_FONTS})
set(KANVO_WINDOWS_EXAMPLES bounce.cpp session.txt catcher.cpp catcher.session CMakeLists.txt Makefile)
list(TRANSFORM KANVO_WINDOWS_EXAMPLES PREPEND ${PROJECT_SOURCE_DIR}/examples/)
list(APPEND KANVO_WINDOWS_SOURCES ${KANVO_WINDOWS_EXAMPLES})
file(GLOB gallery_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/gallery/*.png)
list(APPEND KANVO_WINDOWS_SOURCES ${gallery_pictures})

install(FILES ${package_library} DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS kanvo_main ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/kanvo/display.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kanvo)
install(FILES ${package_files}/kanvo.pc DESTINATION ${KANVO_PKGCONFIG_DIR})
install(FILES ${package_files}/kanvoConfig.cmake ${package_files}/kanvoConfigVersion.cmake
        DESTINATION ${KANVO_CMAKE_DIR})
install(TARGETS traffic RUNTIME DESTINATION .)
install(FILES ${KANVO_WINDOWS_FONTS} DESTINATION ${KANVO_WINDOWS_FONT_DIR})
install(FILES ${KANVO_WINDOWS_EXAMPLES} DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/docs/README-windows.md DESTINATION . RENAME README.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION doc)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/gallery DESTINATION doc/docs)
install(FILES ${PROJECT_SOURCE_DIR}/docs/catcher.png DESTINATION doc/docs)
foreach(license IN LISTS KANVO_WINDOWS_LICENSES)
  string(REPLACE "=" ";" license ${license})
  list(GET license 0 name)
  list(GET license 1 file)
  install(FILES ${file} DESTINATION licenses RENAME ${name}.txt)
  list(APPEND KANVO_WINDOWS_SOURCES ${file})
endforeach()

# The zip: the package installed, executables stripped, into a folder of the
# build's, then packed from there.
add_custom_command(OUTPUT ${KANVO_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_stage}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${package_stage}/${KANVO_WINDOWS_PACKAGE} --strip
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_stage}
          ${CMAKE_COMMAND} -E tar cf ${KANVO_WINDOWS_ZIP} --format=zip ${KANVO_WINDOWS_PACKAGE}
  DEPENDS ${package_library} kanvo_main traffic ${package_files}/kanvo.pc ${package_files}/kanvoConfig.cmake
          ${KANVO_WINDOWS_SOURCES}
  COMMENT "Writing ${KANVO_WINDOWS_PACKAGE}.zip"
  VERBATIM)
add_custom_target(kanvo_windows_zip ALL DEPENDS ${KANVO_WINDOWS_ZIP})
