// console.cpp: the log console. Every package message goes through
// console_printf, which keeps the last CONSOLE_LINES messages in a ring and
// shows each one at the bottom of the text window after scrolling the window
// up by one line; a repaint replays the ring, oldest first. Each message goes
// to the console mirror once, as it is printed, whether or not the text
// window is open; repaints never reach the mirror.
//
// Ring invariants: empty exactly when oldest is -1; full (CONSOLE_LINES lines)
// exactly when oldest equals next; otherwise the lines are the slots from
// oldest up to, not including, next, wrapping after the last slot. Each
// stored line is the formatted text with its NUL in a block of exactly
// length + 1 bytes that the console owns; a slot in the ring is never empty.
//
// Lines reach the window in batches. A printed line waits in unshown until
// console_show_pending runs (the event wait calls it before it takes a
// message, so before the back-end shows the window or anything erases it; a
// repaint calls it first) or until a batch is full. A batch of g lines leaves
// exactly the pixels that g single prints leave (scroll up by the line height
// h, clear the strip left at the bottom, print the text in it) but moves the
// window's rows once, not g times:
//  - after g scrolls old row y + g*h stands at row y: one scroll by g*h;
//  - a scroll leaves the strip it uncovers as it was, and the clear does not
//    reach the last column, so each line's strip, at its final place, first
//    gets that column of the strip above it: what stood at the bottom before
//    that line's scroll;
//  - a line drawn at its final place instead of at the bottom and scrolled
//    up leaves the same rows: what it draws above its strip is scrolled out
//    or clipped either way, and what it draws below its strip falls in the
//    strips of later lines, which are cleared or copied over before they are
//    printed.
// A batch holds at most H/h - 1 lines for a window H high, so the strip the
// first line copies is still inside the window; where two lines do not fit,
// each line is printed on its own.
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kanvo/console.h"

#include "kanvo/run_state.h"
#include "kanvo/windows/graphics_window.h"

