// console_test.cpp: the log console's ring of lines, its printing and repaint,
// the console mirror that logs every printed line once, and the text window's
// key forwarding. Printing in batches is checked against a plain print of one
// line at a time (scroll, clear the strip, print), pixel for pixel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "host/backend.h"
#include "host/window/console_mirror.h"
#include "tests/console_file.h"
#include "tests/file_size_limit.h"
#include "tests/kanvo/fixture.h"

namespace kanvo {
namespace {

class ConsoleTest : public kanvo_test::PackageTest {
protected:
    void hostStarted() override { console_.install(); }

    // Every line the text window has printed so far.
    std::vector<std::string> mirrored() const { return console_.lines(); }

    // What the ring holds, oldest first.
    static std::vector<std::string> stored() {
        std::vector<std::string> lines;
        if (run_state().console.oldest == -1) return lines;
        int slot = run_state().console.oldest;
        do {
            host::MemoryBlock* block = run_state().console.lines[slot];
            lines.emplace_back(static_cast<const char*>(host::lockBlock(block)));
            host::unlockBlock(block);
            slot = (slot + 1) % CONSOLE_LINES;
        } while (slot != run_state().console.next);
        return lines;
    }

    static std::vector<std::size_t> block_sizes() {
        std::vector<std::size_t> sizes;
        for (int i = 0; i < CONSOLE_LINES; ++i) sizes.push_back(host::blockSize(run_state().console.lines[i]));
        return sizes;
    }

    // The text window as the next wait shows it.
    static std::vector<std::uint32_t> pixels() {
        console_show_pending();
        host::PixelView view = host::windowPixels(run_state().windows.textWindow);
        return std::vector<std::uint32_t>(view.pixels, view.pixels + view.width * view.height);
    }

