// headless_backend_test.cpp: the headless back-end driven through the host: the virtual clock, the
// virtual user's input as posted messages, the close after the last action,
// replies to a dialog, the stop when a program outlives its session, and the
// environment checks that end a run before it starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "host/backend.h"
#include "host/headless/headless.h"
#include "host/keys.h"

#ifdef _WIN32
#include "tests/host/headless/endless_pipe.h"
#endif

using namespace host;
using host::headless::Action;
using testing::ElementsAreArray;

namespace {

std::intptr_t plainProc(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    return defWindowProc(window, type, wParam, lParam);
}

std::vector<Action> sessionOf(const std::string& text) {
    std::vector<Action> actions;
    std::string error;
    EXPECT_TRUE(host::headless::parseSession(text, "test.session", actions, error)) << error;
    return actions;
}

// A message as the test compares it.
struct Seen {
    std::uint32_t type;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    int character;
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{type " << s.type << ", w " << s.wParam << ", l " << s.lParam << ", char " << s.character << "}";
}

class Headless : public testing::Test {
protected:
    void start(const std::string& session, bool closeAtEnd = true) {
        resetHost();
        host::headless::Options options;
        options.session = sessionOf(session);
        options.sessionName = "test.session";
        options.closeAtEnd = closeAtEnd;
        useBackend(host::headless::create(std::move(options)));
        if (!isClassRegistered("HeadlessTest")) {
            WindowClass windowClass;
            windowClass.name = "HeadlessTest";
            windowClass.proc = plainProc;
            registerClass(windowClass);
        }
        graphics = createWindow("HeadlessTest", "graphics", WS_CAPTION, 0, 0, 601, 540);
        text = createWindow("HeadlessTest", "text", WS_OVERLAPPEDWINDOW, 0, 683, 1280, 341);
        ASSERT_NE(graphics, nullptr);
        drain();
    }
    void TearDown() override { resetHost(); }

    // A menu bar with a Run popup: command 6, and 9 grayed.
    void addRunMenu() {
        Menu* bar = createMenu();
        Menu* run = createPopupMenu();
        appendMenu(run, MF_STRING, 6, "&Playback Script");
        appendMenu(run, MF_GRAYED, 9, "information");
        appendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(run), "&Run");
        setMenu(graphics, bar);
        drain();
    }

    // One wait of the program; returns the clock afterwards.
    std::int64_t waitUntil(std::int64_t deadline) {
        backend().waitForInput(deadline);
        return backend().nowMs();
    }

    // Every queued input message of the graphics window; paints are handled.
    std::vector<Seen> drain() {
        std::vector<Seen> seen;
        Message message;
        while (peekMessage(message)) {
            if (message.type == MSG_PAINT)
                dispatchMessage(message);
            else if (message.window == graphics)
                seen.push_back({message.type, message.wParam, message.lParam, message.character});
        }
        return seen;
    }

    Window* graphics = nullptr;
    Window* text = nullptr;
};

TEST_F(Headless, ScreenIsFixedAndTheClockStartsAtZero) {
    start("");
    EXPECT_EQ(screenWidth(), 1280);
    EXPECT_EQ(screenHeight(), 1024);
    EXPECT_EQ(backend().nowMs(), 0);
}

TEST_F(Headless, WaitsAdvanceToTheDeadlineAndNoFurther) {
    start("wait 250\nwait 0\nwait 100\n");
    EXPECT_EQ(waitUntil(100), 100);           // the first wait is split across deadlines
    EXPECT_EQ(waitUntil(100), 100);           // a deadline already reached moves nothing
    EXPECT_EQ(waitUntil(200), 200);
    EXPECT_EQ(waitUntil(1000), 250);          // ... and ends at its own end
    EXPECT_EQ(waitUntil(NO_DEADLINE), 250);   // wait 0
    EXPECT_EQ(waitUntil(NO_DEADLINE), 350);
    EXPECT_TRUE(drain().empty());
}

