// script_test.cpp: the script recorder and player: the line scanner on its
// own, then recording and playback through the real wait on an open package
// in a temporary directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "host/window/regular_file.h"
#include "kanvo/script_line.h"
#include "tests/file_size_limit.h"
#include "tests/kanvo/fixture.h"

namespace kanvo {
namespace {

// ---- the line scanner -------------------------------------------------------

struct LineCase {
    const char* text;
    int kind;
    int x = 0, y = 0;
    int key = 0;      // as an unsigned 8-bit value
    int ticks = 0;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const LineCase& c, std::ostream* os) { *os << c.text; }

class ScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineTest, ReadsTheEventTheLineNames) {
    const LineCase& c = GetParam();
    // An exact-size copy, so that a scan past the end of the line is caught by
    // the address sanitizer.
    std::string copy(c.text);
    std::unique_ptr<char[]> exact(new char[copy.size()]);
    std::memcpy(exact.get(), copy.data(), copy.size());
    ScriptLine line = parse_script_line(exact.get(), copy.size());
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.x, c.x);
    EXPECT_EQ(line.y, c.y);
    EXPECT_EQ(static_cast<unsigned char>(line.key), c.key);
    EXPECT_EQ(line.ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptLineTest, ::testing::Values(
    LineCase{"KANVO_MOUSE(10, -20);\n", KANVO_MOUSE, 10, -20},
    LineCase{"KANVO_MOUSE(12,34);\n", KANVO_MOUSE, 12, 34},
    LineCase{"KANVO_MOUSE(-5, -7);\n", KANVO_MOUSE, -5, -7},
    LineCase{"abcdefMOUSE(1, 2);\n", KANVO_MOUSE, 1, 2},          // the prefix is not compared
    LineCase{"KANVO_MOUSE(--3, 4-5);\n", KANVO_MOUSE, 0, 4},      // a token converts up to its first non-digit
    LineCase{"KANVO_MOUSE(7);\n", KANVO_MOUSE, 7, 0},             // a missing number reads as 0
    LineCase{"KANVO_M", KANVO_MOUSE, 0, 0},
    LineCase{"KANVO_MOUSE(12", KANVO_MOUSE, 12, 0},
    LineCase{"KANVO_MOUSE(2147483647, -2147483648);\n", KANVO_MOUSE, INT_MAX, INT_MIN},
    // Only 11 characters of a token count, and the value saturates; the rest
    // of the token is skipped, not read as the next number.
    LineCase{"KANVO_MOUSE(1234567890123456, 5);\n", KANVO_MOUSE, INT_MAX, 5},
    LineCase{"KANVO_MOUSE(-99999999999999, -2147483649);\n", KANVO_MOUSE, INT_MIN, INT_MIN},
    LineCase{"KANVO_MOUSE(12345678901", KANVO_MOUSE, INT_MAX, 0},
    LineCase{"KANVO_KBD(97);\n", KANVO_KBD, 0, 0, 97},
    LineCase{"KANVO_KBD(321);\n", KANVO_KBD, 0, 0, 65},
    LineCase{"KANVO_KBD(-23);\n", KANVO_KBD, 0, 0, 233},
    LineCase{"KANVO_KBD(-128);\n", KANVO_KBD, 0, 0, 128},
    LineCase{"KANVO_KBD(99999999999999);\n", KANVO_KBD, 0, 0, 255},   // INT_MAX's low 8 bits
    LineCase{"KANVO_KBD();\n", KANVO_KBD, 0, 0, 0},
    LineCase{"KANVO_PERIODIC(3);\n", KANVO_PERIODIC, 0, 0, 0, 3},
    LineCase{"KANVO_PERIODIC(-3);\n", KANVO_PERIODIC, 0, 0, 0, 3},   // tick counts take digits only
    LineCase{"KANVO_PERIODIC(99999999999999);\n", KANVO_PERIODIC, 0, 0, 0, INT_MAX},
    LineCase{"KANVO_P", KANVO_PERIODIC, 0, 0, 0, 0},
    LineCase{"          \n", KANVO_NONE},
    LineCase{"KANVO_QUIT;\n", KANVO_NONE},
    LineCase{"KANVO_", KANVO_NONE},
    LineCase{"KANVO_\n", KANVO_NONE},
    LineCase{"", KANVO_NONE}));

TEST(ScriptLine, ScansStopAtTheGivenLength) {
    const char text[] = "KANVO_MOUSE(12, 34);\n";
    ScriptLine line = parse_script_line(text, std::strlen("KANVO_MOUSE(1"));
    EXPECT_EQ(line.x, 1);
    EXPECT_EQ(line.y, 0);
    EXPECT_EQ(parse_script_line(text, 6).kind, KANVO_NONE);
}

TEST(ScriptLine, BlankLinesAreALineEndAlone) {
    EXPECT_TRUE(is_blank_script_line("\n", 1));
    EXPECT_TRUE(is_blank_script_line("\r\n", 2));
    EXPECT_FALSE(is_blank_script_line(" \n", 2));
    EXPECT_FALSE(is_blank_script_line("\r", 1));
    EXPECT_FALSE(is_blank_script_line("", 0));
}

// ---- recording and playback -------------------------------------------------

std::string read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const char* path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Delivered {
    int kind;
    int x = 0, y = 0;
    char key = 0;
    bool operator==(const Delivered&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivered& e) {
    return out << "{kind " << e.kind << ", " << e.x << ", " << e.y << ", key " << int(e.key) << "}";
}

class ScriptTest : public kanvo_test::PackageTest {
protected:
    // The virtual user lets time pass, so timer messages arrive; input comes
    // from the tests themselves.
    host::headless::Options options() override {
        host::headless::Options o;
        o.session = kanvo_test::session("wait 86400000\n");
        return o;
    }

    Delivered next_event() {
        Delivered e{0};
        e.kind = KANVO_next_event(&e.x, &e.y, &e.key);
        return e;
    }

    // One wait that ends with a tick: a single step, at the next timer message.
    Delivered tick() {
        KANVO_animate(KANVO_ANI_STEP);
        return next_event();
    }

    Delivered click(int x, int y) {
        int column = run_state().windows.origin.x + x, row = run_state().windows.origin.y - y;
        host::postInput(run_state().windows.graphicsWindow, host::MSG_LBUTTONDOWN, 0, (row << 16) | column);
        return next_event();
    }

    Delivered type(char c) {
        host::postInput(run_state().windows.graphicsWindow, host::MSG_CHAR, static_cast<unsigned char>(c), 0);
        return next_event();
    }

    bool checked(int command) {
        for (int i = 0; i < host::menuItemCount(run_state().windows.runMenu); ++i) {
            const host::MenuItem* item = host::menuItemAt(run_state().windows.runMenu, i);
            if (item->id == static_cast<std::uintptr_t>(command) && !(item->flags & host::MF_SEPARATOR))
                return (item->flags & host::MF_CHECKED) != 0;
        }
        ADD_FAILURE() << "no menu item " << command;
        return false;
    }

    // The newest line of the log console, as stored.
    std::string last_console_line() {
        if (run_state().console.oldest == -1) return "";
        host::MemoryBlock* block = run_state().console.lines[(run_state().console.next + CONSOLE_LINES - 1) % CONSOLE_LINES];
        std::string text(static_cast<const char*>(host::lockBlock(block)));
        host::unlockBlock(block);
        return text;
    }

    // The log console's lines without their newlines, which a repaint of the
    // text window may already have taken off.
    static std::vector<std::string> console_texts() {
        std::vector<std::string> lines = kanvo_test::consoleLines();
        for (std::string& line : lines)
            if (!line.empty() && line.back() == '\n') line.pop_back();
        return lines;
    }
};

constexpr const char* RECORD_EXAMPLE =
    "KANVO_PERIODIC(3);\nKANVO_MOUSE(10, -20);\nKANVO_PERIODIC(2);\nKANVO_KBD(97);\n";

TEST_F(ScriptTest, RecordingWritesRunsOfTicksAndEachOtherEvent) {
    toggle_recording();
    EXPECT_TRUE(checked(CMD_RECORD));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    ASSERT_EQ(click(10, -20), (Delivered{KANVO_MOUSE, 10, -20}));
    for (int i = 0; i < 2; ++i) ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    ASSERT_EQ(type('a'), (Delivered{KANVO_KBD, 0, 0, 'a'}));
    toggle_recording();
    EXPECT_FALSE(checked(CMD_RECORD));
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), RECORD_EXAMPLE);
}

