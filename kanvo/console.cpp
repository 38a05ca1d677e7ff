// console.cpp: the log console. Every package message goes through
// console_printf or a ConsoleLine; the console keeps the last CONSOLE_LINES
// messages in a ring and shows each one at the bottom of the text window after
// scrolling the window up by one line; a repaint replays the ring, oldest
// first. Each message goes to the console mirror once, as it is printed,
// whether or not the text window is open; repaints never reach the mirror.
//
// Ring invariants: empty exactly when oldest is -1; full (CONSOLE_LINES lines)
// exactly when oldest equals next; otherwise the lines are the slots from
// oldest up to, not including, next, wrapping after the last slot. Each
// stored line is the formatted text with its NUL in a block of exactly
// length + 1 bytes that the console owns; a slot in the ring is never empty.
//
// Lines reach the window in batches. A printed line waits until
// console_show_pending runs (the event wait calls it before it takes a
// message, so before the back-end shows the window or anything erases it; a
// repaint calls it first); until then nothing but the console draws in the
// text window or changes its size. A batch leaves exactly the pixels that one
// plain print per line leaves (scroll up by the line height h, clear the
// strip left at the bottom, print the text in it), in a window H high that
// shows S = ceil(H / h) strips:
//  - The last column carries. A scroll leaves the strip it uncovers as it
//    was and the clear does not reach that column, so each line's strip
//    starts with the last column of the bottom strip as the line before left
//    it. What a line adds to that column is its drawing clipped to its own
//    strip: what it draws above falls in the strip above, which the carry has
//    already left, and what it draws below is cut off by the bottom edge.
//  - After n >= S prints, every row of the window lies in the strips of the
//    last S lines. An earlier line leaves nothing but what it added to the
//    carry: its strip and what it drew above scrolled out, what it drew below
//    was cut off. Such a line is drawn only into the carry, a bitmap one pixel
//    wide and one line high that stands for the bottom strip's last column,
//    at the same offsets, and not even there when it cannot reach that
//    column (stays_left_of). Where the strip reaches above the window (H < h),
//    the carry has rows the window lacks; each pixel depends only on its own
//    earlier value, so the rows the window has come out the same.
//  - After n < S prints, the rows above the n strips hold the old picture
//    moved up by n * h: one scroll.
//  - A line drawn at its final place instead of at the bottom and scrolled
//    up leaves the same rows: what it draws above its strip falls, in the
//    same order, on the same earlier strips or outside the window, and what
//    it draws below falls in the strips of later lines, which are cleared and
//    given their last column before they are printed, or below the window.
//  - A shown line's strip gets its last column from the strip above it where
//    that strip lies wholly inside the window (the line before it, or the
//    old bottom strip moved up), otherwise from the carry. Lines are drawn
//    into the carry as long as their strips start above the window, and the
//    carry starts as the old bottom strip's last column. When none of the
//    lines that take the column from above draws in it, they all end with
//    the column of the strip above the first of them, so it is copied down
//    once all are printed, in doubling copies.
// So a batch draws at most S lines in the window, however many were printed.
//
// Strip memory: while run_state().console.strips describes the window, for
// each strip k (0 the bottom one) and its memo m, every pixel of the strip's
// rows inside the window from column m.end up to, not including, the last
// column has the background colour, the one the clears give; and when
// m.exact, the strip's pixels left of the last column are exactly what
// clearing it and printing m.text leaves, a text that draws only inside its
// cells, which lie inside the strip. The last column is never part of it
// and keeps its carry as before. So a strip's clear stops at m.end: the
// pixels it leaves out already hold what it would write. In an exact strip
// a text that also stays inside its cells is printed from the first
// character that differs from m.text: each cell is the background blended
// with its own glyph only, so the cells before hold what printing them again
// would write, provided they end left of the last column (which the carry
// rewrites); past the text's cells only the old text's cells need clearing.
// When all of the new text's cells also end left of the last column, a
// character that is m.text's at the same index and column is not printed
// again either: its cell is already there. Either way the window gets the
// pixels of the whole clear and print.
// Every console drawing keeps the memory true: a print leaves its strip
// background beyond the right edge of what its text can reach
// (host::getTextBox), and widens the end of every other strip that box
// reaches into, which is then no longer exact; a scroll by n strips moves
// memo k to k + n and leaves the memos of the n strips it uncovers as they
// were, as it leaves their pixels. Nothing but the console draws in the text
// window, the host erases it only as it makes its paint message, and the host
// refills it when its size changes; so the memory is forgotten at each paint,
// at console_window_overdrawn, and whenever the window, its client area, the
// line height or the background differ from what it was made for. Forgotten,
// every memo ends at the last column and is not exact: each strip is cleared
// whole.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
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

