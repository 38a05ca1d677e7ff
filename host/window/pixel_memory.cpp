// pixel_memory.cpp: where pixel arrays live. Arrays of a megabyte or more
// (a window's or a canvas's pixels) are aligned to huge pages and offered to
// the kernel for them; smaller ones come from the ordinary heap.
#include <cstdlib>

#include "host/geometry.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace host {
namespace {

constexpr std::size_t LARGE = std::size_t{1} << 20;
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

bool placedOnHugePages(std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    return bytes >= LARGE;
#else
    (void)bytes;
    return false;
#endif
}

}  // namespace

void* allocatePixelMemory(std::size_t bytes) {
    if (!placedOnHugePages(bytes)) return ::operator new(bytes);
    const std::size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (rounded < bytes) throw std::bad_alloc();
    void* memory = std::aligned_alloc(HUGE_PAGE, rounded);
    if (memory == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    madvise(memory, rounded, MADV_HUGEPAGE);   // only advice: ordinary pages serve as well
#endif
    return memory;
}

void freePixelMemory(void* memory, std::size_t bytes) noexcept {
    if (!placedOnHugePages(bytes))
        ::operator delete(memory);
    else
        std::free(memory);
}

}  // namespace host