// A run of ticks keeps one line, rewritten in place at every tick, so the
// file is whole at every moment; switching recording off leaves it so.
TEST_F(ScriptTest, ARunOfTicksIsOnDiskAfterEachTick) {
    toggle_recording();
    for (int i = 1; i <= 12; ++i) {
        ASSERT_EQ(tick().kind, KANVO_PERIODIC);
        ASSERT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_PERIODIC(" + std::to_string(i) + ");\n");
    }
    toggle_recording();
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_PERIODIC(12);\n");
}

TEST_F(ScriptTest, PlaybackDeliversOneEventPerWaitThenReportsTheEnd) {
    write_file(SCRIPT_FILE_NAME, RECORD_EXAMPLE);
    KANVO_animate(KANVO_ANI_RUN);
    toggle_playback();
    EXPECT_TRUE(checked(CMD_PLAYBACK));
    EXPECT_FALSE(run_state().events.animating);
    const Delivered expected[] = {
        {KANVO_PERIODIC}, {KANVO_PERIODIC}, {KANVO_PERIODIC}, {KANVO_MOUSE, 10, -20},
        {KANVO_PERIODIC}, {KANVO_PERIODIC}, {KANVO_KBD, 0, 0, 'a'},
    };
    for (const Delivered& e : expected) EXPECT_EQ(next_event(), e);
    // The next wait meets the end, stops playback and goes on with the user's
    // own input.
    EXPECT_EQ(click(7, 8), (Delivered{KANVO_MOUSE, 7, 8}));
    EXPECT_EQ(last_console_line(), "EOF encountered in script file KANVO.SCR\n");
    EXPECT_FALSE(run_state().events.playbackOn);
    EXPECT_FALSE(checked(CMD_PLAYBACK));

    // The stream stays open at its end: playing again meets the end at once.
    int stored = run_state().console.next;
    toggle_playback();
    EXPECT_FALSE(script_read_event());
    EXPECT_EQ(run_state().console.next, (stored + 1) % CONSOLE_LINES);
    EXPECT_EQ(last_console_line(), "EOF encountered in script file KANVO.SCR\n");
    request_play_one();
    EXPECT_FALSE(script_read_event());
    EXPECT_EQ(run_state().console.next, (stored + 2) % CONSOLE_LINES);
}

