# toolchain-mingw64.cmake: the Windows build, cross-compiled with Debian's
# MinGW-w64 for 64-bit Windows (x86_64-w64-mingw32), the POSIX-threads
# variants of the compilers (std::thread and std::mutex need them).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
# The programs link the C and C++ runtimes statically, so an .exe needs no
# DLL beside it but the system's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KANVO_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KANVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KANVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KANVO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KANVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
