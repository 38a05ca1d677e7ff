// window_test.cpp: window creation and destruction, client size and pixels,
// painting state and what a back-end reads of a window.
#include <algorithm>
#include <climits>
#include <ostream>
#include <tuple>

#include "host/window/surface.h"
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;

// Packs a size as MSG_SIZE carries it, with the width in the low 16 bits and the height above
// them. 601 by 540 gives 540 * 65536 + 601 = 35390041. The height is widened before the shift; the
// width must lie between 0 and 65535, or it would spill into the height.
std::intptr_t sizeParameter(int width, int height) { return (static_cast<std::intptr_t>(height) << 16) | width; }

using WindowTest = HostTest;

TEST_F(WindowTest, CreateSendsCreateThenSizeBeforeReturning) {
    Window* window = makeWindow("graphics", 601, 540);
    ASSERT_NE(window, nullptr);
    // No message has been taken from the queue yet, so both were handed to the procedure directly
    // during createWindow.
    EXPECT_EQ(typesFor(window), (std::vector<std::uint32_t>{MSG_CREATE, MSG_SIZE}));
    EXPECT_EQ(received().back().lParam, sizeParameter(601, 540));
    EXPECT_EQ(fake->created, std::vector<Window*>{window});
    EXPECT_EQ(windowTitle(window), "graphics");
    EXPECT_EQ(createWindow("NoSuchClass", "x", 0, 0, 0, 10, 10), nullptr);
}

TEST_F(WindowTest, ClientPixelsAreTheClientSizeInTheClassBackground) {
    registerClass(WindowClass{"Grey", recordingProc, rgb(1, 2, 3)});
    Window* window = createWindow("Grey", "g", 0, 5, 6, 4, 3);
    const PixelView view = windowPixels(window);
    ASSERT_EQ(view.width, 4);
    ASSERT_EQ(view.height, 3);
    // The 4 by 3 client area has 12 pixels, and they hold the background before any paint message
    // is handled.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(view.pixels[i], rgb(1, 2, 3));
    const Rect outer = windowRect(window);
    EXPECT_EQ(outer.left, 5);
    // The bottom edge is the top plus the height: 6 + 3 = 9.
    EXPECT_EQ(outer.bottom, 9);
}

TEST_F(WindowTest, MenuShrinksTheClientArea) {
    Window* window = makeWindow("graphics", 601, 540);
    received().clear();
    ASSERT_TRUE(setMenu(window, createMenu()));

    Rect client;
    ASSERT_TRUE(getClientRect(window, client));
    EXPECT_EQ(client.right, 601);
    // The outer window keeps its size and the menu bar takes its height from the client area. The
    // pixels shrink with it, and the procedure hears of it in one MSG_SIZE. Removing the menu
    // gives the height back.
    EXPECT_EQ(client.bottom, 540 - MENU_BAR_HEIGHT);
    EXPECT_EQ(windowPixels(window).height, 540 - MENU_BAR_HEIGHT);
    ASSERT_EQ(typesFor(window), std::vector<std::uint32_t>{MSG_SIZE});
    EXPECT_EQ(received().back().lParam, sizeParameter(601, 540 - MENU_BAR_HEIGHT));
    EXPECT_EQ(fake->menuChanges, std::vector<Window*>{window});

    setMenu(window, nullptr);
    EXPECT_EQ(clientSize(window).cy, 540);
}

TEST_F(WindowTest, ResizingByTheUserRefitsThePixelsAndRepaints) {
    Window* window = makeWindow("text", 300, 100);
    ASSERT_TRUE(setMenu(window, createMenu()));
    Message paint;
    while (peekMessage(paint)) dispatchMessage(paint);   // settles the first paint
    received().clear();

    // The size passed in is that of the whole window. With the menu bar's height added, 200 rows
    // remain for the client area.
    resized(window, 400, 200 + MENU_BAR_HEIGHT);
    EXPECT_EQ(windowRect(window).right - windowRect(window).left, 400);
    EXPECT_EQ(windowPixels(window).width, 400);
    EXPECT_EQ(windowPixels(window).height, 200);
    ASSERT_EQ(typesFor(window), std::vector<std::uint32_t>{MSG_SIZE});
    EXPECT_EQ(received().back().lParam, sizeParameter(400, 200));
    ASSERT_TRUE(peekMessage(paint));
    EXPECT_EQ(paint.type, MSG_PAINT);

    received().clear();
    resized(window, 400, 200 + MENU_BAR_HEIGHT);   // the same size again: nothing happens
    // The negative height becomes 0, and taking off the menu bar does not push the client height
    // below that. The single MSG_SIZE expected below belongs to this call, as the repeated size
    // before it sends none.
    resized(window, INT_MAX, INT_MIN);             // clamped, never overflows
    EXPECT_EQ(clientSize(window).cx, detail::MAX_WINDOW_EXTENT);
    EXPECT_EQ(clientSize(window).cy, 0);
    EXPECT_EQ(typesFor(window), std::vector<std::uint32_t>{MSG_SIZE});
}

