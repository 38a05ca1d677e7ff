// stop_signal_windows_test.cpp: traffic.exe run headless, recording with a
// GIF capture, stopped from its console by Ctrl+C or Ctrl+Break as a user at
// a command prompt would stop it. It ends at its next wait, so the pending
// ticks and the capture are written, with the status a POSIX shell shows for
// SIGINT.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/console_child_windows.h"

namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Request {
    const char* name;
    DWORD event;
};
void PrintTo(const Request& request, std::ostream* os) { *os << request.name; }

class StopRequestTest : public testing::TestWithParam<Request> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("kanvo-stop-app-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path folder_;
};

TEST_P(StopRequestTest, KeepsThePendingTicksAndTheCaptureAndExitsAsInterrupted) {
    // Recording on, then logging on so that the console shows the run going;
    // the ticks that follow stay pending, and the wait outlasts the test.
    std::ofstream(folder_ / "test.session") << "key ctrl+r\nkey ctrl+l\nwait 100000000\n";
    {
        test_support::ConsoleChild traffic(KANVO_BINARY_DIR "/traffic.exe", folder_,
                                           {{L"KANVO_PLATFORM", L"headless"},
                                            {L"KANVO_SESSION", L"test.session"},
                                            {L"KANVO_CAPTURE", L"run.gif"},
                                            {L"KANVO_CONSOLE", L"console.txt"}},
                                           GetParam().event);
        ASSERT_TRUE(traffic.started());
        // A few frames logged: recording is on and ticks have been delivered.
        const auto lines = [&] {
            const std::string text = contents(folder_ / "console.txt");
            return std::count(text.begin(), text.end(), '\n');
        };
        ASSERT_TRUE(traffic.waitUntil([&] { return lines() >= 300; }, std::chrono::seconds(30))) << traffic.errors();
        SKIP_IF_UNSENDABLE(traffic, GetParam().event);
        EXPECT_EQ(traffic.exitCode(std::chrono::seconds(30)), 130u) << traffic.errors();
    }
    EXPECT_TRUE(std::regex_match(contents(folder_ / "KANVO.SCR"), std::regex("KANVO_PERIODIC\\([1-9][0-9]*\\);\n")))
        << contents(folder_ / "KANVO.SCR");
    const std::string gif = contents(folder_ / "run.gif");
    ASSERT_GT(gif.size(), 100u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), '\x3B') << "the GIF has no trailer";
}

INSTANTIATE_TEST_SUITE_P(Console, StopRequestTest,
                         testing::Values(Request{"CtrlC", CTRL_C_EVENT}, Request{"CtrlBreak", CTRL_BREAK_EVENT}),
                         [](const testing::TestParamInfo<Request>& info) { return std::string(info.param.name); });

}  // namespace
