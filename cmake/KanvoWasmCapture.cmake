# KanvoWasmCapture.cmake: zlib, libpng and giflib built for WebAssembly, for
# the headless back-end's captures in an emscripten build without the web
# back-end (the test suites' build, tests/wasm). Included by the top-level
# CMakeLists.txt; scripts/build-capture-libs-web.sh fills KANVO_WASM_CAPTURE.
set(KANVO_WASM_CAPTURE "${CMAKE_BINARY_DIR}/capture" CACHE PATH "zlib, libpng and giflib built for WebAssembly")

foreach(library z png16 gif)
  if(NOT EXISTS "${KANVO_WASM_CAPTURE}/lib/lib${library}.a")
    message(FATAL_ERROR "No lib${library}.a for WebAssembly in ${KANVO_WASM_CAPTURE}; "
                        "run scripts/build-capture-libs-web.sh ${KANVO_WASM_CAPTURE}")
  endif()
endforeach()

add_library(KanvoWasm::zlib STATIC IMPORTED GLOBAL)
set_target_properties(KanvoWasm::zlib PROPERTIES
  IMPORTED_LOCATION "${KANVO_WASM_CAPTURE}/lib/libz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KANVO_WASM_CAPTURE}/include")
add_library(KanvoWasm::png STATIC IMPORTED GLOBAL)
set_target_properties(KanvoWasm::png PROPERTIES
  IMPORTED_LOCATION "${KANVO_WASM_CAPTURE}/lib/libpng16.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KANVO_WASM_CAPTURE}/include"
  INTERFACE_LINK_LIBRARIES KanvoWasm::zlib)
add_library(KanvoWasm::gif STATIC IMPORTED GLOBAL)
set_target_properties(KanvoWasm::gif PROPERTIES
  IMPORTED_LOCATION "${KANVO_WASM_CAPTURE}/lib/libgif.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KANVO_WASM_CAPTURE}/include")