TEST_F(ScriptTest, PlayOneTakesOneTickOfARunPerRequest) {
    write_file(SCRIPT_FILE_NAME, "KANVO_PERIODIC(3);\nKANVO_KBD(98);\n");
    for (int i = 0; i < 3; ++i) {
        request_play_one();
        EXPECT_EQ(next_event().kind, KANVO_PERIODIC) << "request " << i;
        EXPECT_FALSE(run_state().events.playOneRequested);
        EXPECT_EQ(run_state().script.pendingTicks, 2 - i);
    }
    request_play_one();
    EXPECT_EQ(next_event(), (Delivered{KANVO_KBD, 0, 0, 'b'}));
}

TEST_F(ScriptTest, PlaybackSwitchedOffAndOnStartsAgainAtTheFirstLine) {
    write_file(SCRIPT_FILE_NAME, "KANVO_KBD(49);\nKANVO_PERIODIC(3);\n");
    toggle_playback();
    ASSERT_TRUE(script_read_event());
    ASSERT_TRUE(script_read_event());
    ASSERT_EQ(run_state().events.currentEvent.kind, KANVO_PERIODIC);
    toggle_playback();
    EXPECT_FALSE(checked(CMD_PLAYBACK));
    toggle_playback();
    ASSERT_TRUE(script_read_event());   // the dropped ticks are not played
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_KBD);
    EXPECT_EQ(run_state().events.currentEvent.key, '1');
}

TEST_F(ScriptTest, BlankLinesAreSkippedAndAnUnknownLineStopsQuietly) {
    write_file(SCRIPT_FILE_NAME, "\nKANVO_KBD(49);\n\n\r\n\nKANVO_KBD(50);\n          \nKANVO_KBD(51);\n");
    toggle_playback();
    ASSERT_TRUE(script_read_event());
    EXPECT_EQ(run_state().events.currentEvent.key, '1');
    ASSERT_TRUE(script_read_event());
    EXPECT_EQ(run_state().events.currentEvent.key, '2');
    EXPECT_FALSE(script_read_event());   // ten spaces name no event
    EXPECT_EQ(run_state().console.oldest, -1);    // and say nothing
    EXPECT_FALSE(run_state().events.playbackOn);
    EXPECT_FALSE(checked(CMD_PLAYBACK));
    // The stream stays after that line, so playback goes on with the next one.
    toggle_playback();
    ASSERT_TRUE(script_read_event());
    EXPECT_EQ(run_state().events.currentEvent.key, '3');
}