// A procedure that attaches a menu while it is being created, as the
// graphics window does.
std::intptr_t menuOnCreateProc(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    // The menu is attached before createWindow has sent its MSG_SIZE, so that message can already
    // carry the reduced height.
    if (type == MSG_CREATE) setMenu(window, createMenu());
    return recordingProc(window, type, wParam, lParam);
}

TEST_F(WindowTest, MenuSetWhileCreatingIsInTheOneSizeMessage) {
    registerClass(WindowClass{"WithMenu", menuOnCreateProc});
    Window* window = createWindow("WithMenu", "m", 0, 0, 0, 601, 540);
    // A size message sent by setMenu itself would show up here as a second MSG_SIZE.
    ASSERT_EQ(typesFor(window), (std::vector<std::uint32_t>{MSG_CREATE, MSG_SIZE}));
    EXPECT_EQ(received().back().lParam, sizeParameter(601, 540 - MENU_BAR_HEIGHT));
}

TEST_F(WindowTest, ExtremeGeometryIsClampedWithoutOverflow) {
    Window* window = makeWindow("huge", INT_MAX, INT_MAX);
    EXPECT_EQ(clientSize(window).cx, detail::MAX_WINDOW_EXTENT);
    Window* negative = makeWindow("negative", -5, INT_MIN);
    EXPECT_EQ(clientSize(negative).cx, 0);
    EXPECT_EQ(clientSize(negative).cy, 0);
    // 100 added to INT_MAX would overflow an int, which is undefined behaviour, so the right edge
    // stops at INT_MAX.
    Window* far = createWindow(RECORDER_CLASS, "far", 0, INT_MAX, INT_MAX, 100, 100);
    EXPECT_EQ(windowRect(far).right, INT_MAX);
}

// What primaryWindow said while each message was being handled.
std::vector<std::pair<std::uint32_t, Window*>>& primarySeen() {
    // The list lives as long as the test program, not one test, so a test that reads it must clear
    // it first.
    static std::vector<std::pair<std::uint32_t, Window*>> seen;
    return seen;
}

std::intptr_t primaryWatcher(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    // Asks from inside the procedure, because the answer during creation and destruction can
    // differ from the one after the call has returned.
    if (type == MSG_CREATE || type == MSG_DESTROY) primarySeen().emplace_back(type, primaryWindow());
    return defWindowProc(window, type, wParam, lParam);
}

// Recorded once, by the first createWindow; primary through its own
// MSG_DESTROY, and no later window takes its place until the host is reset.
TEST_F(WindowTest, ThePrimaryWindowIsTheFirstCreatedAndHasNoSuccessor) {
    primarySeen().clear();
    EXPECT_EQ(primaryWindow(), nullptr);
    registerClass(WindowClass{"Watched", primaryWatcher});
    Window* first = createWindow("Watched", "first", 0, 0, 0, 10, 10);
    Window* second = createWindow("Watched", "second", 0, 0, 0, 10, 10);
    EXPECT_EQ(primaryWindow(), first);
    destroyWindow(first);
    EXPECT_EQ(primaryWindow(), nullptr);
    makeWindow("third");
    EXPECT_EQ(primaryWindow(), nullptr);
    destroyWindow(second);
    using Seen = std::vector<std::pair<std::uint32_t, Window*>>;
    // The first window is already primary in its own MSG_CREATE and still is in its own
    // MSG_DESTROY. The second sees the first while being created and none while being destroyed.
    // The third window uses another procedure and leaves no entry.
    EXPECT_EQ(primarySeen(), (Seen{{MSG_CREATE, first}, {MSG_CREATE, first}, {MSG_DESTROY, first},
                                   {MSG_DESTROY, nullptr}}));
    resetHost();
    EXPECT_EQ(primaryWindow(), nullptr);
}

TEST_F(WindowTest, DestroyCleansUpAndLeavesAStaleHandle) {
    Window* first = makeWindow("first");
    Window* second = makeWindow("second");
    // The window to be destroyed owns both a timer and a queued message. The second window's
    // message, posted later, must survive the removal of these two.
    setTimer(first, 1, 10);
    postMessage(first, MSG_USER, 0, 0);
    postMessage(second, MSG_USER, 0, 0);
    received().clear();

    ASSERT_TRUE(destroyWindow(first));
    EXPECT_EQ(typesFor(first), std::vector<std::uint32_t>{MSG_DESTROY});
    EXPECT_EQ(fake->destroyed, std::vector<Window*>{first});
    EXPECT_FALSE(isWindow(first));
    EXPECT_FALSE(destroyWindow(first));
    EXPECT_FALSE(setTimer(first, 2, 10));

    // The timer would have been due at 10, so had it outlived its window, the second peek would
    // return it.
    fake->setNow(1000);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.window, second) << "the destroyed window's message and timer are gone";
    EXPECT_FALSE(peekMessage(message));
}

TEST_F(WindowTest, CloseBoxDestroysThroughDefaultHandling) {
    Window* window = makeWindow();
    // This only queues a message. The window is still alive until that message is dispatched and
    // the default handling destroys it.
    requestClose(window);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    dispatchMessage(message);
    EXPECT_FALSE(isWindow(window));
    EXPECT_EQ(typesFor(window).back(), MSG_DESTROY);
}

