# KanvoWasmCapture.cmake: zlib, libpng and giflib built for WebAssembly, for
# the headless back-end's captures in an emscripten build without the web
# back-end (the test suites' build, tests/wasm). Included by the top-level
# CMakeLists.txt; scripts/build-capture-libs-web.sh fills KANVO_WASM_CAPTURE.
set(KANVO_WASM_CAPTURE "${CMAKE_BINARY_DIR}/capture" CACHE PATH "zlib, libpng and giflib built for WebAssembly")

include(${CMAKE_CURRENT_LIST_DIR}/KanvoImportedLibraries.cmake)
kanvo_require_libraries(${KANVO_WASM_CAPTURE} WebAssembly scripts/build-capture-libs-web.sh z png16 gif)
kanvo_import_library(KanvoWasm::zlib ${KANVO_WASM_CAPTURE} libz.a include)
kanvo_import_library(KanvoWasm::png ${KANVO_WASM_CAPTURE} libpng16.a include KanvoWasm::zlib)
kanvo_import_library(KanvoWasm::gif ${KANVO_WASM_CAPTURE} libgif.a include)