TEST_F(ScriptTest, PlaybackWithoutAFileReportsItAndUnchecks) {
    toggle_playback();
    EXPECT_TRUE(checked(CMD_PLAYBACK));
    EXPECT_FALSE(script_read_event());
    EXPECT_EQ(last_console_line(), "Cannot open script file KANVO.SCR for reading\n");
    EXPECT_FALSE(run_state().events.playbackOn);
    EXPECT_FALSE(checked(CMD_PLAYBACK));
}

TEST_F(ScriptTest, RecordingWithNoEventLeavesTheFileAlone) {
    toggle_recording();
    toggle_recording();
    EXPECT_FALSE(std::filesystem::exists(SCRIPT_FILE_NAME));
    write_file(SCRIPT_FILE_NAME, "KANVO_KBD(1);\n");
    toggle_recording();
    toggle_recording();
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_KBD(1);\n");
}

TEST_F(ScriptTest, AFileThatCannotBeWrittenIsReportedForEveryLine) {
    std::filesystem::create_directory(SCRIPT_FILE_NAME);
    toggle_recording();
    ASSERT_EQ(type('x').kind, KANVO_KBD);
    EXPECT_EQ(last_console_line(), "Cannot open script file KANVO.SCR for writing\n");
    ASSERT_EQ(type('y').kind, KANVO_KBD);
    EXPECT_EQ(run_state().console.next, 2);
    EXPECT_TRUE(run_state().events.recordingOn);
}

TEST_F(ScriptTest, EveryKeySurvivesARecordAndAPlayback) {
    toggle_recording();
    for (int code = 0; code < 256; ++code) script_write_event(KANVO_KBD, 0, 0, static_cast<char>(code));
    toggle_recording();
    // Keys above 127 stay written as negative 8-bit values.
    std::istringstream lines(read_file(SCRIPT_FILE_NAME));
    std::string line;
    for (int code = 0; code < 256 && std::getline(lines, line); ++code)
        EXPECT_EQ(line, "KANVO_KBD(" + std::to_string(static_cast<signed char>(code)) + ");") << code;

    toggle_playback();
    for (int code = 0; code < 256; ++code) {
        ASSERT_TRUE(script_read_event()) << code;
        EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_KBD);
        EXPECT_EQ(static_cast<unsigned char>(run_state().events.currentEvent.key), code);
    }
    EXPECT_FALSE(script_read_event());
}

TEST_F(ScriptTest, ALastLineWithoutALineFeedIsPlayed) {
    write_file(SCRIPT_FILE_NAME, "KANVO_MOUSE(1, 2);\nKANVO_KBD(65);");
    toggle_playback();
    ASSERT_TRUE(script_read_event());
    ASSERT_TRUE(script_read_event());
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_KBD);
    EXPECT_EQ(run_state().events.currentEvent.key, 'A');
    EXPECT_EQ(run_state().console.oldest, -1);
    EXPECT_FALSE(script_read_event());
    EXPECT_EQ(last_console_line(), "EOF encountered in script file KANVO.SCR\n");
}

TEST_F(ScriptTest, EachEventIsOnDiskAsSoonAsItIsDelivered) {
    toggle_recording();
    ASSERT_EQ(click(3, 4).kind, KANVO_MOUSE);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    ASSERT_EQ(type('q').kind, KANVO_KBD);
    ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    // Still recording, the stream open: the run of ticks in progress too.
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME),
              "KANVO_MOUSE(3, 4);\nKANVO_PERIODIC(10);\nKANVO_KBD(113);\nKANVO_PERIODIC(1);\n");
}

// Starting either kind of playback while recording ends the recording first:
// its pending ticks are written, and the file is then read from its start.
struct Starter {
    const char* name;
    void (*start)();
};
inline void PrintTo(const Starter& c, std::ostream* os) { *os << c.name; }

class ScriptPlaybackWhileRecordingTest : public ScriptTest, public ::testing::WithParamInterface<Starter> {};