// Stores a line in slot next, releasing the oldest line when the ring is full
// (its block, resized to the line's, takes the new line). When no block can
// be had the ring is left as it was: the line is not kept.
void store_line(const char* text, std::size_t length) {
    ConsoleState& console = run_state().console;
    if (console.oldest == console.next && host::reallocBlock(console.lines[console.oldest], length + 1)) {
        if (void* target = host::lockBlock(console.lines[console.oldest])) {
            std::memcpy(target, text, length + 1);
            host::unlockBlock(console.lines[console.oldest]);
            console.oldest = next_slot(console.oldest);
            console.next = console.oldest;
            return;
        }
    }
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

// Takes one trailing newline off text, length characters long, in place; any
// other control character is printed. Returns the length left.
std::size_t drop_newline(char* text, std::size_t length) {
    if (length > 0 && text[length - 1] == '\n') text[--length] = '\0';
    return length;
}

std::size_t drop_newline(char* text) { return drop_newline(text, std::strlen(text)); }

int length_of(const std::string& text) {
    return text.size() < INT_MAX ? static_cast<int>(text.size()) : INT_MAX;
}

// The console font's widths, measured on context (which has that font) the
// first time they are asked for: each character's advance, its reach, the
// right edge of its text box drawn at 0 (cell or glyph, whichever goes
// further), and whether that box is its cell. Not usable when a width cannot
// be measured. The console draws only in the stock fixed font, which stays
// the same for the whole run.
const ConsoleFont& console_font(host::DrawContext* context) {
    ConsoleFont& font = run_state().console.font;
    if (font.measured) return font;
    font.measured = true;
    host::TextMetrics metrics;
    if (!host::getTextMetrics(context, metrics)) return font;
    font.cellsOnly = true;
    for (int code = 0; code < 256; ++code) {
        const char text = static_cast<char>(code);
        host::Rect box;
        host::Size extent{};
        if (!host::getTextBox(context, 0, 0, &text, 1, box) || !host::getTextExtent(context, &text, 1, extent)) {
            font.cellsOnly = false;
            return font;
        }
        font.reach = std::max(font.reach, box.right);
        font.advances[static_cast<std::size_t>(code)] = extent.cx;
        font.cellsOnly = font.cellsOnly && box.left == 0 && box.top == 0 && box.right == extent.cx &&
                         box.bottom == metrics.height;
    }
    font.usable = true;
    return font;
}

// The width of text in the console font: the sum of its advances.
long long text_width(const ConsoleFont& font, const char* text, std::size_t count) {
    long long width = 0;
    for (std::size_t i = 0; i < count; ++i) width += font.advances[static_cast<unsigned char>(text[i])];
    return width;
}

// Whether text, drawn at x in the console's font on context, draws only
// left of column limit. Pens only move right, each by no more than its
// character's reach, and each character draws no further right than its reach
// from its pen: so the text draws left of x plus its length times the widest
// reach.
bool stays_left_of(host::DrawContext* context, long long x, const std::string& text, long long limit) {
    const ConsoleFont& font = console_font(context);
    return font.usable && x + static_cast<long long>(text.size()) * font.reach <= limit;
}

// The text window's drawing context with the console's font, a brush of the
// background colour and no pen, and where its strips of lines lie.
class TextWindowPainter {
public:
    explicit TextWindowPainter(host::Window* window) : window_(window), context_(host::getDC(window)) {
        if (context_ == nullptr) return;
        oldFont_ = host::selectObject(context_, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
        host::TextMetrics metrics;
        host::getTextMetrics(context_, metrics);
        lineHeight_ = metrics.height + metrics.externalLeading;
        cellHeight_ = metrics.height;
        host::getClientRect(window, client_);
        // Without an outline a rectangle leaves out its last column (and
        // row): a strip's clear reaches every column before kept.
        kept_ = std::max(client_.left, client_.right - 1);
        const long long height = static_cast<long long>(client_.bottom) - client_.top;
        if (lineHeight_ > 0 && height > 0) strips_ = static_cast<int>((height + lineHeight_ - 1) / lineHeight_);
        brush_ = host::createSolidBrush(host::getBkColor(context_));
        oldPen_ = host::selectObject(context_, host::getStockObject(host::STOCK_NULL_PEN));
        oldBrush_ = host::selectObject(context_, brush_);
        bindStrips();
    }
    ~TextWindowPainter() {
        if (context_ == nullptr) return;
        host::selectObject(context_, oldPen_);
        host::selectObject(context_, oldBrush_);
        host::deleteObject(brush_);
        host::selectObject(context_, oldFont_);
        host::releaseDC(window_, context_);
    }
    TextWindowPainter(const TextWindowPainter&) = delete;
    TextWindowPainter& operator=(const TextWindowPainter&) = delete;

    bool open() const { return context_ != nullptr; }
    host::DrawContext* context() const { return context_; }
    // Strips that reach into the window: ceil(height / line height), 0 when
    // lines have no height or the window no rows.
    int strips() const { return strips_; }
    int lineHeight() const { return lineHeight_; }
    const host::Rect& client() const { return client_; }
    int kept() const { return kept_; }
    int textX() const { return client_.left + 5; }

    // Scrolls the window up by lines strips (fewer than it shows), and the
    // strip memory with it.
    void scrollUp(int lines) {
        host::scrollDC(context_, 0, static_cast<int>(-static_cast<long long>(lines) * lineHeight_), nullptr, nullptr);
        if (memos_ == nullptr) return;
        std::vector<StripMemo>& memos = *memos_;
        for (std::size_t k = memos.size(); k-- > static_cast<std::size_t>(lines);)
            memos[k] = memos[k - static_cast<std::size_t>(lines)];
    }
    // The strip whose top row is top: cleared but for its last column, then
    // the text printed in it. The text's opaque cells, in the background
    // colour the clear would give, cover their pixels before any glyph is
    // blended, so the clear leaves them out, and so it does the columns the
    // strip memory knows to hold what it would write.
    void print(int top, const std::string& text) {
        StripMemo* memo = memoAt(top);
        // An exact strip already holds this text, all left of the last column.
        if (memo != nullptr && memo->exact && memo->end < kept_ && memo->text == text) return;
        const int count = length_of(text);
        const ConsoleFont& font = console_font(context_);
        host::Size extent{};
        if (font.usable) extent.cx = static_cast<int>(std::min<long long>(text_width(font, text.data(), text.size()), INT_MAX));
        else if (!host::getTextExtent(context_, text.data(), count, extent)) extent = host::Size{};
        const long long cellsRight = static_cast<long long>(textX()) + extent.cx;
        const int cellsEnd = static_cast<int>(std::min<long long>(cellsRight, kept_));
        const int cellsBottom = top + std::min(cellHeight_, lineHeight_);
        host::Rect box;
        bool boxed = true;
        // Where every character keeps to its cell, the text's box is its cells.
        if (font.usable && font.cellsOnly && cellsRight <= INT_MAX)
            box = count == 0 ? host::Rect{} : host::Rect{textX(), top, static_cast<int>(cellsRight), top + cellHeight_};
        else
            boxed = host::getTextBox(context_, textX(), top, text.data(), count, box);
        const bool inCells = boxed && cellHeight_ <= lineHeight_ &&
                             (host::isEmpty(box) || (box.left == textX() && box.top == top && box.right == cellsRight &&
                                                     box.bottom == top + cellHeight_));
        if (memo == nullptr || !memo->exact || !inCells ||
            !printChanged(top, text, count, *memo, cellsRight <= kept_, cellsEnd, cellsBottom)) {
            const int reach = memo != nullptr ? memo->end : kept_;
            clear(client_.left, top, std::min(textX(), kept_), cellsBottom);
            clear(std::max(cellsEnd, textX()), top, reach, cellsBottom);
            clear(client_.left, cellsBottom, reach, top + lineHeight_);
            host::textOut(context_, textX(), top, text.data(), count);
        }
        if (memo == nullptr) return;
        if (!boxed) box = host::Rect{client_.left, top, kept_, top + lineHeight_};   // whatever it drew, in its strip
        noteText(top, text, box, inCells);
    }
    // The last column of the strip above the one at top, copied into it.
    void carryDown(int top) {
        host::bitBlt(context_, kept_, top, client_.right - kept_, lineHeight_, context_, kept_, top - lineHeight_,
                     host::ROP_SRCCOPY);
    }
    // The last column of the strip at top copied into each of the count
    // strips below it, as carryDown one strip after another would, when
    // nothing is drawn in that column meanwhile: in doubling copies.
    void carryDownInto(int top, int count) {
        for (long long filled = 1; filled <= count;) {
            const long long copied = std::min<long long>(filled, count + 1 - filled);
            host::bitBlt(context_, kept_, static_cast<int>(top + filled * lineHeight_), client_.right - kept_,
                         static_cast<int>(copied * lineHeight_), context_, kept_, top, host::ROP_SRCCOPY);
            filled += copied;
        }
    }
    // Whether text printed in a strip draws nothing in the last column.
    bool staysLeftOfKept(const std::string& text) const { return stays_left_of(context_, textX(), text, kept_); }
    // Columns left up to right and rows top up to bottom, in the background
    // colour (an outline-less rectangle leaves out its last column and row).
    void clear(int left, int top, int right, int bottom) {
        if (left < right && top < bottom) host::rectangle(context_, left, top, right + 1, bottom + 1);
    }
    // One line the plain way: scroll, clear the bottom strip, print. Only
    // for a window that shows no strips, so without strip memory.
    void printAlone(const std::string& text) {
        host::scrollDC(context_, 0, -lineHeight_, nullptr, nullptr);
        print(client_.bottom - lineHeight_, text);
    }

private:
    // Takes the strip memory if it describes this window as it is, else
    // starts it afresh with every strip to be cleared whole; none for a
    // window without strips.
    void bindStrips() {
        ConsoleStrips& known = run_state().console.strips;
        if (strips_ == 0) {
            known = ConsoleStrips{};
            return;
        }
        const host::Colour background = host::getBkColor(context_);
        const host::Rect& was = known.client;
        if (known.window != window_ || was.left != client_.left || was.top != client_.top ||
            was.right != client_.right || was.bottom != client_.bottom || known.lineHeight != lineHeight_ ||
            known.background != background || known.memos.size() != static_cast<std::size_t>(strips_)) {
            known.window = window_;
            known.client = client_;
            known.lineHeight = lineHeight_;
            known.background = background;
            known.memos.assign(static_cast<std::size_t>(strips_), StripMemo{kept_, false, {}});
        }
        memos_ = &known.memos;
    }
    // The memo of the strip whose top row is top (one of the strips' tops),
    // null without memory.
    StripMemo* memoAt(int top) const {
        if (memos_ == nullptr) return nullptr;
        const long long strip = (static_cast<long long>(client_.bottom) - top) / lineHeight_ - 1;
        return &(*memos_)[static_cast<std::size_t>(strip)];
    }
    // The strip holding row y of the window.
    std::size_t stripOfRow(long long y) const { return static_cast<std::size_t>((client_.bottom - 1 - y) / lineHeight_); }
    // Prints text over the one the exact strip at top holds, from their
    // first difference on; false, with nothing drawn, when the cells they
    // share reach the last column. When all of text's cells end left of the
    // last column (leftOfKept), a character that is the old one at the same
    // column is left as it is: only the runs of other characters are printed.
    bool printChanged(int top, const std::string& text, int count, const StripMemo& memo, bool leftOfKept,
                      int cellsEnd, int cellsBottom) {
        const std::string& old = memo.text;
        const auto same = std::mismatch(text.begin(), text.end(), old.begin(), old.end()).first;
        const int shared = static_cast<int>(same - text.begin());
        const ConsoleFont& font = console_font(context_);
        host::Size extent{};
        if (font.usable) extent.cx = static_cast<int>(text_width(font, text.data(), static_cast<std::size_t>(shared)));
        else if (!host::getTextExtent(context_, text.data(), shared, extent)) return false;
        if (static_cast<long long>(textX()) + extent.cx > kept_) return false;
        clear(std::max(cellsEnd, textX()), top, memo.end, cellsBottom);
        const long long start = static_cast<long long>(textX()) + extent.cx;
        if (!leftOfKept || !font.usable || !font.cellsOnly) {
            if (shared < count) host::textOut(context_, static_cast<int>(start), top, text.data() + shared, count - shared);
            return true;
        }
        // Each character of text is printed unless old has the same one at the
        // same pen: its cell, background and its own glyph only, is there. A
        // run of such characters shorter than RUN_GAP is printed again with
        // the runs around it, which costs less than a print of its own.
        constexpr int RUN_GAP = 8;
        long long pen = start, oldPen = start;
        int run = -1, runEnd = -1;   // the run being gathered, -1 for none
        long long runPen = 0;
        for (int i = shared; i < count; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const bool inPlace = index < old.size() && text[index] == old[index] && pen == oldPen;
            if (!inPlace) {
                if (run < 0) {
                    run = i;
                    runPen = pen;
                }
                runEnd = i + 1;
            } else if (run >= 0 && i - runEnd >= RUN_GAP) {
                host::textOut(context_, static_cast<int>(runPen), top, text.data() + run, runEnd - run);
                run = -1;
            }
            pen += font.advances[static_cast<unsigned char>(text[index])];
            if (index < old.size()) oldPen += font.advances[static_cast<unsigned char>(old[index])];
        }
        if (run >= 0) host::textOut(context_, static_cast<int>(runPen), top, text.data() + run, runEnd - run);
        return true;
    }
    // After text was printed in the strip at top, drawing no more than box:
    // that strip is background from the box's right edge on, and exact when
    // the text stays inside its cells; every other strip the box reaches may
    // now hold drawing up to that edge.
    void noteText(int top, const std::string& text, const host::Rect& box, bool inCells) {
        StripMemo& memo = *memoAt(top);
        const int right = host::isEmpty(box) ? client_.left : std::clamp(box.right, client_.left, kept_);
        memo.end = right;
        memo.exact = inCells;
        memo.text = text;
        const long long from = std::max(box.top, client_.top), to = std::min(box.bottom, client_.bottom);
        if (host::isEmpty(box) || from >= to) return;
        std::vector<StripMemo>& memos = *memos_;
        for (std::size_t k = stripOfRow(to - 1); k <= stripOfRow(from); ++k) {
            if (&memos[k] == &memo) continue;
            memos[k].end = std::max(memos[k].end, right);
            memos[k].exact = false;
        }
    }

    host::Window* window_;
    host::DrawContext* context_;
    host::DrawObject* oldFont_ = nullptr;
    host::DrawObject* oldPen_ = nullptr;
    host::DrawObject* oldBrush_ = nullptr;
    host::DrawObject* brush_ = nullptr;
    host::Rect client_{};
    int lineHeight_ = 0;
    int cellHeight_ = 0;
    int kept_ = 0;
    int strips_ = 0;
    std::vector<StripMemo>* memos_ = nullptr;   // the strip memory, bottom strip first
};

// ---- the carry: the bottom strip's last column while lines are drawn off the window ----

// Starts the carry as the last column of the window's bottom strip. Its
// context draws text as the window's does: the same font and background (both
// contexts keep the black text they start with). Without storage for it the
// lines drawn into it change nothing.
void open_carry(const TextWindowPainter& painter) {
    ConsoleCarry& carry = run_state().console.carry;
    carry.context = host::createCompatibleDC(painter.context());
    carry.bitmap = host::createCompatibleBitmap(painter.context(), 1, painter.lineHeight());
    if (carry.context == nullptr || carry.bitmap == nullptr || !host::selectObject(carry.context, carry.bitmap)) {
        if (carry.context != nullptr) host::deleteDC(carry.context);
        if (carry.bitmap != nullptr) host::deleteObject(carry.bitmap);
        carry = ConsoleCarry{};
        return;
    }
    host::selectObject(carry.context, host::getStockObject(host::STOCK_ANSI_FIXED_FONT));
    host::setBkColor(carry.context, host::getBkColor(painter.context()));
    host::setBkMode(carry.context, host::getBkMode(painter.context()));
    carry.textX = painter.textX() - painter.kept();
    host::bitBlt(carry.context, 0, 0, 1, painter.lineHeight(), painter.context(), painter.kept(),
                 painter.client().bottom - painter.lineHeight(), host::ROP_SRCCOPY);
}

// What a line printed in the bottom strip adds to its last column; nothing
// when it cannot reach that column, as most lines of a wide window cannot.
void draw_into_carry(const std::string& text) {
    const ConsoleCarry& carry = run_state().console.carry;
    if (carry.context != nullptr && !stays_left_of(carry.context, carry.textX, text, 0))
        host::textOut(carry.context, carry.textX, 0, text.data(), length_of(text));
}

// The carry as the last column of the strip whose top row is top.
void carry_into(const TextWindowPainter& painter, int top) {
    const ConsoleCarry& carry = run_state().console.carry;
    if (carry.context == nullptr) return;
    host::bitBlt(painter.context(), painter.kept(), top, painter.client().right - painter.kept(),
                 painter.lineHeight(), carry.context, 0, 0, host::ROP_SRCCOPY);
}

void close_carry() {
    ConsoleCarry& carry = run_state().console.carry;
    if (carry.context == nullptr) return;
    host::deleteDC(carry.context);
    host::deleteObject(carry.bitmap);
    carry = ConsoleCarry{};
}

// ---- the waiting lines ----

std::string& waiting_line(WaitingLines& waiting, std::size_t index) {
    return waiting.slots[(waiting.first + index) % waiting.slots.size()];
}

void add_waiting(WaitingLines& waiting, const char* text) {
    if (waiting.count == waiting.slots.size()) {
        std::rotate(waiting.slots.begin(), waiting.slots.begin() + static_cast<long>(waiting.first),
                    waiting.slots.end());
        waiting.first = 0;
        waiting.slots.emplace_back();
    }
    waiting_line(waiting, waiting.count++).assign(text);
}

// Draws the oldest waiting line into the carry, where alone it can still
// show, and lets it go.
void fold_oldest(const TextWindowPainter* painter) {
    ConsoleState& console = run_state().console;
    if (console.carry.context == nullptr && painter != nullptr) open_carry(*painter);
    draw_into_carry(waiting_line(console.waiting, 0));
    console.waiting.first = (console.waiting.first + 1) % console.waiting.slots.size();
    --console.waiting.count;
}

// Shows the waiting lines, as many plain prints would (see the file comment).
void show_waiting(TextWindowPainter& painter) {
    ConsoleState& console = run_state().console;
    WaitingLines& waiting = console.waiting;
    const int strips = painter.strips();
    if (strips == 0) {
        // Lines have no height or the window no rows: each goes out on its own.
        for (std::size_t i = 0; i < waiting.count; ++i) painter.printAlone(waiting_line(waiting, i));
        return;
    }
    console.windowLines = strips;
    while (waiting.count > static_cast<std::size_t>(strips)) fold_oldest(&painter);
    const bool folded = console.carry.context != nullptr;
    const int shown = static_cast<int>(waiting.count);
    const int h = painter.lineHeight();
    const host::Rect& client = painter.client();
    // shown * h < height + h, so every strip's top lies between client.top - h and client.bottom.
    const long long firstTop = client.bottom - static_cast<long long>(shown) * h;
    if (!folded && shown > 1 && firstTop - h < client.top) open_carry(painter);   // the old bottom strip
    if (!folded && shown < strips) painter.scrollUp(shown);
    // Lines from the first whose strip takes its last column from the strip
    // above: when none of them draws in that column, each of their strips
    // ends with the column of the strip above the first, copied after all.
    int below = 0;
    while (below < shown && (firstTop + static_cast<long long>(below - 1) * h < client.top ||
                             (below == 0 && shown == 1 && !folded)))
        ++below;
    bool copyAfter = below < shown;
    for (int i = below; i < shown && copyAfter; ++i)
        copyAfter = painter.staysLeftOfKept(waiting_line(waiting, static_cast<std::size_t>(i)));
    for (int i = 0; i < shown; ++i) {
        const int top = static_cast<int>(firstTop + static_cast<long long>(i) * h);
        const std::string& text = waiting_line(waiting, static_cast<std::size_t>(i));
        // A lone line keeps the last column its scroll left it.
        if (i >= below) {
            if (!copyAfter) painter.carryDown(top);
        } else if (i > 0 || shown > 1 || folded) {
            carry_into(painter, top);
        }
        painter.print(top, text);
        if (i + 1 < shown && top < client.top) draw_into_carry(text);
    }
    if (copyAfter) painter.carryDownInto(static_cast<int>(firstTop + static_cast<long long>(below - 1) * h), shown - below);
}

void forget_waiting() {
    run_state().console.waiting.count = 0;
    run_state().console.waiting.first = 0;
    close_carry();
}

// Makes room for one more waiting line: no more lines wait than the window
// shows strips, and the oldest beyond them goes into the carry.
void make_room(host::Window* window) {
    ConsoleState& console = run_state().console;
    if (console.waiting.count < static_cast<std::size_t>(console.windowLines)) return;
    if (console.carry.context == nullptr) {
        // The window may have changed since the last look.
        TextWindowPainter painter(window);
        if (!painter.open()) return forget_waiting();   // nothing can be drawn in it
        if (painter.strips() == 0) {
            show_waiting(painter);
            return forget_waiting();
        }
        console.windowLines = painter.strips();
        if (console.waiting.count < static_cast<std::size_t>(console.windowLines)) return;
        while (console.waiting.count >= static_cast<std::size_t>(console.windowLines)) fold_oldest(&painter);
        return;
    }
    while (console.waiting.count >= static_cast<std::size_t>(console.windowLines)) fold_oldest(nullptr);
}

// Queues a line (its newline already off) for the text window.
void queue_line(const char* text) {
    host::Window* window = run_state().windows.textWindow;
    if (!host::isWindow(window)) return;
    make_room(window);
    add_waiting(run_state().console.waiting, text);
}

// Stores a message of length characters, queues it and mirrors it.
void print_message(char* text, std::size_t length) {
    store_line(text, length);
    length = drop_newline(text, length);   // the stored copy keeps it; the window and the mirror do not
    queue_line(text);
    host::mirrorLine(run_state().windows.textWindow, text, static_cast<int>(length));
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
    print_message(buffer, std::strlen(buffer));
    return formatted;
}

ConsoleLine& ConsoleLine::operator<<(int number) {
    // Written in place where the whole number fits before the NUL's place.
    const std::to_chars_result written = std::to_chars(text_ + length_, text_ + sizeof text_ - 1, number);
    if (written.ec == std::errc{}) {
        length_ = static_cast<std::size_t>(written.ptr - text_);
        return *this;
    }
    char digits[std::numeric_limits<int>::digits10 + 2];   // its digits and a sign
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    return *this << std::string_view(digits, static_cast<std::size_t>(end.ptr - digits));
}

void ConsoleLine::print() {
    text_[length_] = '\0';
    print_message(text_, length_);
}

void console_print_line(char* text) {
    drop_newline(text);
    queue_line(text);
    console_show_pending();
}

void console_show_pending() {
    ConsoleState& console = run_state().console;
    if (console.waiting.count == 0 && console.carry.context == nullptr) return;
    host::Window* window = run_state().windows.textWindow;
    if (host::isWindow(window)) {
        TextWindowPainter painter(window);
        if (painter.open()) show_waiting(painter);
    }
    forget_waiting();
}

void console_window_overdrawn() { run_state().console.strips = ConsoleStrips{}; }

std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case host::MSG_PAINT: {
        host::PaintInfo paint;
        host::beginPaint(window, paint);
        console_window_overdrawn();   // the host may have erased the window
        console_show_pending();   // what was printed before the paint comes first
        ConsoleState& console = run_state().console;
        if (console.oldest != -1) {
            int slot = console.oldest;
            do {
                host::MemoryBlock* block = console.lines[slot];
                if (char* text = static_cast<char*>(host::lockBlock(block))) {
                    drop_newline(text);
                    queue_line(text);
                    host::unlockBlock(block);
                }
                slot = next_slot(slot);
            } while (slot != console.next);
        }
        console_show_pending();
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
