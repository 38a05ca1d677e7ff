// fuzz_package_drawing.cpp: runs the package's drawing calls with extreme int
// arguments on a small canvas whose origin is in its middle.
//
// Every drawing routine (KANVO_rectangle, KANVO_triangle, KANVO_oval,
// KANVO_line, KANVO_pixel, KANVO_text) with its colour, width and height
// checks and its log line when logging is on, and render_command directly
// with any kind, width and text height. Beyond not crashing or overflowing,
// it checks that every call marks the canvas changed (but a text whose height
// is refused) and that the canvas only ever holds white and the colours
// drawn so far, an illegal colour drawing red (text blends its edges, so the
// check stops at the first text).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/headless_host.h"
#include "fuzz/input.h"
#include "fuzz/memory_canvas.h"
#include "kanvo/colours.h"
#include "kanvo/drawing.h"
#include "kanvo/windows/graphics_window.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr int WHITE_INDEX = 1;
constexpr int RED_INDEX = 2;

// The package draws on canvas, with its origin in the middle, while this lives.
class PackageCanvas {
public:
    explicit PackageCanvas(const fuzz::MemoryCanvas& canvas) {
        kanvo::run_state().windows.canvasDC = canvas.dc();
        kanvo::run_state().windows.origin = {canvas.width() / 2, canvas.height() / 2};
    }
    ~PackageCanvas() { kanvo::run_state().windows.canvasDC = nullptr; }
    PackageCanvas(const PackageCanvas&) = delete;
    PackageCanvas& operator=(const PackageCanvas&) = delete;
};

int shownColour(int colour) { return colour >= 0 && colour < kanvo::COLOUR_COUNT ? colour : RED_INDEX; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const fuzz::MemoryCanvas canvas(1 + static_cast<int>(in.below(16)), 1 + static_cast<int>(in.below(16)),
                                    kanvo::COLOUR_TABLE[WHITE_INDEX]);
    const PackageCanvas drawnOn(canvas);
    kanvo::run_state().drawing.loggingEnabled = (in.take<std::uint8_t>() & 1) != 0;

    bool used[kanvo::COLOUR_COUNT] = {};
    used[WHITE_INDEX] = true;
    bool textDrawn = false;
    for (int step = 0; step < 32 && !in.empty(); ++step) {
        const int colour = (in.take<std::uint8_t>() & 0x80) ? in.anyInt() : static_cast<int>(in.below(kanvo::COLOUR_COUNT));
        kanvo::run_state().drawing.canvasDirty = false;
        static const char LINES[] = "Ag\n\nW\t|";
        char text[sizeof LINES] = {};
        std::memcpy(text, LINES, in.below(sizeof LINES));
        bool marks = true;
        switch (in.below(7)) {
            case 0: {
                const int x1 = in.anyInt(), y1 = in.anyInt(), x2 = in.anyInt(), y2 = in.anyInt();
                check(kanvo::KANVO_rectangle(colour, x1, y1, x2, y2, in.anyInt()) == 1);
                break;
            }
            case 1: {
                const int x1 = in.anyInt(), y1 = in.anyInt(), x2 = in.anyInt(), y2 = in.anyInt();
                const int x3 = in.anyInt(), y3 = in.anyInt();
                check(kanvo::KANVO_triangle(colour, x1, y1, x2, y2, x3, y3, in.anyInt()) == 1);
                break;
            }
            case 2: {
                const int x1 = in.anyInt(), y1 = in.anyInt(), x2 = in.anyInt(), y2 = in.anyInt();
                check(kanvo::KANVO_oval(colour, x1, y1, x2, y2, in.anyInt()) == 1);
                break;
            }
            case 3: {
                const int x1 = in.anyInt(), y1 = in.anyInt(), x2 = in.anyInt(), y2 = in.anyInt();
                check(kanvo::KANVO_line(colour, x1, y1, x2, y2, in.anyInt()) == 1);
                break;
            }
            case 4: {
                const int x = in.anyInt(), y = in.anyInt();
                check(kanvo::KANVO_pixel(colour, x, y) == 1);
                break;
            }
            case 5: {
                const int x = in.anyInt(), y = in.anyInt(), height = in.anyInt();
                check(kanvo::KANVO_text(colour, x, y, text, height) == 1);
                marks = height >= 1;
                textDrawn = textDrawn || marks;
                break;
            }
            default: {
                kanvo::DrawCommand command;
                command.kind = static_cast<int>(in.below(7));   // 6 is no kind at all
                command.colour = colour;   // the engine draws an illegal one red itself
                command.width = in.anyInt();
                command.x1 = in.anyInt(), command.y1 = in.anyInt();
                command.x2 = in.anyInt(), command.y2 = in.anyInt();
                command.x3 = in.anyInt(), command.y3 = in.anyInt();
                host::MemoryBlock* block = nullptr;
                if (command.kind == kanvo::DRAW_TEXT) {
                    block = host::allocBlock(std::strlen(text) + 1);
                    check(block != nullptr);
                    std::memcpy(host::lockBlock(block), text, host::blockSize(block));
                    host::unlockBlock(block);
                    command.text = block;
                    textDrawn = true;
                }
                kanvo::render_command(command);
                host::freeBlock(block);
                break;
            }
        }
        check(kanvo::run_state().drawing.canvasDirty == marks);
        used[shownColour(colour)] = true;
        if (!textDrawn) check(canvas.everyPixel([&](host::Colour c) {
            for (int i = 0; i < kanvo::COLOUR_COUNT; ++i)
                if (used[i] && kanvo::COLOUR_TABLE[i] == c) return true;
            return false;
        }));
    }
    return 0;
}
