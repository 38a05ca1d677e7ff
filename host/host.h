// host.h: the window system that the package runs on.
//
// One thread, one message queue. Window procedures run only inside
// dispatchMessage, sendMessage, createWindow, destroyWindow and the modal
// dialog loop. All handles are owned by the host; callers never free them
// except through the matching destroy/delete/free operation.
//
// Message order (the queue is written by hand because this order is part of
// the system): peekMessage returns
//   1. posted and input messages, first in first out (a character made by
//      translateMessage goes to the front, so it follows its key-down);
//   2. then a paint message for a window with an invalid client area;
//   3. then one timer message for the earliest due timer;
//   4. then the quit message, once nothing else is pending; it is delivered once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/geometry.h"

namespace host {

// ---- handles ---------------------------------------------------------------
struct Window;
struct Menu;
struct DrawContext;
struct DrawObject;    // pens, brushes, fonts and bitmaps
class DamageList;    // host/draw/damage_list.h
struct MemoryBlock;

// ---- small value types -----------------------------------------------------
using Colour = std::uint32_t;   // 0x00RRGGBB, also the bitmap pixel format
constexpr Colour rgb(unsigned r, unsigned g, unsigned b) {
    return ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
struct PixelPoint { int x = 0; int y = 0; };
struct Size { int cx = 0; int cy = 0; };

// ---- messages --------------------------------------------------------------
enum : std::uint32_t {
    MSG_NULL = 0,
    MSG_CREATE,        // sent by createWindow before it returns
    MSG_DESTROY,       // sent by destroyWindow
    MSG_SIZE,          // sent when the client size changes; lParam = (height << 16) | width
    MSG_PAINT,         // generated while the client area is invalid
    MSG_CLOSE,         // close box; default handling destroys the window (a dialog: IDCANCEL)
    MSG_KEYDOWN,       // wParam = key code (keys.h), lParam = 1
    MSG_KEYUP,         // wParam = key code, lParam = 1
    MSG_CHAR,          // wParam = character code 0..255
    MSG_COMMAND,       // wParam = command identifier
    MSG_TIMER,         // wParam = timer identifier
    MSG_LBUTTONDOWN,   // lParam = (row << 16) | column, client pixels, each 16 bits
    MSG_INITDIALOG,    // sent to a dialog procedure; lParam = the initialisation value
    MSG_QUIT,          // wParam = exit code; window is null
    MSG_USER = 0x400,
};

constexpr int NO_CHARACTER = -1;

struct Message {
    Window* window = nullptr;
    std::uint32_t type = MSG_NULL;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // For a key-down from the keyboard: the character the key types, or
    // NO_CHARACTER. Messages posted with postMessage carry NO_CHARACTER.
    int character = NO_CHARACTER;
};

using WindowProc = std::intptr_t (*)(Window* window, std::uint32_t type,
                                     std::uintptr_t wParam, std::intptr_t lParam);

// Removes one message if there is one; never waits.
bool peekMessage(Message& out);
// Blocks until peekMessage would return a message: input, a due timer, an
// invalid window or a pending quit. Sleeps in the back-end; never spins.
void waitMessage();
// Lets the back-end post the input that has already arrived, without waiting,
// for a loop that has something to do but must still hear the user. A timer
// that falls due while the back-end looks is taken only after the next
// takePendingInput or waitMessage begins.
void takePendingInput();
// A key-down with a character and Control not held queues MSG_CHAR at the
// front of the queue. Returns whether it queued one.
bool translateMessage(const Message& message);
// Calls the window procedure of message.window; returns its result.
std::intptr_t dispatchMessage(const Message& message);
// Queues a message for a window; false if the window does not exist.
bool postMessage(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam);
// Calls the window procedure at once.
std::intptr_t sendMessage(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam);
// MSG_QUIT is delivered once, when the queue is otherwise empty.
void postQuitMessage(int exitCode);
// Whether a key is down as far as the messages taken from the queue so far tell.
bool isKeyDown(int keyCode);

// ---- window classes and windows --------------------------------------------
struct WindowClass {
    std::string name;
    WindowProc proc = nullptr;
    Colour background = rgb(255, 255, 255);
};
bool registerClass(const WindowClass& windowClass);   // false if the name is taken
bool isClassRegistered(const std::string& name);

enum : std::uint32_t {
    WS_OVERLAPPED = 0x00000000u,
    WS_POPUP = 0x80000000u,
    WS_CHILD = 0x40000000u,
    WS_VISIBLE = 0x10000000u,
    WS_BORDER = 0x00800000u,
    WS_DLGFRAME = 0x00400000u,
    WS_CAPTION = 0x00C00000u,
    WS_SYSMENU = 0x00080000u,
    WS_THICKFRAME = 0x00040000u,
    WS_GROUP = 0x00020000u,
    WS_TABSTOP = 0x00010000u,
    WS_MINIMIZEBOX = 0x00020000u,
    WS_MAXIMIZEBOX = 0x00010000u,
    WS_OVERLAPPEDWINDOW = 0x00CF0000u,
};

// Height in pixels of a window's menu bar. The client area of a window with a
// menu is its outer size less this height; both back-ends use it, so headless
// captures and desktop screenshots show the same client pixels.
constexpr int MENU_BAR_HEIGHT = 25;

// Creates a top-level window. x, y, width and height are its outer geometry
// (decorations drawn by a desktop are outside it). MSG_CREATE and then MSG_SIZE
// reach the procedure before this returns. Null if the class is unknown.
Window* createWindow(const std::string& className, const std::string& title, std::uint32_t style,
                     int x, int y, int width, int height, Window* parent = nullptr);
// Sends MSG_DESTROY, kills the window's timers and removes its queued messages.
bool destroyWindow(Window* window);
// The program's primary window: the first top-level window createWindow made
// since the host started (or since resetHost), recorded as it is registered,
// so the back-end's windowCreated already sees it. Dialogs never are. It stays
// primary through its own MSG_DESTROY; once destroyed this returns null for
// good, and no later window takes its place. The headless capture records
// it and a session acts on it.
Window* primaryWindow();
bool isWindow(Window* window);
enum : int { SHOW_HIDE = 0, SHOW_NORMAL = 1, SHOW_SHOW = 5 };
bool showWindow(Window* window, int show);        // showing invalidates and erases the client area
bool getClientRect(Window* window, Rect& out);   // left = top = 0
bool invalidateWindow(Window* window);            // queues a paint; erases nothing
std::intptr_t defWindowProc(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam);

struct PaintInfo { DrawContext* context = nullptr; Rect area; };
// Validates the client area and returns a context on the window's pixels.
DrawContext* beginPaint(Window* window, PaintInfo& info);
void endPaint(Window* window, const PaintInfo& info);
// A line of window's log (the window need not be alive): goes to the console
// mirror once, when it is printed; repainting the window never repeats it.
void mirrorLine(Window* window, const char* text, int count);

// ---- timers ----------------------------------------------------------------
// A due timer arrives as one MSG_TIMER when nothing else is queued; a timer
// that fell due several times meanwhile still yields one message. Ticks stay
// on the grid of the setTimer call: a late message does not delay the next.
// Setting an existing timer again starts a new grid and makes it loud.
bool setTimer(Window* window, std::uintptr_t id, unsigned periodMs);
bool killTimer(Window* window, std::uintptr_t id);
// A quiet timer sends nothing and never ends a wait; the ticks it misses are
// dropped and, made loud again, it goes on at the next point of its grid.
// False if the window has no such timer.
bool setTimerQuiet(Window* window, std::uintptr_t id, bool quiet);

// ---- menus -----------------------------------------------------------------
enum : std::uint32_t {
    MF_STRING = 0x0000,
    MF_GRAYED = 0x0001,
    MF_CHECKED = 0x0008,
    MF_UNCHECKED = 0x0000,
    MF_POPUP = 0x0010,
    MF_SEPARATOR = 0x0800,
};
struct MenuItem {
    std::uint32_t flags = 0;
    std::uintptr_t id = 0;        // command identifier; unused for popups and separators
    Menu* popup = nullptr;        // for MF_POPUP
    std::string text;             // '&' marks the mnemonic, '\t' starts the accelerator text
};
Menu* createMenu();                // a menu bar
Menu* createPopupMenu();
// For MF_POPUP idOrPopup is the Menu* of the popup, otherwise the command id.
bool appendMenu(Menu* menu, std::uint32_t flags, std::uintptr_t idOrPopup, const std::string& text);
bool setMenu(Window* window, Menu* menu);   // the client area shrinks by MENU_BAR_HEIGHT; MSG_SIZE follows
bool drawMenuBar(Window* window);
// Finds the item by command id, also in popups. Returns the previous state
// (MF_CHECKED or MF_UNCHECKED), or -1 if there is no such item.
int checkMenuItem(Menu* menu, std::uintptr_t id, std::uint32_t check);
Menu* getMenu(Window* window);
int menuItemCount(const Menu* menu);
const MenuItem* menuItemAt(const Menu* menu, int position);   // null when out of range

// ---- modal dialogs from in-memory templates ---------------------------------
enum : int { IDOK = 1, IDCANCEL = 2 };
enum : std::uint16_t { CONTROL_BUTTON = 0x0080, CONTROL_EDIT = 0x0081, CONTROL_STATIC = 0x0082 };
enum : std::uint32_t {
    DS_MODALFRAME = 0x80,
    ES_MULTILINE = 0x0004, ES_AUTOVSCROLL = 0x0040,
    BS_DEFPUSHBUTTON = 0x0001,
    SS_LEFT = 0x0000,
};
// Pixels per dialog unit: a dialog unit is a quarter of the dialog font's
// average character width and an eighth of its height.
constexpr int DIALOG_UNIT_X_NUM = 2, DIALOG_UNIT_X_DEN = 1;
constexpr int DIALOG_UNIT_Y_NUM = 2, DIALOG_UNIT_Y_DEN = 1;

struct DialogControl {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;   // dialog units, relative to the dialog's client area
    int id = 0;
    std::uint16_t classAtom = 0;         // CONTROL_BUTTON, CONTROL_EDIT or CONTROL_STATIC
    std::string text;                    // 16-bit characters of the template taken as 8-bit
};
struct DialogTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;   // dialog units, relative to the owner's client area
    std::string title;
    std::vector<DialogControl> controls;
};
// Parses the header and items (menu, class and title ordinals or strings,
// items on 4-byte boundaries). False if the bytes run out or are malformed.
bool parseDialogTemplate(const std::uint8_t* bytes, std::size_t size, DialogTemplate& out);

using DialogProc = std::intptr_t (*)(Window* dialog, std::uint32_t type,
                                     std::uintptr_t wParam, std::intptr_t lParam);
// Runs a modal dialog: the owner is disabled (its input is dropped), messages
// of every other window are still dispatched, and the call returns the value
// given to endDialog, or -1 if the template cannot be parsed. The procedure
// gets MSG_INITDIALOG with initParam first; commands from controls arrive as
// MSG_COMMAND with the control id. Procedures return nonzero when they handled
// a message; MSG_CLOSE then becomes MSG_COMMAND IDCANCEL.
std::intptr_t dialogBoxIndirect(const std::uint8_t* bytes, std::size_t size, Window* owner,
                                DialogProc proc, std::intptr_t initParam);
bool endDialog(Window* dialog, std::intptr_t result);
// Copies at most max - 1 characters and a NUL; returns the number copied.
int getDlgItemText(Window* dialog, int id, char* buffer, int max);
bool setDlgItemText(Window* dialog, int id, const std::string& text);

// ---- drawing contexts and objects -------------------------------------------
enum : int { PEN_SOLID = 0, PEN_NULL = 5 };
enum : int {
    STOCK_WHITE_BRUSH = 0, STOCK_BLACK_BRUSH = 4, STOCK_NULL_BRUSH = 5,
    STOCK_WHITE_PEN = 6, STOCK_BLACK_PEN = 7, STOCK_NULL_PEN = 8,
    STOCK_ANSI_FIXED_FONT = 11, STOCK_SYSTEM_FONT = 13,
};
enum : int { BK_TRANSPARENT = 1, BK_OPAQUE = 2 };
enum : std::uint32_t { ROP_SRCCOPY = 0x00CC0020u };

struct FontSpec {
    int height = 0;      // negative: character height in pixels; positive: cell height
    int weight = 400;
    bool italic = false;
    int pitchAndFamily = 0;
    std::string faceName;   // a face that is not installed maps to the closest one
};
struct TextMetrics {
    int height = 0;            // cell height: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
};

// A window context draws on the window's client pixels, and what it draws is
// presented; it starts with the default objects: one-pixel black pen, white
// brush, system font, black text, white opaque background.
DrawContext* getDC(Window* window);
int releaseDC(Window* window, DrawContext* context);
DrawContext* createCompatibleDC(DrawContext* context);      // a memory context with a 1x1 bitmap
bool deleteDC(DrawContext* context);
DrawObject* createCompatibleBitmap(DrawContext* context, int width, int height);
DrawObject* createPen(int style, int width, Colour colour);   // widths 0 and 1 are one pixel
DrawObject* createSolidBrush(Colour colour);
DrawObject* createFont(const FontSpec& request);
DrawObject* getStockObject(int which);                        // never deleted
// Returns the previously selected object of the same kind, null on failure.
DrawObject* selectObject(DrawContext* context, DrawObject* object);
bool deleteObject(DrawObject* object);                        // stock objects are left alone

// Rasterizer. Every operation clips to the target and never overflows for any
// int argument; extreme coordinates or widths cost no more than the pixels
// that land on the target.
bool rectangle(DrawContext* context, int left, int top, int right, int bottom);   // right, bottom exclusive
bool ellipse(DrawContext* context, int left, int top, int right, int bottom);
bool polygon(DrawContext* context, const PixelPoint* points, int count);          // filled even-odd
bool moveTo(DrawContext* context, int x, int y, PixelPoint* previous = nullptr);
bool lineTo(DrawContext* context, int x, int y);                                  // leaves out (x, y)
Colour setPixel(DrawContext* context, int x, int y, Colour colour);
Colour getPixel(DrawContext* context, int x, int y);                              // 0xFFFFFFFF outside
Colour setTextColor(DrawContext* context, Colour colour);
Colour setBkColor(DrawContext* context, Colour colour);
Colour getBkColor(DrawContext* context);
int setBkMode(DrawContext* context, int mode);
int getBkMode(DrawContext* context);
// (x, y) is the upper-left corner of the first character's cell.
bool textOut(DrawContext* context, int x, int y, const char* text, int count);
bool getTextExtent(DrawContext* context, const char* text, int count, Size& out);
// A box holding every pixel textOut(context, x, y, text, count) may change:
// the cells and any glyph that reaches out of its cell. Right and bottom
// exclusive, not clipped to the target; empty for no characters.
bool getTextBox(DrawContext* context, int x, int y, const char* text, int count, Rect& out);
bool getTextMetrics(DrawContext* context, TextMetrics& out);
// Moves the pixels of scroll (whole target if null) by (dx, dy), clipped to clip.
bool scrollDC(DrawContext* context, int dx, int dy, const Rect* scroll, const Rect* clip);
bool bitBlt(DrawContext* destination, int x, int y, int width, int height,
            DrawContext* source, int sourceX, int sourceY, std::uint32_t rop = ROP_SRCCOPY);
// Moves into out the areas of the memory context's bitmap that drawing, copying
// or scrolling changed since the last call for that bitmap (or since it was
// created), leaving it with none. False, with out empty, for a window context
// or one that is not live.
bool takeChangedAreas(DrawContext* context, DamageList& out);

// ---- movable memory blocks -------------------------------------------------
MemoryBlock* allocBlock(std::size_t size);    // zero-filled; null on failure
void* lockBlock(MemoryBlock* block);
bool unlockBlock(MemoryBlock* block);
std::size_t blockSize(const MemoryBlock* block);
// Gives a block a new size, keeping its bytes up to the smaller size and
// zero-filling any beyond; false, with the block as it was, for an unknown
// block or when the memory cannot be had.
bool reallocBlock(MemoryBlock* block, std::size_t size);
void freeBlock(MemoryBlock* block);

// ---- screen ----------------------------------------------------------------
int screenWidth();
int screenHeight();

}  // namespace host
