// pixel_memory.cpp: where pixel arrays live. Arrays of a megabyte or more
// (a window's or a canvas's pixels) are aligned to huge pages and offered to
// the kernel for them; smaller ones, and every one where the system has no
// such advice, come from the ordinary heap.
#include <cstdlib>

#include "host/geometry.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace host {
namespace {

#if defined(MADV_HUGEPAGE)
constexpr std::size_t LARGE = std::size_t{1} << 20;
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

bool placedOnHugePages(std::size_t bytes) { return bytes >= LARGE; }

void* allocateOnHugePages(std::size_t bytes) {
    const std::size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (rounded < bytes) throw std::bad_alloc();
    void* memory = std::aligned_alloc(HUGE_PAGE, rounded);
    if (memory == nullptr) throw std::bad_alloc();
    madvise(memory, rounded, MADV_HUGEPAGE);   // only advice: ordinary pages serve as well
    return memory;
}
#else
bool placedOnHugePages(std::size_t) { return false; }
void* allocateOnHugePages(std::size_t) { throw std::bad_alloc(); }
#endif

}  // namespace

void* allocatePixelMemory(std::size_t bytes) {
    return placedOnHugePages(bytes) ? allocateOnHugePages(bytes) : ::operator new(bytes);
}

void freePixelMemory(void* memory, std::size_t bytes) noexcept {
    if (placedOnHugePages(bytes))
        std::free(memory);
    else
        ::operator delete(memory);
}

}  // namespace host