TEST_F(WindowTest, ShowingInvalidatesAndPaintingValidates) {
    Window* window = makeWindow();
    Message message;
    // A window that has not been shown owes no paint.
    EXPECT_FALSE(peekMessage(message));
    showWindow(window, SHOW_NORMAL);
    EXPECT_EQ(fake->shown.back(), std::make_pair(window, true));
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.type, MSG_PAINT);

    PaintInfo paint;
    // The paint message is never dispatched here. The beginPaint and endPaint pair alone validates
    // the window, so the next peek is empty.
    beginPaint(window, paint);
    EXPECT_EQ(paint.area.right, 601);
    endPaint(window, paint);
    EXPECT_FALSE(peekMessage(message));

    exposed(window);
    EXPECT_TRUE(peekMessage(message));
}

// What the window's procedure finds when its paint message comes: an
// uncovered, shown or resized window is erased to its class background (and
// the erase presented), a window the program only invalidated keeps its
// pixels.
struct EraseCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*invalidate)(Window* window);
    bool erased;
};
inline void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class PaintErase : public HostTest, public testing::WithParamInterface<EraseCase> {};

TEST_P(PaintErase, TheProcedurePaintsOntoTheBackground) {
    const EraseCase& c = GetParam();
    registerClass(WindowClass{"Grey", recordingProc, rgb(1, 2, 3)});
    Window* window = createWindow("Grey", "g", WS_VISIBLE, 0, 0, 4, 3);
    Message message;
    while (peekMessage(message)) dispatchMessage(message);   // the first paint
    PixelBuffer& surface = detail::windowSurface(window);
    // Written straight into the buffer, in a colour other than the background, so that kept and
    // erased pixels can be told apart. Nothing is presented by this.
    std::fill(surface.pixels.begin(), surface.pixels.end(), rgb(9, 9, 9));   // what the program drew
    // Cleared after the first paint, so that a present found later comes from the erase.
    fake->presents.clear();

    c.invalidate(window);
    ASSERT_TRUE(peekMessage(message));
    ASSERT_EQ(message.type, MSG_PAINT);
    // Read after the peek and before the dispatch: the erase must be done by the time the
    // procedure gets its message. The view is also fetched anew because the resize case changes
    // the pixels to 5 by 3.
    const PixelView view = windowPixels(window);
    const Colour expected = c.erased ? rgb(1, 2, 3) : rgb(9, 9, 9);
    for (int i = 0; i < view.width * view.height; ++i) EXPECT_EQ(view.pixels[i], expected) << c.name << " pixel " << i;
    ASSERT_EQ(fake->presents.empty(), !c.erased) << c.name;
    if (c.erased) {
        // The erase is presented as the whole client area, not just a part of it.
        const Rect area = fake->presents.back().second;
        EXPECT_EQ(std::make_tuple(area.left, area.top, area.right, area.bottom),
                  std::make_tuple(0, 0, view.width, view.height))
            << c.name;
    }

    // Painted once, the pixels stay until something else erases them.
    dispatchMessage(message);
    // The reference names the window's buffer object rather than its pixels, so it also covers the
    // pixels after a resize. The dispatch before it has validated the window, and the invalidation
    // that follows must not repeat the earlier erase.
    std::fill(surface.pixels.begin(), surface.pixels.end(), rgb(9, 9, 9));
    invalidateWindow(window);
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(windowPixels(window).pixels[0], rgb(9, 9, 9)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Paint, PaintErase,
    testing::Values(EraseCase{"Exposed", [](Window* w) { exposed(w); }, true},
                    EraseCase{"Shown", [](Window* w) { showWindow(w, SHOW_SHOW); }, true},
                    EraseCase{"ResizedByTheUser", [](Window* w) { resized(w, 5, 3); }, true},
                    EraseCase{"InvalidatedByTheProgram", [](Window* w) { invalidateWindow(w); }, false}),
    [](const testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, SurfaceChangesArePresentedClipped) {
    Window* window = makeWindow("w", 20, 10);
    // Clipped to the 20 by 10 surface, columns -5 to 30 become 0 to 20, while rows 2 to 4 already
    // fit. The next rectangle starts at column 25, so nothing of it is left and no present is
    // made.
    detail::surfaceChanged(window, Rect{-5, 2, 30, 4});
    detail::surfaceChanged(window, Rect{25, 0, 40, 10});   // wholly outside
    ASSERT_EQ(fake->presents.size(), 1u);
    const Rect area = fake->presents[0].second;
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 2);
    EXPECT_EQ(area.right, 20);
    EXPECT_EQ(area.bottom, 4);
}

TEST_F(WindowTest, ScreenSizeComesFromTheBackEnd) {
    // Changed after the host is set up, and both functions must report the back-end's new values.
    fake->setScreenSize(Size{1024, 768});
    EXPECT_EQ(screenWidth(), 1024);
    EXPECT_EQ(screenHeight(), 768);
}

}  // namespace
}  // namespace host_test