    static int line_height() {
        host::DrawContext* context = host::getDC(run_state().windows.textWindow);
        host::selectObject(context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
        host::TextMetrics metrics;
        host::getTextMetrics(context, metrics);
        host::releaseDC(run_state().windows.textWindow, context);
        return metrics.height + metrics.externalLeading;
    }

    // Wipes the text out of the window and repaints it; the last rows rows of
    // what the repaint drew must match what the prints left there.
    void expect_repaint_shows_what_was_printed(int rows) {
        const std::vector<std::uint32_t> printed = pixels();
        const int width = host::windowPixels(run_state().windows.textWindow).width;
        const std::size_t from = printed.size() - static_cast<std::size_t>(std::min(rows, static_cast<int>(printed.size()) / width)) * width;
        host::DrawContext* context = host::getDC(run_state().windows.textWindow);
        host::Rect client;
        host::getClientRect(run_state().windows.textWindow, client);
        host::selectObject(context, host::getStockObject(host::STOCK_NULL_PEN));
        host::selectObject(context, host::getStockObject(host::STOCK_WHITE_BRUSH));
        host::rectangle(context, client.left, client.top, client.right + 1, client.bottom + 1);
        host::releaseDC(run_state().windows.textWindow, context);
        console_window_overdrawn();
        ASSERT_NE(pixels(), printed);
        host::sendMessage(run_state().windows.textWindow, host::MSG_PAINT, 0, 0);
        const std::vector<std::uint32_t> repainted = pixels();
        EXPECT_TRUE(std::equal(printed.begin() + static_cast<long>(from), printed.end(), repainted.begin() + static_cast<long>(from)));
    }

    test_support::ConsoleFile console_;
};

std::vector<std::string> numbered(int first, int last, const char* suffix) {
    std::vector<std::string> lines;
    for (int i = first; i <= last; ++i) lines.push_back("message " + std::to_string(i) + suffix);
    return lines;
}

TEST_F(ConsoleTest, AnEmptyRingRepaintsNothing) {
    EXPECT_EQ(run_state().console.oldest, -1);
    const std::vector<std::uint32_t> before = pixels();
    host::sendMessage(run_state().windows.textWindow, host::MSG_PAINT, 0, 0);
    EXPECT_EQ(pixels(), before);
}

TEST_F(ConsoleTest, RepaintPrintsTheStoredLinesOldestFirst) {
    for (int i = 1; i <= 3; ++i) console_printf("message %d\n", i);
    EXPECT_EQ(stored(), numbered(1, 3, "\n"));   // stored copies keep their newline
    expect_repaint_shows_what_was_printed(3 * line_height());
}

// The mirror is a log: each line once, in print order, however often the
// text window is painted, exposed or resized, before or after its first paint.
TEST_F(ConsoleTest, TheMirrorHoldsEachPrintedLineOnce) {
    console_printf("before the first paint\n");
    console_printf("%s", "");
    drainQueue();   // the windows' first paint
    for (int i = 0; i < 3; ++i) host::sendMessage(run_state().windows.textWindow, host::MSG_PAINT, 0, 0);
    console_printf("between paints\n");
    const host::Rect outer = host::windowRect(run_state().windows.textWindow);
    host::resized(run_state().windows.textWindow, outer.right - outer.left + 40, outer.bottom - outer.top + 30);
    host::invalidateWindow(run_state().windows.textWindow);
    drainQueue();
    host::destroyWindow(run_state().windows.textWindow);
    console_printf("after the text window closed\n");
    EXPECT_EQ(mirrored(), (std::vector<std::string>{"before the first paint", "", "between paints",
                                                   "after the text window closed"}));
}

// Lines that never show in the window, many more waiting than it shows,
// still reach the mirror, each once and in order.
TEST_F(ConsoleTest, TheMirrorGetsLinesTheWindowNeverShows) {
    for (int i = 1; i <= 300; ++i) console_printf("message %d\n", i);
    console_show_pending();
    EXPECT_EQ(mirrored(), numbered(1, 300, ""));
}

TEST_F(ConsoleTest, TheRingKeepsTheLast25Messages) {
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(console_printf("message %d\n", i), i < 10 ? 10 : 11);
    EXPECT_EQ(run_state().console.oldest, 5);
    EXPECT_EQ(run_state().console.next, 5);
    std::vector<std::string> lines = stored();
    EXPECT_EQ(lines, numbered(6, 30, "\n"));
    // Each block is exactly one byte longer than its line.
    std::vector<std::size_t> sizes = block_sizes();
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(sizes[(5 + i) % CONSOLE_LINES], lines[i].size() + 1) << lines[i];

    EXPECT_EQ(mirrored(), numbered(1, 30, ""));
    expect_repaint_shows_what_was_printed(CONSOLE_LINES * line_height());
    // The repaint took the newlines from the stored copies, in place; the next
    // repaint prints the same.
    EXPECT_EQ(stored(), numbered(6, 30, ""));
    EXPECT_EQ(block_sizes(), sizes);
    expect_repaint_shows_what_was_printed(CONSOLE_LINES * line_height());
}

TEST_F(ConsoleTest, OnlyOneTrailingNewlineIsRemoved) {
    const std::vector<std::string> messages = {"plain", "with\n", "two\n\n"};
    for (const std::string& message : messages) console_printf("%s", message.c_str());
    // The mirror ends every printed line with a line feed of its own.
    std::string all;
    for (const std::string& line : mirrored()) all += line + "\n";
    EXPECT_EQ(all, "plain\nwith\ntwo\n\n");
    EXPECT_EQ(stored(), messages);

    console_printf("%s", "");   // prints nothing, but still takes a slot
    EXPECT_EQ(stored().size(), 4u);
    EXPECT_EQ(stored().back(), "");
}

// Each print scrolls the window up by one line of the fixed font and draws
// the new line in the strip it uncovered at the bottom, 5 pixels in.
TEST_F(ConsoleTest, EachPrintScrollsUpOneLineAndDrawsAtTheBottom) {
    host::DrawContext* context = host::getDC(run_state().windows.textWindow);
    host::selectObject(context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
    host::TextMetrics metrics;
    host::getTextMetrics(context, metrics);
    host::releaseDC(run_state().windows.textWindow, context);
    const int h = metrics.height + metrics.externalLeading;
    ASSERT_GT(h, 0);

    auto pixels = [&] {
        console_show_pending();
        host::PixelView view = host::windowPixels(run_state().windows.textWindow);
        return std::vector<std::uint32_t>(view.pixels, view.pixels + view.width * view.height);
    };
    const host::PixelView view = host::windowPixels(run_state().windows.textWindow);
    const int width = view.width, height = view.height;
    ASSERT_GT(height, 2 * h);
    const std::uint32_t white = host::rgb(255, 255, 255);
    auto stripInk = [&](const std::vector<std::uint32_t>& p, int top, int left, int right) {
        int ink = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < right; ++x) ink += p[y * width + x] != white;
        return ink;
    };

    console_printf("MMMM\n");
    std::vector<std::uint32_t> first = pixels();
    EXPECT_GT(stripInk(first, height - h, 5, width), 0);
    EXPECT_EQ(stripInk(first, height - h, 0, 5), 0);
    EXPECT_EQ(stripInk(first, height - 2 * h, 0, width), 0);

    console_printf("%s", "");
    std::vector<std::uint32_t> second = pixels();
    EXPECT_EQ(stripInk(second, height - h, 0, width), 0);   // uncovered and cleared
    for (int y = 0; y + h < height; ++y)
        ASSERT_TRUE(std::equal(&second[y * width], &second[y * width] + width, &first[(y + h) * width])) << "row " << y;
}

// ---- batches against one line at a time ----

// One line printed on its own, the plain way: scroll the whole window up by a
// line, clear the strip at the bottom, print the text 5 pixels in.
void print_one_line(const std::string& text) {
    host::Window* window = run_state().windows.textWindow;
    host::DrawContext* context = host::getDC(window);
    host::selectObject(context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
    host::TextMetrics metrics;
    host::getTextMetrics(context, metrics);
    const int h = metrics.height + metrics.externalLeading;
    host::scrollDC(context, 0, -h, nullptr, nullptr);
    host::Rect client;
    host::getClientRect(window, client);
    host::DrawObject* brush = host::createSolidBrush(host::getBkColor(context));
    host::selectObject(context, host::getStockObject(host::STOCK_NULL_PEN));
    host::DrawObject* old = host::selectObject(context, brush);
    host::rectangle(context, client.left, client.bottom - h, client.right, client.bottom + 1);
    host::selectObject(context, old);
    host::deleteObject(brush);
    host::textOut(context, client.left + 5, client.bottom - h, text.data(), static_cast<int>(text.size()));
    host::releaseDC(window, context);
}

// Bands of colour three rows high, each with a last column of its own, so
// that what a scroll leaves behind and what the clear leaves out both show.
// Drawn past the console, which is told so.
void paint_bands() {
    host::Window* window = run_state().windows.textWindow;
    host::DrawContext* context = host::getDC(window);
    host::Rect client;
    host::getClientRect(window, client);
    host::selectObject(context, host::getStockObject(host::STOCK_NULL_PEN));
    for (int top = 0, band = 0; top < client.bottom; top += 3, ++band) {
        const auto shade = static_cast<std::uint8_t>(band * 37);
        for (const auto& [left, right, colour] :
             {std::tuple{0, client.right - 1, host::rgb(shade, 255 - shade, 200)},
              std::tuple{client.right - 1, client.right, host::rgb(255 - shade, 40, shade)}}) {
            host::DrawObject* brush = host::createSolidBrush(colour);
            host::DrawObject* old = host::selectObject(context, brush);
            host::rectangle(context, left, top, right + 1, top + 4);
            host::selectObject(context, old);
            host::deleteObject(brush);
        }
    }
    host::releaseDC(window, context);
    console_window_overdrawn();
}

std::vector<std::uint32_t> window_pixels() {
    host::PixelView view = host::windowPixels(run_state().windows.textWindow);
    return std::vector<std::uint32_t>(view.pixels, view.pixels + std::size_t(view.width) * view.height);
}

// Where two pictures of one window differ, as "N pixels, first at (x, y)".
std::string differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return "sizes differ";
    const int width = host::windowPixels(run_state().windows.textWindow).width;
    std::size_t count = 0, first = 0;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) ++count, first = i;
    if (count == 0) return "none";
    return std::to_string(count) + " pixels, first at (" + std::to_string(first % std::size_t(width)) + ", " +
           std::to_string(first / std::size_t(width)) + ")";
}

// Texts of many lengths: empty, short, past the right edge (300 W), just
// reaching the last column of the widest window (161 m), a newline and a tab
// printed as characters, Latin-1 capitals and descenders, the font's tallest
// and deepest glyphs.
std::vector<std::string> varied_lines(int count) {
    const std::string pieces[] = {"", "Red rectangle with bounding box (-5,-5) to (5,5), filled",
                                  std::string(300, 'W'), "a\nb\tc", "\xC9\xC5\xD1 gjpqy |", "Flushing the graphics window",
                                  std::string(161, 'm'), "x"};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(pieces[i % std::size(pieces)] + std::to_string(i));
    return lines;
}

// Whatever the window's size and however many lines come between two waits,
// the window ends as printing one line at a time leaves it: also when far
// more lines wait than it shows, so that most are drawn only into its last
// column, and in windows of one to three lines, a line and a bit, or less
// than a line. Width 0 means the window as opened, 1280 wide, 20 lines and a
// bit high.
TEST_F(ConsoleTest, BatchesLeaveThePixelsOfOneLineAtATime) {
    struct Case { int width, height, lines, perWait; };
    const Case cases[] = {
        {0, 0, 100, 1},       {0, 0, 100, 7},     {0, 0, 100, 1000},  {0, 0, 3, 1000},
        {0, 0, 21, 1000},     {0, 0, 22, 1000},   {0, 0, 2000, 100000}, {0, 0, 500, 23},
        {200, 100, 60, 1000}, {200, 34, 30, 4},   {200, 51, 30, 1000}, {200, 17, 30, 1000},
        {200, 18, 30, 1000},  {200, 35, 30, 2},   {200, 35, 30, 3},   {200, 52, 300, 1000},
        {120, 25, 20, 1000},  {90, 10, 12, 1000}, {90, 10, 12, 1},    {3, 300, 40, 1000},
        {1, 300, 40, 1000},   {1, 16, 40, 1000},
    };
    host::Window* window = run_state().windows.textWindow;
    const host::Rect outer = host::windowRect(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.lines << " lines, "
                                        << c.perWait << " a wait");
        if (c.width > 0) host::resized(window, c.width, c.height);
        else host::resized(window, outer.right - outer.left, outer.bottom - outer.top);
        const std::vector<std::string> lines = varied_lines(c.lines);

        paint_bands();
        for (const std::string& line : lines) print_one_line(line);
        const std::vector<std::uint32_t> expected = window_pixels();

        paint_bands();
        for (int i = 0; i < c.lines; ++i) {
            console_printf("%s\n", lines[static_cast<std::size_t>(i)].c_str());
            if ((i + 1) % c.perWait == 0) console_show_pending();
        }
        console_show_pending();
        EXPECT_EQ(differences(window_pixels(), expected), "none");
    }
}

// The console remembers what its last show left in each strip and skips
// what already holds its pixels; whatever comes between two shows, the
// window must end as one line at a time leaves it. Each case runs its steps
// twice from the same bands: through the console, then by hand, with an
// exposure as the host's erase (the class background, white) and a replay of
// the ring one line at a time, and a resize as its refill and then that.
TEST_F(ConsoleTest, WhatOneShowLeftIsRewrittenByTheNext) {
    enum Kind { PRINT, EXPOSE, RESIZE };
    struct Step {
        Kind kind;
        std::vector<std::string> lines = {};
        int perWait = 1000;
        int width = 0, height = 0;   // a resize to 0 x 0: back to the window as opened
    };
    const auto print = [](std::vector<std::string> lines, int perWait = 1000) {
        return Step{PRINT, std::move(lines), perWait};
    };
    const auto times = [](int count, const std::string& text) { return std::vector<std::string>(std::size_t(count), text); };
    const std::string wide(300, 'W'), edge(161, 'm'), shortLine = "x";
    const auto alternate = [](const std::string& first, const std::string& second) {
        std::vector<std::string> lines;
        for (int i = 0; i < 21; ++i) lines.push_back(i % 2 == 0 ? first : second);
        return lines;
    };
    const std::string red = "Red rectangle with bounding box (-5,-5) to (5,5), filled";
    const std::string redMoved = "Red rectangle with bounding box (-5,-5) to (6,5), filled";
    const std::string redWider = "Red rectangle with bounding box (-5,-5) to (16,5), filled";
    const std::string redTwice = "Red rectangle with bounding box (-6,-5) to (5,7), filled";
    const std::string edgeChanged = std::string(80, 'm') + "i" + std::string(80, 'm');
    struct Case { const char* name; std::vector<Step> steps; };
    const Case cases[] = {
        {"wide lines, then short ones in the same strips",
         {print(times(21, wide)), print(times(21, shortLine)), print(varied_lines(21))}},
        {"wide lines scrolled up under short ones, one a wait",
         {print(times(5, wide), 1), print(times(30, shortLine), 1), print(times(3, edge), 1), print(times(10, shortLine), 3)}},
        {"waits of every size",
         {print(varied_lines(40), 7), print(times(25, shortLine), 20), print({wide, wide, "a", "b", "c"}, 5),
          print(times(30, shortLine))}},
        {"the same lines again, and lines sharing their start",
         {print(times(21, red)), print(times(21, red)), print(times(21, redMoved)), print(times(21, red), 1),
          print(times(21, "Red")), print(times(21, red))}},
        {"lines that differ in places, with the rest at the same columns or shifted",
         {print(times(21, red)), print(times(21, redWider)), print(times(21, red)), print(times(21, redMoved), 1),
          print(times(21, redTwice)), print(times(21, redWider + "x")), print(times(21, red + "x"))}},
        {"lines reaching the last column that differ in the middle, under others reaching it",
         {print(alternate(edge, wide)), print(alternate(edgeChanged, wide))}},
        {"lines reaching the last column, again and again",
         {print(times(21, edge)), print(times(21, edge)), print(times(21, edge), 2), print(times(21, red))}},
        {"a line reaching the last column under one that now reaches it otherwise",
         {print(times(21, edge)), print([&] { auto lines = times(20, wide); lines.push_back(edge); return lines; }())}},
        {"an exposure between",
         {print(times(21, wide)), Step{EXPOSE}, print(times(21, shortLine)), Step{EXPOSE}, print(times(5, shortLine), 1)}},
        {"resizes between",
         {print(times(21, wide)), Step{RESIZE, {}, 0, 600, 100}, print(times(10, shortLine)),
          Step{RESIZE, {}, 0, 200, 35}, print({wide, shortLine, wide}, 1), Step{RESIZE}, print(times(30, shortLine)),
          print(varied_lines(12), 4)}},
    };
    host::Window* window = run_state().windows.textWindow;
    const host::Rect outer = host::windowRect(window);
    const auto resize = [&](int width, int height) {
        if (width > 0) host::resized(window, width, height);
        else host::resized(window, outer.right - outer.left, outer.bottom - outer.top);
    };
    const auto start = [&] {
        resize(0, 0);
        drainQueue();   // its paint, which the bands then cover
        paint_bands();
    };
    const auto erase = [&] {
        host::DrawContext* context = host::getDC(window);
        host::Rect client;
        host::getClientRect(window, client);
        host::selectObject(context, host::getStockObject(host::STOCK_NULL_PEN));
        host::selectObject(context, host::getStockObject(host::STOCK_WHITE_BRUSH));
        host::rectangle(context, client.left, client.top, client.right + 1, client.bottom + 1);
        host::releaseDC(window, context);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ring as the console's run will find it, without newlines.
        std::vector<std::string> ring = stored();
        for (std::string& line : ring)
            if (!line.empty() && line.back() == '\n') line.pop_back();

        start();
        for (const Step& step : c.steps) {
            if (step.kind == PRINT) {
                for (const std::string& line : step.lines) {
                    print_one_line(line);
                    ring.push_back(line);
                }
                if (ring.size() > std::size_t(CONSOLE_LINES)) ring.erase(ring.begin(), ring.end() - CONSOLE_LINES);
                continue;
            }
            if (step.kind == RESIZE) {
                resize(step.width, step.height);
                host::PaintInfo paint;   // taken here, so that the console does not repaint
                host::beginPaint(window, paint);
                host::endPaint(window, paint);
            }
            erase();
            for (const std::string& line : ring) print_one_line(line);
        }
        const std::vector<std::uint32_t> expected = window_pixels();

        start();
        for (const Step& step : c.steps) {
            if (step.kind == PRINT) {
                for (std::size_t i = 0; i < step.lines.size(); ++i) {
                    console_printf("%s\n", step.lines[i].c_str());
                    if ((i + 1) % std::size_t(step.perWait) == 0) console_show_pending();
                }
                console_show_pending();
                continue;
            }
            if (step.kind == RESIZE) resize(step.width, step.height);
            else host::exposed(window);
            drainQueue();
        }
        EXPECT_EQ(differences(window_pixels(), expected), "none");
    }
}

// A repaint while lines still wait shows them first, then replays the ring.
TEST_F(ConsoleTest, ARepaintAfterWaitingLinesMatchesOneLineAtATime) {
    const std::vector<std::string> lines = varied_lines(30);
    paint_bands();
    for (const std::string& line : lines) print_one_line(line);
    for (std::size_t i = lines.size() - CONSOLE_LINES; i < lines.size(); ++i) print_one_line(lines[i]);
    const std::vector<std::uint32_t> expected = window_pixels();

    paint_bands();
    for (const std::string& line : lines) console_printf("%s", line.c_str());
    host::sendMessage(run_state().windows.textWindow, host::MSG_PAINT, 0, 0);
    EXPECT_EQ(differences(window_pixels(), expected), "none");
}

// The event wait brings the window up to date before it takes a message.
TEST_F(ConsoleTest, TheWaitShowsWaitingLines) {
    drainQueue();
    paint_bands();
    print_one_line("one");
    print_one_line("two");
    const std::vector<std::uint32_t> expected = window_pixels();
    paint_bands();
    console_printf("one\n");
    console_printf("two\n");
    host::postMessage(run_state().windows.graphicsWindow, host::MSG_USER, 0, 0);
    pump_once();
    EXPECT_EQ(differences(window_pixels(), expected), "none");
}

TEST_F(ConsoleTest, ALongMessageIsCutTo1023Characters) {
    std::string longText(2000, 'x');
    EXPECT_EQ(console_printf("%s", longText.c_str()), 2000);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0], std::string(CONSOLE_BUFFER - 1, 'x'));
}