TEST_F(Headless, TimersFallDueAsVirtualTimePasses) {
    start("wait 1000\nclick 1 2");
    ASSERT_TRUE(setTimer(graphics, 2, 100));
    int ticks = 0;
    Message message;
    for (;;) {
        if (!peekMessage(message)) {
            waitMessage();
            continue;
        }
        if (message.type == MSG_TIMER) ++ticks;
        if (message.type == MSG_LBUTTONDOWN) break;
    }
    EXPECT_EQ(backend().nowMs(), 1000);
    EXPECT_EQ(ticks, 10);
}

// The passes of a program's event wait against the 100 ms timer (due at 100,
// 200, ...): 'L' a pass that looks for input without sleeping, 'W' one that
// waits. Each pass peeks, and when that finds nothing looks or waits and
// peeks again, as the wait does. A timer that only a look's own millisecond
// made due is taken in a later pass, never in the look's own: there it would
// come before the tick that pass arms, and the tick would wait 100 ms more.
struct PassCase {
    const char* name;
    std::int64_t start;   // the clock before the first pass
    const char* passes;
    std::vector<std::pair<std::int64_t, bool>> after;   // the clock after each pass, and whether it took the timer
};
inline void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class Passes : public Headless, public testing::WithParamInterface<PassCase> {
protected:
    // One pass; true when it took a timer message.
    bool pass(char kind) {
        Message message;
        if (!peekMessage(message)) {
            if (kind == 'L')
                takePendingInput();
            else
                waitMessage();
            if (!peekMessage(message)) return false;
        }
        return message.type == MSG_TIMER;
    }
};

