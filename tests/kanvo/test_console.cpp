// test_console.cpp: the log console's ring of lines, its printing and repaint
// (read back through the console mirror), and the text window's key forwarding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/backend.h"
#include "tests/kanvo/fixture.h"

namespace {

class ConsoleTest : public kanvo_test::PackageTest {
protected:
    host::headless::Options options() override {
        host::headless::Options o;
        o.consolePath = (directory_.path() / "console.txt").string();
        return o;
    }

    // Every line the text window has printed so far.
    std::vector<std::string> mirrored() {
        std::ifstream in(directory_.path() / "console.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // What the ring holds, oldest first.
    static std::vector<std::string> stored() {
        std::vector<std::string> lines;
        if (logConsole.oldest == -1) return lines;
        int slot = logConsole.oldest;
        do {
            host::MemoryBlock* block = logConsole.lines[slot];
            lines.emplace_back(static_cast<const char*>(host::lockBlock(block)));
            host::unlockBlock(block);
            slot = (slot + 1) % CONSOLE_LINES;
        } while (slot != logConsole.next);
        return lines;
    }

    static std::vector<std::size_t> block_sizes() {
        std::vector<std::size_t> sizes;
        for (int i = 0; i < CONSOLE_LINES; ++i) sizes.push_back(host::blockSize(logConsole.lines[i]));
        return sizes;
    }

    std::vector<std::string> repaint() {
        std::size_t before = mirrored().size();
        host::sendMessage(textWindow, host::MSG_PAINT, 0, 0);
        std::vector<std::string> all = mirrored();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    }
};

std::vector<std::string> numbered(int first, int last, const char* suffix) {
    std::vector<std::string> lines;
    for (int i = first; i <= last; ++i) lines.push_back("message " + std::to_string(i) + suffix);
    return lines;
}

TEST_F(ConsoleTest, AnEmptyRingRepaintsNothing) {
    EXPECT_EQ(logConsole.oldest, -1);
    EXPECT_TRUE(repaint().empty());
}

TEST_F(ConsoleTest, RepaintPrintsTheStoredLinesOldestFirst) {
    for (int i = 1; i <= 3; ++i) console_printf("message %d\n", i);
    EXPECT_EQ(mirrored(), numbered(1, 3, ""));
    EXPECT_EQ(stored(), numbered(1, 3, "\n"));   // stored copies keep their newline
    EXPECT_EQ(repaint(), numbered(1, 3, ""));
}

TEST_F(ConsoleTest, TheRingKeepsTheLast25Messages) {
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(console_printf("message %d\n", i), i < 10 ? 10 : 11);
    EXPECT_EQ(logConsole.oldest, 5);
    EXPECT_EQ(logConsole.next, 5);
    std::vector<std::string> lines = stored();
    EXPECT_EQ(lines, numbered(6, 30, "\n"));
    // Each block is exactly one byte longer than its line.
    std::vector<std::size_t> sizes = block_sizes();
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(sizes[(5 + i) % CONSOLE_LINES], lines[i].size() + 1) << lines[i];

    EXPECT_EQ(repaint(), numbered(6, 30, ""));
    // The repaint took the newlines from the stored copies, in place; the next
    // repaint prints the same.
    EXPECT_EQ(stored(), numbered(6, 30, ""));
    EXPECT_EQ(block_sizes(), sizes);
    EXPECT_EQ(repaint(), numbered(6, 30, ""));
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
    host::DrawContext* context = host::getDC(textWindow);
    host::selectObject(context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
    host::TextMetrics metrics;
    host::getTextMetrics(context, metrics);
    host::releaseDC(textWindow, context);
    const int h = metrics.height + metrics.externalLeading;
    ASSERT_GT(h, 0);

    auto pixels = [&] {
        host::PixelView view = host::windowPixels(textWindow);
        return std::vector<std::uint32_t>(view.pixels, view.pixels + view.width * view.height);
    };
    const host::PixelView view = host::windowPixels(textWindow);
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

TEST_F(ConsoleTest, ALongMessageIsCutTo1023Characters) {
    std::string longText(2000, 'x');
    EXPECT_EQ(console_printf("%s", longText.c_str()), 2000);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0], std::string(CONSOLE_BUFFER - 1, 'x'));
}

TEST_F(ConsoleTest, LinesAreStillStoredAfterTheTextWindowIsClosed) {
    host::destroyWindow(textWindow);
    std::size_t printed = mirrored().size();
    console_printf("unseen\n");
    EXPECT_EQ(mirrored().size(), printed);
    EXPECT_EQ(stored(), std::vector<std::string>{"unseen\n"});
}

TEST_F(ConsoleTest, KeysGoOnToTheGraphicsWindow) {
    drainQueue();
    for (std::uint32_t type : {host::MSG_KEYDOWN, host::MSG_KEYUP}) {
        EXPECT_EQ(host::sendMessage(textWindow, type, 'R', 7), 0);
        host::Message message;
        ASSERT_TRUE(host::peekMessage(message));
        EXPECT_EQ(message.window, graphicsWindow);
        EXPECT_EQ(message.type, type);
        EXPECT_EQ(message.wParam, std::uintptr_t{'R'});
        EXPECT_EQ(message.lParam, 7);
    }
}

}  // namespace
