# KanvoImportedLibraries.cmake: static libraries built for another system by
# one of scripts/ (for Windows, for WebAssembly) into a folder of the build,
# named to CMake as imported targets. Included by KanvoWindows.cmake and
# KanvoWasmCapture.cmake.

# kanvo_require_libraries(FOLDER SYSTEM SCRIPT NAME...): stops the configure
# step, naming SCRIPT, unless FOLDER/lib holds libNAME.a for each NAME.
function(kanvo_require_libraries folder system script)
  foreach(library IN LISTS ARGN)
    if(NOT EXISTS "${folder}/lib/lib${library}.a")
      message(FATAL_ERROR "No lib${library}.a for ${system} in ${folder}; run ${script} ${folder}")
    endif()
  endforeach()
endfunction()

# kanvo_import_library(TARGET FOLDER FILE INCLUDE [DEPENDENCY...]): TARGET is
# FOLDER/lib/FILE, its headers in FOLDER/INCLUDE, linked with DEPENDENCY.
function(kanvo_import_library target folder file include)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${folder}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${folder}/${include}"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