namespace kanvo {

namespace {

int next_slot(int slot) { return slot + 1 < CONSOLE_LINES ? slot + 1 : 0; }

// Copies text (length characters and its NUL) into a block of its own.
host::MemoryBlock* copy_line(const char* text, std::size_t length) {
    host::MemoryBlock* block = host::allocBlock(length + 1);
    if (block == nullptr) return nullptr;
    void* target = host::lockBlock(block);
    if (target == nullptr) {
        host::freeBlock(block);
        return nullptr;
    }
    std::memcpy(target, text, length + 1);
    host::unlockBlock(block);
    return block;
}

// Stores a line in slot next, releasing the oldest line when the ring is full.
// When no block can be had the ring is left as it was: the line is not kept.
void store_line(const char* text, std::size_t length) {
    ConsoleState& console = run_state().console;
    host::MemoryBlock* block = copy_line(text, length);
    if (block == nullptr) return;
    if (console.oldest == console.next) {
        host::freeBlock(console.lines[console.oldest]);
        console.oldest = next_slot(console.oldest);
    }
    console.lines[console.next] = block;
    if (console.oldest == -1) console.oldest = console.next;
    console.next = next_slot(console.next);
}

// Takes one trailing newline off text, in place; any other control
// character is printed. Returns the length left.
std::size_t drop_newline(char* text) {
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') text[--length] = '\0';
    return length;
}

// Prints lines as that many single prints would, oldest first, in batches
// (see the file comment). A closed or never opened text window shows nothing.
void print_lines(const std::vector<std::string>& lines) {
    host::Window* window = run_state().windows.textWindow;
    if (lines.empty() || !host::isWindow(window)) return;
    host::DrawContext* context = host::getDC(window);
    if (context == nullptr) return;
    host::DrawObject* oldFont = host::selectObject(context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
    host::TextMetrics metrics;
    host::getTextMetrics(context, metrics);
    const int lineHeight = metrics.height + metrics.externalLeading;
    host::Rect client;
    host::getClientRect(window, client);
    // Without an outline a rectangle leaves out its last column (and row):
    // the strip's clear reaches every column before kept.
    const int kept = std::max(client.left, client.right - 1);
    host::DrawObject* brush = host::createSolidBrush(host::getBkColor(context));
    host::DrawObject* oldPen = host::selectObject(context, host::getStockObject(host::STOCK_NULL_PEN));
    host::DrawObject* oldBrush = host::selectObject(context, brush);

    const int room = lineHeight > 0 ? (client.bottom - client.top) / lineHeight - 1 : 0;
    const std::size_t perBatch = room > 1 ? static_cast<std::size_t>(room) : 1;
    run_state().console.batchLines = static_cast<int>(perBatch);
    for (std::size_t first = 0; first < lines.size(); first += perBatch) {
        // g lines scroll by g * lineHeight, at most the window's height.
        const int g = static_cast<int>(std::min(perBatch, lines.size() - first));
        host::scrollDC(context, 0, -g * lineHeight, nullptr, nullptr);
        for (int i = 0; i < g; ++i) {
            const int bottom = client.bottom - (g - 1 - i) * lineHeight;
            const int top = bottom - lineHeight;
            if (g > 1)
                host::bitBlt(context, kept, top, client.right - kept, lineHeight, context, kept, top - lineHeight,
                             host::ROP_SRCCOPY);
            host::rectangle(context, client.left, top, client.right, bottom + 1);
            const std::string& text = lines[first + static_cast<std::size_t>(i)];
            const int count = text.size() < INT_MAX ? static_cast<int>(text.size()) : INT_MAX;
            host::textOut(context, client.left + 5, top, text.data(), count);
        }
    }
    host::selectObject(context, oldPen);
    host::selectObject(context, oldBrush);
    host::deleteObject(brush);
    host::selectObject(context, oldFont);
    host::releaseDC(window, context);
}

// Queues a line (its newline already off) for the text window.
void queue_line(const char* text) {
    ConsoleState& console = run_state().console;
    if (!host::isWindow(run_state().windows.textWindow)) return;
    console.unshown.emplace_back(text);
    if (console.unshown.size() >= static_cast<std::size_t>(console.batchLines)) console_show_pending();
}

}  // namespace

int console_printf(const char* format, ...) {
    char buffer[CONSOLE_BUFFER];
    std::va_list arguments;
    va_start(arguments, format);
    int formatted = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (formatted < 0) {
        buffer[0] = '\0';
        formatted = 0;
    }
    // A longer message is cut to what the buffer holds.
    std::size_t length = std::strlen(buffer);
    store_line(buffer, length);
    length = drop_newline(buffer);   // the stored copy keeps it; the window and the mirror do not
    queue_line(buffer);
    host::mirrorLine(run_state().windows.textWindow, buffer, static_cast<int>(length));
    return formatted;
}

void console_print_line(char* text) {
    drop_newline(text);
    console_show_pending();
    print_lines({text});
}

void console_show_pending() {
    ConsoleState& console = run_state().console;
    if (console.unshown.empty()) return;
    const std::vector<std::string> lines = std::move(console.unshown);
    console.unshown.clear();
    print_lines(lines);
}

std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case host::MSG_PAINT: {
        host::PaintInfo paint;
        host::beginPaint(window, paint);
        console_show_pending();   // what was printed before the paint comes first
        ConsoleState& console = run_state().console;
        std::vector<std::string> replay;
        if (console.oldest != -1) {
            int slot = console.oldest;
            do {
                host::MemoryBlock* block = console.lines[slot];
                if (char* text = static_cast<char*>(host::lockBlock(block))) {
                    drop_newline(text);
                    replay.emplace_back(text);
                    host::unlockBlock(block);
                }
                slot = next_slot(slot);
            } while (slot != console.next);
        }
        print_lines(replay);
        host::endPaint(window, paint);
        return 0;
    }
    case host::MSG_KEYDOWN:
    case host::MSG_KEYUP:
        host::postMessage(run_state().windows.graphicsWindow, message, wParam, lParam);
        return 0;
    default:
        return host::defWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace kanvo