TEST_P(Passes, ALookNeverTakesATimerItsOwnTimeMadeDue) {
    const PassCase& c = GetParam();
    start("wait 1000\n", false);
    ASSERT_TRUE(setTimer(graphics, 2, 100));
    ASSERT_EQ(waitUntil(c.start), c.start);
    std::vector<std::pair<std::int64_t, bool>> after;
    for (const char* kind = c.passes; *kind != '\0'; ++kind) {
        const bool timer = pass(*kind);
        after.emplace_back(backend().nowMs(), timer);
    }
    EXPECT_EQ(after, c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Wait, Passes,
    testing::Values(
        PassCase{"LookEndsOneMillisecondBeforeTheTimer", 98, "LW", {{99, false}, {100, true}}},
        PassCase{"LookEndsOnTheTimer", 99, "LW", {{100, false}, {100, true}}},
        PassCase{"LooksInARow", 98, "LLLL", {{99, false}, {100, false}, {101, true}, {102, false}}},
        PassCase{"TimerDueBeforeTheLookIsTakenFirst", 100, "LL", {{100, true}, {101, false}}}),
    [](const testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* line;
    std::vector<Seen> messages;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.line; }

class Actions : public Headless, public testing::WithParamInterface<ActionCase> {};

constexpr int NONE = NO_CHARACTER;

TEST_P(Actions, PostInputAsAUserWould) {
    start(std::string(GetParam().line) + "\n", false);
    addRunMenu();
    // Enough waits for every character of a `type`, and then some.
    std::vector<Seen> seen;
    for (int i = 0; i < 8; ++i) {
        waitUntil(1);
        for (const Seen& message : drain()) seen.push_back(message);
    }
    EXPECT_THAT(seen, ElementsAreArray(GetParam().messages)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Session, Actions,
    testing::Values(
        ActionCase{"key ctrl+p",
                   {{MSG_KEYDOWN, KEY_CONTROL, 1, NONE}, {MSG_KEYDOWN, 'P', 1, 'p'},
                    {MSG_KEYUP, 'P', 1, NONE}, {MSG_KEYUP, KEY_CONTROL, 1, NONE}}},
        ActionCase{"key A",
                   {{MSG_KEYDOWN, KEY_SHIFT, 1, NONE}, {MSG_KEYDOWN, 'A', 1, 'A'},
                    {MSG_KEYUP, 'A', 1, NONE}, {MSG_KEYUP, KEY_SHIFT, 1, NONE}}},
        ActionCase{"key KP_1", {{MSG_KEYDOWN, KEY_NUMPAD0 + 1, 1, '1'}, {MSG_KEYUP, KEY_NUMPAD0 + 1, 1, NONE}}},
        ActionCase{"key F1", {{MSG_KEYDOWN, KEY_F1, 1, NONE}, {MSG_KEYUP, KEY_F1, 1, NONE}}},
        ActionCase{"key Return", {{MSG_KEYDOWN, KEY_RETURN, 1, 13}, {MSG_KEYUP, KEY_RETURN, 1, NONE}}},
        ActionCase{"key !", {{MSG_KEYDOWN, KEY_OEM, 1, '!'}, {MSG_KEYUP, KEY_OEM, 1, NONE}}},
        ActionCase{"type a1 ",
                   {{MSG_KEYDOWN, 'A', 1, 'a'}, {MSG_KEYUP, 'A', 1, NONE},
                    {MSG_KEYDOWN, '1', 1, '1'}, {MSG_KEYUP, '1', 1, NONE},
                    {MSG_KEYDOWN, KEY_SPACE, 1, ' '}, {MSG_KEYUP, KEY_SPACE, 1, NONE}}},
        // A character of Latin-1 (written in UTF-8) is one key with that character.
        ActionCase{"type \u00e9\u00c9", {{MSG_KEYDOWN, KEY_OEM, 1, 0xE9}, {MSG_KEYUP, KEY_OEM, 1, NONE},
                                    {MSG_KEYDOWN, KEY_OEM, 1, 0xC9}, {MSG_KEYUP, KEY_OEM, 1, NONE}}},
        ActionCase{"key \u00e9", {{MSG_KEYDOWN, KEY_OEM, 1, 0xE9}, {MSG_KEYUP, KEY_OEM, 1, NONE}}},
        ActionCase{"click 300 257", {{MSG_LBUTTONDOWN, 0, (257 << 16) | 300, NONE}}},
        ActionCase{"click 600 514", {{MSG_LBUTTONDOWN, 0, (514 << 16) | 600, NONE}}},
        ActionCase{"menu 6", {{MSG_COMMAND, 6, 0, NONE}}},
        ActionCase{"close", {{MSG_CLOSE, 0, 0, NONE}}}));

// However long the text, the queue holds one character's key messages at a time.
TEST_F(Headless, TypeQueuesKeysAsTheyAreTyped) {
    const std::string text(5000, 'A');
    start("type " + text + "\n", false);
    std::string typed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        waitUntil(1);
        const std::vector<Seen> seen = drain();
        ASSERT_EQ(seen.size(), 4u) << "Shift, A down, A up, Shift";
        typed += static_cast<char>(seen[1].character);
    }
    EXPECT_EQ(typed, text);
    waitUntil(1);
    EXPECT_TRUE(drain().empty());
}

TEST_F(Headless, ClosesTheGraphicsWindowOnceAfterTheLastAction) {
    start("wait 50\nclick 1 1\n");
    waitUntil(NO_DEADLINE);
    waitUntil(NO_DEADLINE);
    drain();
    EXPECT_EQ(waitUntil(NO_DEADLINE), 50);
    ASSERT_EQ(drain(), (std::vector<Seen>{{MSG_CLOSE, 0, 0, NONE}}));
    // A program that keeps going with timers is let run a while, untouched.
    EXPECT_EQ(waitUntil(3000), 3000);
    EXPECT_EQ(waitUntil(10050), 10050);
    EXPECT_TRUE(drain().empty());
}

TEST_F(Headless, AnEmptySessionClosesAtOnceAndNeverTheTextWindowInstead) {
    start("");
    waitUntil(NO_DEADLINE);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.window, graphics);
    EXPECT_EQ(message.type, MSG_CLOSE);
    dispatchMessage(message);   // default handling destroys it
    EXPECT_FALSE(isWindow(graphics));
    start("close\n");
    waitUntil(NO_DEADLINE);
    destroyWindow(graphics);
    waitUntil(NO_DEADLINE);   // the session is over: nothing left to close
    while (peekMessage(message)) {
        EXPECT_NE(message.type, MSG_CLOSE);
        dispatchMessage(message);
    }
    EXPECT_TRUE(isWindow(text));
}

using HeadlessDeathTest = Headless;

// Checked at the program's first wait against its window (601 by 515 with the
// menu), before any action is carried out.
TEST_F(HeadlessDeathTest, ClicksAndCommandsThatMissTheWindowStopTheRun) {
    const struct {
        const char* session;
        const char* error;
    } cases[] = {
        {"key a\nclick 601 0", "^test.session:2: click 601 0 is outside the graphics window's client area of 601 by 515 pixels\n$"},
        {"click 0 515", "^test.session:1: click 0 515 is outside the graphics window's client area of 601 by 515 pixels\n$"},
        // Whatever the sign or size, a click outside is named as it was written.
        {"click -5 10", "^test.session:1: click -5 10 is outside the graphics window's client area of 601 by 515 pixels\n$"},
        {"click 0 -1", "^test.session:1: click 0 -1 is outside the graphics window's client area of 601 by 515 pixels\n$"},
        {"click 65536 0", "^test.session:1: click 65536 0 is outside the graphics window's client area of 601 by 515 pixels\n$"},
        {"click 3 -99999999999999999999",
         "^test.session:1: click 3 -99999999999999999999 is outside the graphics window's client area of 601 by 515 pixels\n$"},
        {"menu 0", "^test.session:1: menu 0 is not a menu command; the commands are 6\n$"},
        {"menu 9", "^test.session:1: menu 9 is not a menu command; the commands are 6\n$"},   // grayed
        {"capture /nonexistent/x.png",
         "^test.session:1: cannot write capture file /nonexistent/x.png: No such file or directory\n$"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                start(c.session);
                DrawContext* context = getDC(graphics);   // a picture to capture
                rectangle(context, 0, 0, 5, 5);
                releaseDC(graphics, context);
                addRunMenu();
                waitUntil(NO_DEADLINE);
                if (!drain().empty()) std::exit(0);   // nothing may reach the window first
                waitUntil(NO_DEADLINE);
            },
            testing::ExitedWithCode(2), c.error)
            << c.session;
    }
    EXPECT_EXIT(
        {
            start("menu 1");
            waitUntil(NO_DEADLINE);
        },
        testing::ExitedWithCode(2), "^test.session:1: menu 1: the graphics window has no menu commands\n$");
}

