// stop_signals_windows_test.cpp: a console's Ctrl+C or Ctrl+Break ends a
// program that never waits for a message: it exits with the status a POSIX
// shell shows for SIGINT, with one line on stderr.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/console_child_windows.h"

namespace {

struct Request {
    const char* name;
    DWORD event;
    const char* line;
};
void PrintTo(const Request& request, std::ostream* os) { *os << request.name; }

class StopRequests : public testing::TestWithParam<Request> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("kanvo-stop-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path folder_;
};

TEST_P(StopRequests, EndAProgramThatIsNotWaiting) {
    const Request& request = GetParam();
    {
        // A session, so that the stop is all stderr says.
        const std::filesystem::path session = folder_ / "empty.session";
        std::FILE* empty = std::fopen(session.string().c_str(), "wb");
        ASSERT_NE(empty, nullptr);
        std::fclose(empty);
        test_support::ConsoleChild spins(HOST_SPINS_PROGRAM, folder_, {{L"KANVO_SESSION", session.wstring()}},
                                         request.event);
        ASSERT_TRUE(spins.started());
        ASSERT_TRUE(spins.waitUntil([&] { return spins.output().find("spinning") != std::string::npos; }, std::chrono::seconds(30)))
            << spins.output();
        SKIP_IF_UNSENDABLE(spins, request.event);
        EXPECT_EQ(spins.exitCode(std::chrono::seconds(30)), 130u);
        EXPECT_EQ(spins.errors(), request.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Console, StopRequests,
    testing::Values(Request{"CtrlC", CTRL_C_EVENT, "kanvo: stopped by Ctrl+C while not waiting for events\r\n"},
                    Request{"CtrlBreak", CTRL_BREAK_EVENT, "kanvo: stopped by Ctrl+Break while not waiting for events\r\n"}),
    [](const testing::TestParamInfo<Request>& info) { return std::string(info.param.name); });

}  // namespace
