// console.cpp: the log console. Every package message goes through
// console_printf, which keeps the last CONSOLE_LINES messages in a ring and
// prints each one at the bottom of the text window after scrolling the window
// up by one line; a repaint replays the ring, oldest first. Each message goes
// to the console mirror once, as it is printed, whether or not the text
// window is open; repaints never reach the mirror.
//
// Ring invariants: empty exactly when oldest is -1; full (CONSOLE_LINES lines)
// exactly when oldest equals next; otherwise the lines are the slots from
// oldest up to, not including, next, wrapping after the last slot. Each
// stored line is the formatted text with its NUL in a block of exactly
// length + 1 bytes that the console owns; a slot in the ring is never empty.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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
    console_print_line(buffer);   // takes off the trailing newline, as the mirror wants it
    host::mirrorLine(run_state().windows.textWindow, buffer, static_cast<int>(std::strlen(buffer)));
    return formatted;
}

void console_print_line(char* text) {
    WindowState& windows = run_state().windows;
    // Only one trailing newline goes; any other control character is printed.
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') text[--length] = '\0';

    // A closed or never opened text window shows nothing.
    if (!host::isWindow(windows.textWindow)) return;
    host::DrawContext* context = host::getDC(windows.textWindow);
    if (context == nullptr) return;
    host::DrawObject* oldFont = host::selectObject(context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
    host::TextMetrics metrics;
    host::getTextMetrics(context, metrics);
    int lineHeight = metrics.height + metrics.externalLeading;

    host::scrollDC(context, 0, -lineHeight, nullptr, nullptr);

    // Clear the strip that the scroll uncovered.
    host::Rect client;
    host::getClientRect(windows.textWindow, client);
    host::DrawObject* brush = host::createSolidBrush(host::getBkColor(context));
    host::DrawObject* oldPen = host::selectObject(context, host::getStockObject(host::STOCK_NULL_PEN));
    host::DrawObject* oldBrush = host::selectObject(context, brush);
    host::rectangle(context, client.left, client.bottom - lineHeight, client.right, client.bottom + 1);
    host::selectObject(context, oldPen);
    host::selectObject(context, oldBrush);
    host::deleteObject(brush);

    int count = length < INT_MAX ? static_cast<int>(length) : INT_MAX;
    host::textOut(context, client.left + 5, client.bottom - lineHeight, text, count);
    host::selectObject(context, oldFont);
    host::releaseDC(windows.textWindow, context);
}

std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case host::MSG_PAINT: {
        host::PaintInfo paint;
        host::beginPaint(window, paint);
        if (run_state().console.oldest != -1) {
            int slot = run_state().console.oldest;
            do {
                host::MemoryBlock* block = run_state().console.lines[slot];
                if (char* text = static_cast<char*>(host::lockBlock(block))) {
                    console_print_line(text);
                    host::unlockBlock(block);
                }
                slot = next_slot(slot);
            } while (slot != run_state().console.next);
        }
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
