// probe.cpp: a small program on the host alone, for the real-window tests.
//
// It opens a "Probe Graphics" window (601 by 540 at (0, 0) with a menu bar)
// and a resizable "Probe Text" window, paints a known picture at each paint
// message of the graphics window, and prints every input message its
// procedures receive as one line on stdout:
//   ready
//   KEYDOWN code | KEYUP code | CHAR character   (followed by " text" when
//                                               the text window got it)
//   CLICK column row | COMMAND id
// Command 2 toggles the check mark of its own item. The close box of the
// graphics window ends the program with status 0.
#include <cstdio>

#include "host/backend.h"

namespace {

constexpr std::uintptr_t CHECK_COMMAND = 2;
host::Menu* popup = nullptr;

// One line on stdout, flushed at once: the test script reads it as it comes.
#define SAY(...) (std::printf(__VA_ARGS__), std::printf("\n"), std::fflush(stdout))

// A blue square on white with a red one-pixel frame around the client area.
void paint(host::Window* window) {
    host::DrawContext* dc = host::getDC(window);
    host::Rect client;
    host::getClientRect(window, client);
    host::DrawObject* red = host::createPen(host::PEN_SOLID, 1, host::rgb(255, 0, 0));
    host::DrawObject* blue = host::createSolidBrush(host::rgb(0, 0, 255));
    host::DrawObject* oldPen = host::selectObject(dc, red);
    host::DrawObject* oldBrush = host::selectObject(dc, host::getStockObject(host::STOCK_NULL_BRUSH));
    host::rectangle(dc, 0, 0, client.right, client.bottom);
    host::selectObject(dc, blue);
    host::selectObject(dc, host::getStockObject(host::STOCK_NULL_PEN));
    host::rectangle(dc, 100, 100, 200, 200);
    host::selectObject(dc, oldPen);
    host::selectObject(dc, oldBrush);
    host::deleteObject(red);
    host::deleteObject(blue);
    host::releaseDC(window, dc);
}

std::intptr_t probeProc(host::Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    const char* where = window == host::primaryWindow() ? "" : " text";
    switch (type) {
    case host::MSG_KEYDOWN:
        SAY("KEYDOWN %lu%s", static_cast<unsigned long>(wParam), where);
        return 0;
    case host::MSG_KEYUP:
        SAY("KEYUP %lu%s", static_cast<unsigned long>(wParam), where);
        return 0;
    case host::MSG_CHAR:
        SAY("CHAR %lu%s", static_cast<unsigned long>(wParam), where);
        return 0;
    case host::MSG_LBUTTONDOWN:
        SAY("CLICK %ld %ld", static_cast<long>(lParam & 0xFFFF), static_cast<long>((lParam >> 16) & 0xFFFF));
        return 0;
    case host::MSG_COMMAND:
        SAY("COMMAND %lu", static_cast<unsigned long>(wParam));
        if (wParam == CHECK_COMMAND) {
            const int was = host::checkMenuItem(popup, CHECK_COMMAND, host::MF_CHECKED);
            if (was == static_cast<int>(host::MF_CHECKED))
                host::checkMenuItem(popup, CHECK_COMMAND, host::MF_UNCHECKED);
        }
        return 0;
    case host::MSG_DESTROY:
        if (window == host::primaryWindow()) host::postQuitMessage(0);
        return 0;
    case host::MSG_PAINT:
        // Every paint finds the client area erased to the background.
        if (window == host::primaryWindow()) {
            host::PaintInfo info;
            host::beginPaint(window, info);
            paint(window);
            host::endPaint(window, info);
            return 0;
        }
        return host::defWindowProc(window, type, wParam, lParam);
    default:
        return host::defWindowProc(window, type, wParam, lParam);
    }
}

}  // namespace

int main() {
    host::registerClass({"Probe", probeProc, host::rgb(255, 255, 255)});
    host::Window* graphics = host::createWindow("Probe", "Probe Graphics", host::WS_CAPTION | host::WS_SYSMENU,
                                                0, 0, 601, 540);
    host::Menu* bar = host::createMenu();
    popup = host::createPopupMenu();
    host::appendMenu(popup, host::MF_STRING, 1, "&First\tCtrl+1");
    host::appendMenu(popup, host::MF_SEPARATOR, 0, "");
    host::appendMenu(popup, host::MF_CHECKED, CHECK_COMMAND, "&Check\tCtrl+K");
    host::appendMenu(popup, host::MF_GRAYED, 3, "Gray line");
    host::appendMenu(bar, host::MF_POPUP, reinterpret_cast<std::uintptr_t>(popup), "&Run");
    host::setMenu(graphics, bar);
    host::drawMenuBar(graphics);
    host::Window* text = host::createWindow("Probe", "Probe Text", host::WS_OVERLAPPEDWINDOW, 0,
                                            (2 * host::screenHeight()) / 3 + 1, host::screenWidth(),
                                            host::screenHeight() / 3);
    host::showWindow(text, host::SHOW_NORMAL);
    host::showWindow(graphics, host::SHOW_NORMAL);
    SAY("ready");

    host::Message message;
    for (;;) {
        if (!host::peekMessage(message)) {
            host::waitMessage();
            continue;
        }
        if (message.type == host::MSG_QUIT) return static_cast<int>(message.wParam);
        host::translateMessage(message);
        host::dispatchMessage(message);
    }
}
