// ending.cpp: a student program that ends on its own, at its ENDING_TICKS-th
// animation tick, in the way the environment variable ENDING names:
//
//   return     returns from applicationMain (the default)
//   exit       calls exit(0)
//   throw      lets a std::bad_alloc escape applicationMain
//   noexcept   throws std::bad_alloc inside a noexcept function
//   second     makes a second Display, which ends the run
//   hoard      allocates 1 MiB blocks until the allocator refuses one (stops
//              at 4 GiB of address space, never touched, and returns)
//
// Every event moves a square, so that every frame differs from the one
// before; a key typed is drawn as a bar whose width is its code, so a long
// typed text makes a long script and a long log.
#include <kanvo/display.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int ENDING_TICKS = 20;
constexpr int HOARD_BLOCKS = 4096;

[[noreturn]] void refuse_memory() { throw std::bad_alloc(); }
void fail_where_nothing_can_catch() noexcept { refuse_memory(); }

// Returns only for "return", and for "hoard" when the blocks were all given.
void end_as_asked() {
    const char* asked = std::getenv("ENDING");
    const std::string ending = asked != nullptr ? asked : "return";
    if (ending == "exit") std::exit(0);
    if (ending == "throw") throw std::bad_alloc();
    if (ending == "noexcept") fail_where_nothing_can_catch();
    if (ending == "second") {
        Display second;
    }
    if (ending == "hoard") {
        std::vector<std::unique_ptr<char[]>> hoard;
        for (int i = 0; i < HOARD_BLOCKS; ++i) hoard.emplace_back(new char[std::size_t{1} << 20]);
    }
}

}  // namespace

int applicationMain() {
    Display display;
    display.clear(1);
    display.setAnimation(2);
    int ticks = 0;
    int step = 0;
    for (;;) {
        int x = 0, y = 0;
        char key = 0;
        const int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_QUIT) break;
        step = (step + 7) % 400;
        display.drawRectangle(-200 + step, 0, -190 + step, 10, 4, 0);
        if (kind == KANVO_KBD)
            display.drawRectangle(-300, -240, -300 + static_cast<unsigned char>(key), -230, 2, 0);
        if (kind == KANVO_PERIODIC && ++ticks == ENDING_TICKS) {
            end_as_asked();
            break;
        }
    }
    return 0;
}