TEST_F(HeadlessDeathTest, AProgramThatOutlivesItsSessionIsStopped) {
    EXPECT_EXIT(
        {
            start("");
            waitUntil(NO_DEADLINE);
            waitUntil(NO_DEADLINE);
        },
        testing::ExitedWithCode(3), "^kanvo: the session has ended but the program is still running\n$");
    EXPECT_EXIT(
        {
            start("wait 100");
            waitUntil(NO_DEADLINE);
            waitUntil(NO_DEADLINE);
            waitUntil(5000);
            waitUntil(10101);   // more than 10 s after the end
        },
        testing::ExitedWithCode(3), "the session has ended but the program is still running");
}

// ---- the prompt dialog ----

void put16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}
void putText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    for (char c : text) put16(bytes, static_cast<unsigned char>(c));
    put16(bytes, 0);
}
void putItem(std::vector<std::uint8_t>& bytes, std::uint32_t style, int id, unsigned atom, const std::string& text) {
    while (bytes.size() % 4) bytes.push_back(0);
    put32(bytes, style);
    put32(bytes, 0);
    for (int v : {8, 8, 50, 14}) put16(bytes, v);
    put16(bytes, id);
    put16(bytes, 0xFFFF);
    put16(bytes, atom);
    putText(bytes, text);
    put16(bytes, 0);
}