TEST_P(ScriptPlaybackWhileRecordingTest, EndsTheRecordingFirst) {
    toggle_recording();
    ASSERT_EQ(click(5, 6).kind, KANVO_MOUSE);
    ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    GetParam().start();
    EXPECT_FALSE(run_state().events.recordingOn);
    EXPECT_FALSE(checked(CMD_RECORD));
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_MOUSE(5, 6);\nKANVO_PERIODIC(2);\n");
    EXPECT_EQ(next_event(), (Delivered{KANVO_MOUSE, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Starters, ScriptPlaybackWhileRecordingTest,
                         ::testing::Values(Starter{"Playback", &toggle_playback},
                                           Starter{"PlayOne", &request_play_one}),
                         [](const ::testing::TestParamInfo<Starter>& info) { return info.param.name; });

// A quit is written as no line, but it writes the ticks before it, and like
// any other event it opens (and empties) the file.
TEST_F(ScriptTest, AQuitWritesOnlyThePendingTicks) {
    for (int ticks : {0, 2}) {
        write_file(SCRIPT_FILE_NAME, "KANVO_KBD(1);\n");
        toggle_recording();
        for (int i = 0; i < ticks; ++i) ASSERT_EQ(tick().kind, KANVO_PERIODIC);
        host::postQuitMessage(0);
        ASSERT_EQ(next_event().kind, KANVO_QUIT);
        EXPECT_EQ(read_file(SCRIPT_FILE_NAME), ticks == 0 ? "" : "KANVO_PERIODIC(2);\n") << ticks << " ticks";
        toggle_recording();
    }
}

TEST_F(ScriptTest, RecordingAfterPlaybackDropsTheReadStreamAndItsTicks) {
    write_file(SCRIPT_FILE_NAME, "KANVO_PERIODIC(5);\nKANVO_KBD(1);\n");
    request_play_one();
    ASSERT_EQ(next_event().kind, KANVO_PERIODIC);
    ASSERT_EQ(run_state().script.pendingTicks, 4);
    toggle_playback();
    toggle_recording();   // stops the playback just started and closes the stream
    EXPECT_FALSE(run_state().events.playbackOn);
    EXPECT_FALSE(checked(CMD_PLAYBACK));
    EXPECT_EQ(run_state().script.pendingTicks, 0);
    ASSERT_EQ(type('z').kind, KANVO_KBD);
    toggle_recording();
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_KBD(122);\n");
}

// ---- files that refuse ------------------------------------------------------

// A line the system refuses is cut off again, so the file ends in a whole
// line; recording stops with one message naming the file and the reason.
TEST_F(ScriptTest, AFailedWriteIsReportedAndStopsTheRecording) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    toggle_recording();
    {
        test_support::FileSizeLimit limit(50);   // two mouse lines and part of a third
        for (int i = 0; i < 5; ++i) ASSERT_EQ(click(100 + i, -200).kind, KANVO_MOUSE);
        ASSERT_EQ(tick().kind, KANVO_PERIODIC);
        ASSERT_EQ(type('k').kind, KANVO_KBD);
    }
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_MOUSE(100, -200);\nKANVO_MOUSE(101, -200);\n");
    EXPECT_EQ(console_texts(), std::vector<std::string>{"Cannot write script file KANVO.SCR: File too large"});
    EXPECT_FALSE(run_state().events.recordingOn);
    EXPECT_FALSE(checked(CMD_RECORD));
    // Switched on again, it records afresh.
    toggle_recording();
    ASSERT_EQ(type('k').kind, KANVO_KBD);
    toggle_recording();
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_KBD(107);\n");
}

// A tick line that would grow past the limit is put back as it was: the
// file keeps the ticks it held, in a whole line.
TEST_F(ScriptTest, ARefusedTickLineKeepsTheLineBeforeIt) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    toggle_recording();
    ASSERT_EQ(type('k').kind, KANVO_KBD);   // 16 bytes
    {
        test_support::FileSizeLimit limit(16 + 19);   // room for "KANVO_PERIODIC(9);\n", not for 10
        for (int i = 0; i < 12; ++i) ASSERT_EQ(tick().kind, KANVO_PERIODIC);
        ASSERT_EQ(click(1, 1).kind, KANVO_MOUSE);
    }
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_KBD(107);\nKANVO_PERIODIC(9);\n");
    EXPECT_EQ(console_texts(), std::vector<std::string>{"Cannot write script file KANVO.SCR: File too large"});
    EXPECT_FALSE(run_state().events.recordingOn);
}

// A file that cannot be opened is tried at the first tick of a run and again
// when the run ends, not at every tick.
TEST_F(ScriptTest, AFileThatCannotBeOpenedIsTriedOncePerRunOfTicks) {
    std::filesystem::create_directory(SCRIPT_FILE_NAME);
    toggle_recording();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    EXPECT_EQ(console_texts(), std::vector<std::string>{"Cannot open script file KANVO.SCR for writing"});
    ASSERT_EQ(click(1, 1).kind, KANVO_MOUSE);   // the run's line, then the click's
    EXPECT_EQ(console_texts().size(), 3u);
    std::filesystem::remove(SCRIPT_FILE_NAME);
    ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    toggle_recording();
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_PERIODIC(1);\n");
}

// Another program recording into the file holds its lock: this one records
// nothing and leaves the file alone, but can still play it back.
TEST_F(ScriptTest, AFileBeingRecordedElsewhereIsNotRecordedButPlays) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "flock does nothing in a WebAssembly process: no other program can hold the lock";
#endif
    write_file(SCRIPT_FILE_NAME, "KANVO_KBD(65);\n");
    std::string reason;
    const int other = host::openRegularFile(SCRIPT_FILE_NAME, host::FileAccess::WRITE, reason);
    ASSERT_GE(other, 0) << reason;
    ASSERT_EQ(host::lockWholeFile(other), host::FileLock::LOCKED);

    toggle_recording();
    ASSERT_EQ(tick().kind, KANVO_PERIODIC);
    ASSERT_EQ(click(1, 2).kind, KANVO_MOUSE);   // writes the tick line, then the click
    ASSERT_EQ(click(3, 4).kind, KANVO_MOUSE);
    EXPECT_EQ(console_texts(), std::vector<std::string>{"Script file KANVO.SCR is in use by another program"});
    EXPECT_FALSE(run_state().events.recordingOn);
    EXPECT_FALSE(checked(CMD_RECORD));
    EXPECT_EQ(read_file(SCRIPT_FILE_NAME), "KANVO_KBD(65);\n");

    toggle_playback();
    EXPECT_EQ(next_event(), (Delivered{KANVO_KBD, 0, 0, 'A'}));
    ::close(other);
}

