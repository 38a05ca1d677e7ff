// entry_cases.h: the runs of programs/ending.cpp that end alike on every
// system, and what each must leave behind. The POSIX and the Windows entry
// tests start the program each in their own way and both check these cases
// with expectEnding, so the two cannot drift apart.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

namespace entry_cases {

// exit(-1) as a parent reads it: 255 where a status has 8 bits, -1 itself
// on Windows, where it has 32.
#ifdef _WIN32
constexpr int MINUS_ONE_STATUS = -1;
#else
constexpr int MINUS_ONE_STATUS = 255;
#endif

constexpr int OUT_OF_MEMORY_STATUS = 4;
constexpr const char* OUT_OF_MEMORY_LINE = "kanvo: out of memory; the program ends\n";

// Recording on, three ticks, a click, then ticks until the program ends at
// its twentieth: however it ends, the script holds the last ticks and the
// capture is written. The session's last line is a wait the program never
// sees to its end, which the headless back-end names as it exits.
constexpr const char* RECORD_AND_CLICK = "key ctrl+r\nwait 300\nclick 300 200\nwait 1000000\n";
constexpr const char* UNPLAYED_WAIT = "test.session:4: the program ended before this line\n";
constexpr const char* OUT_OF_MEMORY_THEN_UNPLAYED_WAIT =
    "kanvo: out of memory; the program ends\ntest.session:4: the program ended before this line\n";
constexpr const char* RECORDED = "KANVO_PERIODIC(3);\nKANVO_MOUSE(0, 57);\nKANVO_PERIODIC(17);\n";
// A second Display's dialog is answered once the session is over, so the
// whole session is played and only the refusal is told.
constexpr const char* SECOND_DISPLAY =
    "kanvo: a program makes one Display; this one is the second, so the program ends\n"
    "kanvo: dialog \"KANVO_gets\": Error: Attempted to instantiate multiple KANVO displays\n";

// One way for the program to end (its ENDING variable), run with
// RECORD_AND_CLICK and KANVO_CAPTURE=run.gif, and the status and stderr it
// must end with.
struct Ending {
    const char* ending;
    int status;
    const char* errors;
};
inline void PrintTo(const Ending& c, std::ostream* os) { *os << c.ending; }
inline std::string endingName(const testing::TestParamInfo<Ending>& info) { return info.param.ending; }

inline constexpr Ending ENDINGS[] = {
    {"return", 0, UNPLAYED_WAIT},
    {"exit", 0, UNPLAYED_WAIT},
    {"throw", OUT_OF_MEMORY_STATUS, OUT_OF_MEMORY_THEN_UNPLAYED_WAIT},
    {"noexcept", OUT_OF_MEMORY_STATUS, OUT_OF_MEMORY_THEN_UNPLAYED_WAIT},
    {"second", MINUS_ONE_STATUS, SECOND_DISPLAY},
};

inline std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What one run left: its status as the parent reads it (on POSIX 128 + N
// for a death by signal N) and its stderr.
struct Outcome {
    int status = -1;
    std::string errors;
};

// Lines as the program's stderr holds them: it is a text stream, whose lines
// end in CR LF on Windows.
inline std::string asWritten(std::string_view lines) {
#ifdef _WIN32
    std::string text;
    for (const char c : lines) text += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
    return text;
#else
    return std::string(lines);
#endif
}

// The run of c that ended with outcome in folder kept every tick in the
// script and finished its GIF, and ended as c says.
inline void expectEnding(const Ending& c, const Outcome& outcome, const std::filesystem::path& folder) {
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.errors, asWritten(c.errors));
    EXPECT_EQ(contents(folder / "KANVO.SCR"), RECORDED);
    const std::string gif = contents(folder / "run.gif");
    ASSERT_GT(gif.size(), 100u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), '\x3B') << "the GIF has no trailer";
}

}  // namespace entry_cases