// A prompt with a static text, an edit box and an "Okay" default button whose
// id is not IDOK, so a reply that presses the wrong button is seen.
std::vector<std::uint8_t> promptTemplate() {
    std::vector<std::uint8_t> bytes;
    put32(bytes, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME);
    put32(bytes, 0);
    put16(bytes, 4);
    for (int v : {50, 50, 185, 92}) put16(bytes, v);
    put16(bytes, 0);
    put16(bytes, 0);
    putText(bytes, "prompt");
    putItem(bytes, WS_CHILD | WS_VISIBLE | SS_LEFT, 103, CONTROL_STATIC, "Your name?      ");
    putItem(bytes, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 104, CONTROL_BUTTON, "Cancel");
    putItem(bytes, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE, 102, CONTROL_EDIT, "");
    putItem(bytes, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 101, CONTROL_BUTTON, "Okay");
    return bytes;
}

std::string reply;
std::intptr_t promptProc(Window* dialog, std::uint32_t type, std::uintptr_t wParam, std::intptr_t) {
    if (type == MSG_INITDIALOG) return 1;
    if (type == MSG_COMMAND && wParam == 101) {
        char buffer[256];
        getDlgItemText(dialog, 102, buffer, sizeof buffer);
        reply = buffer;
        endDialog(dialog, 7);
        return 1;
    }
    return 0;
}

TEST_F(Headless, ReplyFillsTheEditBoxAndPressesTheDefaultButton) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "GoogleTest cannot capture stderr in a WebAssembly process (its dup2 reopens the file)";
#endif
    start("wait 30\nreply Ada # not a comment\n");
    setTimer(graphics, 1, 20);   // the dialog loop waits with a deadline, as a real program does
    const auto bytes = promptTemplate();
    reply.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialogBoxIndirect(bytes.data(), bytes.size(), graphics, promptProc, 0), 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kanvo: dialog \"prompt\": Your name?\n");
    EXPECT_EQ(reply, "Ada # not a comment");
    EXPECT_EQ(backend().nowMs(), 30);
}

TEST_F(Headless, ReplyWaitsForADialogToOpen) {
    start("reply later\n");
    EXPECT_EQ(waitUntil(4000), 4000);   // no dialog yet: time passes
    const auto bytes = promptTemplate();
    reply.clear();
    EXPECT_EQ(dialogBoxIndirect(bytes.data(), bytes.size(), graphics, promptProc, 0), 7);
    EXPECT_EQ(reply, "later");
}

// Once the session is over the user presses the button of the dialog that
// is open, once (the edit box left empty); one still unanswered after that is
// named in the log before the run stops.
TEST_F(HeadlessDeathTest, ADialogOpenAfterTheSessionIsPressedOnce) {
    EXPECT_EXIT(
        {
            start("wait 10\n");
            const auto bytes = promptTemplate();
            reply = "unchanged";
            if (dialogBoxIndirect(bytes.data(), bytes.size(), graphics, promptProc, 0) != 7 || !reply.empty())
                std::exit(1);
            dialogBoxIndirect(bytes.data(), bytes.size(), graphics, promptProc, 0);
        },
        testing::ExitedWithCode(3),
        "^kanvo: dialog \"prompt\": Your name\\?\nkanvo: dialog \"prompt\": Your name\\?\n"
        "kanvo: the session has ended but the program is still running\n$");
}

TEST_F(HeadlessDeathTest, ReplyWithNoDialogForTenSecondsStopsTheRun) {
    EXPECT_EXIT(
        {
            start("wait 5\n\n# no dialog comes\nreply x\n");
            waitUntil(NO_DEADLINE);
            waitUntil(9000);
            waitUntil(10006);
        },
        testing::ExitedWithCode(3), "^test.session:4: no dialog to reply to\n$");
    EXPECT_EXIT(
        {
            start("reply x\n");
            waitUntil(NO_DEADLINE);
        },
        testing::ExitedWithCode(3), "^test.session:1: no dialog to reply to\n$");
}