// A line built from pieces is stored and mirrored exactly as console_printf
// stores and mirrors the same text, cut at the same place when too long.
TEST_F(ConsoleTest, AConsoleLinePrintsAsConsolePrintfDoes) {
    const std::string nearlyFull(CONSOLE_BUFFER - 4, 'x');
    struct Case {
        const char* what;
        std::function<void(ConsoleLine&)> build;
        std::function<void()> printf;
    };
    const std::vector<Case> cases = {
        {"numbers as %d writes them",
         [](ConsoleLine& line) {
             line << INT_MIN << " " << INT_MAX << " " << 0 << " " << -1 << " " << -907 << "\n";
         },
         [] { console_printf("%d %d %d %d %d\n", INT_MIN, INT_MAX, 0, -1, -907); }},
        {"no newline", [](ConsoleLine& line) { line << "a" << 5 << "b"; }, [] { console_printf("a%db", 5); }},
        {"nothing at all", [](ConsoleLine&) {}, [] { console_printf("%s", ""); }},
        {"a newline alone", [](ConsoleLine& line) { line << "\n"; }, [] { console_printf("\n"); }},
        {"a number cut off at the buffer",
         [&](ConsoleLine& line) { line << nearlyFull.c_str() << INT_MIN << "\n"; },
         [&] { console_printf("%s%d\n", nearlyFull.c_str(), INT_MIN); }},
        {"a text cut off at the buffer",
         [&](ConsoleLine& line) { line << 7 << nearlyFull.c_str() << "yz\n"; },
         [&] { console_printf("%d%syz\n", 7, nearlyFull.c_str()); }},
    };
    for (const Case& c : cases) {
        c.printf();
        ConsoleLine line;
        c.build(line);
        line.print();
        const std::vector<std::string> lines = stored(), mirror = mirrored();
        ASSERT_GE(lines.size(), 2u) << c.what;
        ASSERT_GE(mirror.size(), 2u) << c.what;
        EXPECT_EQ(lines[lines.size() - 1], lines[lines.size() - 2]) << c.what;
        EXPECT_EQ(mirror[mirror.size() - 1], mirror[mirror.size() - 2]) << c.what;
    }
}

