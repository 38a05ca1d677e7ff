# The GoogleTest suites, one program per layer, and the folders under tests/
# that each one compiles. The native build (tests/CMakeLists.txt) and the
# WebAssembly build (tests/wasm) compile the same files from this one list.
set(KANVO_SUITE_host_tests host host/window host/draw host/headless)
set(KANVO_SUITE_kanvo_tests kanvo kanvo/windows)
set(KANVO_SUITE_app_tests app)
set(KANVO_SUITE_desktop_tests host/desktop)

# kanvo_suite_sources(VAR SUITE): every *.cpp in the folders of SUITE, less
# the other platform's *_windows_test.cpp or *_posix_test.cpp.
function(kanvo_suite_sources var suite)
  set(patterns "")
  foreach(folder IN LISTS KANVO_SUITE_${suite})
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  kanvo_platform_files(sources)
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