// ---- the environment ----

struct EnvironmentCase {
    const char* name;
    const char* session;   // written to town.session; null: KANVO_SESSION names a missing file
    const char* capture;   // relative to the test directory, or null
    const char* error;     // a regular expression for stderr
};
inline void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class Environment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(Environment, BadSettingsStopTheRunBeforeItStarts) {
    const EnvironmentCase& c = GetParam();
    char pattern[] = "/tmp/kanvo-env-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    if (c.session) std::ofstream(dir + "/town.session") << c.session;
    EXPECT_EXIT(
        {
            setenv("KANVO_SESSION", (dir + (c.session ? "/town.session" : "/missing.session")).c_str(), 1);
            if (c.capture) setenv("KANVO_CAPTURE", (dir + "/" + c.capture).c_str(), 1);
            if (chdir(dir.c_str()) != 0) std::exit(99);
            host::headless::createFromEnvironment();
            std::exit(0);
        },
        testing::ExitedWithCode(2), c.error);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, Environment,
    testing::Values(
        EnvironmentCase{"BadLine", "# run\n\nwiat 100\n", nullptr, "^/tmp/kanvo-env-\\S*/town.session:3: unknown verb 'wiat'; did you mean 'wait'\\?\n$"},
        EnvironmentCase{"BadKey", "key enter\n", nullptr, "town.session:1: unknown key 'enter'; did you mean 'Return'\\?\n$"},
        EnvironmentCase{"MissingSession", nullptr, nullptr,
                        "^kanvo: cannot read session file .*/missing.session: No such file or directory\n$"},
        EnvironmentCase{"CaptureExtension", "", "run.bmp", "^kanvo: capture file .*/run.bmp must end in .png or .gif\n$"},
        EnvironmentCase{"CaptureFolder", "", "no/run.png",
                        "^kanvo: cannot write capture file .*/no/run.png: No such file or directory\n$"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

// An endless file is read only as far as the limit. Windows has no endless
// file at a path; a pipe whose writer never stops stands in for one there.
TEST(EnvironmentDeathTest, AnEndlessSessionFileIsTooLong) {
#ifdef _WIN32
    EXPECT_EXIT(
        {
            // In the dying process, which reads it.
            const test_support::EndlessPipe endless("session");
            setenv("KANVO_SESSION", endless.path().c_str(), 1);
            host::headless::createFromEnvironment();
            std::exit(0);
        },
        testing::ExitedWithCode(2), R"(^\\\\\.\\pipe\\kanvo-endless-\d+-session: too long)" "\n$");
#else
    EXPECT_EXIT(
        {
            setenv("KANVO_SESSION", "/dev/zero", 1);
            host::headless::createFromEnvironment();
            std::exit(0);
        },
        testing::ExitedWithCode(2), "^/dev/zero: too long\n$");
#endif
}

// A FIFO that nobody writes is an empty session, read at once: the virtual
// user closes the window instead of the program hanging in the open.
TEST(EnvironmentDeathTest, AFifoWithNoWriterIsAnEmptySession) {
#ifdef _WIN32
    // A pipe lives outside the folders there, and one whose server has gone
    // cannot be opened at all, so no pipe is one with no writer.
    GTEST_SKIP() << "Windows has no FIFOs: a pipe with no writer cannot be opened";
#else
    const std::string fifo = testing::TempDir() + "kanvo-session-fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
            setenv("KANVO_SESSION", fifo.c_str(), 1);
            alarm(10);   // a blocking open would end the child by SIGALRM instead
            host::headless::createFromEnvironment();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    ::unlink(fifo.c_str());
#endif
}

}  // namespace