TEST_F(ConsoleTest, LinesAreStillStoredAfterTheTextWindowIsClosed) {
    host::destroyWindow(run_state().windows.textWindow);
    console_printf("unseen\n");
    EXPECT_EQ(stored(), std::vector<std::string>{"unseen\n"});
}

TEST_F(ConsoleTest, KeysGoOnToTheGraphicsWindow) {
    drainQueue();
    for (std::uint32_t type : {host::MSG_KEYDOWN, host::MSG_KEYUP}) {
        EXPECT_EQ(host::sendMessage(run_state().windows.textWindow, type, 'R', 7), 0);
        host::Message message;
        ASSERT_TRUE(host::peekMessage(message));
        EXPECT_EQ(message.window, run_state().windows.graphicsWindow);
        EXPECT_EQ(message.type, type);
        EXPECT_EQ(message.wParam, std::uintptr_t{'R'});
        EXPECT_EQ(message.lParam, 7);
    }
}

// ---- the mirror's own file ----

class ConsoleMirrorTest : public ::testing::Test {
protected:
    kanvo_test::TemporaryDirectory directory_;
};

// A name that is not a regular file is refused at once: a FIFO with no
// reader would otherwise block the program before it starts.
TEST_F(ConsoleMirrorTest, OnlyRegularFilesAreOpened) {
#ifdef __EMSCRIPTEN__   // node makes no FIFOs: mkfifo makes a regular file there
    const char* const paths[] = {"folder", "device"};
#elif defined(_WIN32)   // pipes under \\.\pipe\, and a device's reserved name in every folder
    const char* const paths[] = {"folder", R"(\\.\pipe\kanvo-console)", "NUL", "folder/com1.txt"};
#else
    const char* const paths[] = {"fifo", "folder", "device"};
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
#endif
    std::filesystem::create_directory("folder");
#ifndef _WIN32
    std::filesystem::create_symlink("/dev/full", "device");
#endif
    for (const char* path : paths) {
        std::string error;
        EXPECT_EQ(host::ConsoleMirror::open(path, error), nullptr) << path;
        EXPECT_EQ(error, std::string("cannot write console file ") + path + ": not a regular file");
    }
}