// A FIFO or a folder named KANVO.SCR is refused at once in both directions,
// with the messages a missing or unwritable file gives.
struct OddFile {
    const char* name;
    void (*make)();
};
inline void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

class ScriptOddFileTest : public ScriptTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(ScriptOddFileTest, IsRefusedWithoutBlocking) {
#ifdef __EMSCRIPTEN__
    if (std::string_view(GetParam().name) == "Fifo") GTEST_SKIP() << "node makes no FIFOs: mkfifo makes a regular file";
#endif
#ifdef _WIN32
    // KANVO.SCR, in the current folder, can name neither a pipe (they live
    // under \\.\pipe\) nor a device (their reserved names are others).
    if (std::string_view(GetParam().name) != "Folder")
        GTEST_SKIP() << "on Windows KANVO.SCR cannot name a pipe or a device";
#endif
    GetParam().make();
    toggle_recording();
    ASSERT_EQ(type('x').kind, KANVO_KBD);
    toggle_recording();
    toggle_playback();
    EXPECT_FALSE(script_read_event());
    EXPECT_EQ(console_texts(), (std::vector<std::string>{"Cannot open script file KANVO.SCR for writing",
                                                          "Cannot open script file KANVO.SCR for reading"}));
    EXPECT_FALSE(run_state().events.playbackOn);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptOddFileTest,
    ::testing::Values(OddFile{"Fifo", [] {
#ifndef _WIN32
                          ASSERT_EQ(mkfifo(SCRIPT_FILE_NAME, 0600), 0);
#endif
                      }},
                      OddFile{"Folder", [] { std::filesystem::create_directory(SCRIPT_FILE_NAME); }},
                      OddFile{"Device", [] { std::filesystem::create_symlink("/dev/zero", SCRIPT_FILE_NAME); }}),
    [](const ::testing::TestParamInfo<OddFile>& info) { return info.param.name; });

}  // namespace
}  // namespace kanvo
