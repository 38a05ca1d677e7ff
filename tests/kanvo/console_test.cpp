// console_test.cpp: the log console's ring of lines, its printing and repaint,
// the console mirror that logs every printed line once, and the text window's
// key forwarding.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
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

    static std::vector<std::uint32_t> pixels() {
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

TEST_F(ConsoleTest, ALongMessageIsCutTo1023Characters) {
    std::string longText(2000, 'x');
    EXPECT_EQ(console_printf("%s", longText.c_str()), 2000);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0], std::string(CONSOLE_BUFFER - 1, 'x'));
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
#elif defined(_WIN32)   // no FIFOs, and no devices in a folder
    const char* const paths[] = {"folder"};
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