TEST_F(ConsoleMirrorTest, AFailedWriteIsReportedOnceAndEndsTheMirror) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    std::string error;
    auto mirror = host::ConsoleMirror::open("console.txt", error);
    ASSERT_NE(mirror, nullptr) << error;
    mirror->writeLine("kept");
    // stderr into a pipe: a file would fall under the size limit too.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    {
        test_support::FileSizeLimit limit(8);
        mirror->writeLine("refused by the limit");
        mirror->writeLine("not tried");
    }
    mirror->writeLine("not tried either");
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    char report[256] = {};
    const ssize_t got = read(ends[0], report, sizeof report - 1);
    close(ends[0]);
    EXPECT_EQ(std::string(report, got > 0 ? static_cast<std::size_t>(got) : 0),
              "kanvo: cannot write console file console.txt: File too large; later lines are not mirrored\n");
    std::ifstream in("console.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "kept");
    EXPECT_LE(std::filesystem::file_size("console.txt"), 8u);
}

using ConsoleMirrorDeathTest = ConsoleMirrorTest;

// KANVO_CONSOLE=- with stderr into a pipe whose reader has gone: the run goes on.
TEST_F(ConsoleMirrorDeathTest, AClosedPipeDoesNotEndTheProgram) {
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0) std::exit(3);
            close(ends[0]);
            dup2(ends[1], STDERR_FILENO);
            std::string error;
            auto mirror = host::ConsoleMirror::open("-", error);
            for (int i = 0; i < 3; ++i) mirror->writeLine("nobody reads this");
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace kanvo
