// console_child_windows.h: a program started in a console of its own, as a
// user starts one from a command prompt, that a test then stops with a
// console event, as the user's Ctrl+C or Ctrl+Break would (Windows tests
// only). Its stdout and stderr go to files in its folder.
//
// To send an event the test process joins the child's console for a moment;
// a handler of its own takes the event there too, so the test goes on.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

class ConsoleChild {
public:
    using Variables = std::vector<std::pair<std::wstring, std::wstring>>;

    // Starts program in folder with variables added to this environment,
    // ready for event: a Ctrl+Break goes to the child's own process group,
    // a Ctrl+C (which such a group ignores) to its whole console.
    ConsoleChild(const std::filesystem::path& program, const std::filesystem::path& folder, const Variables& variables,
                 DWORD event)
        : folder_(folder), event_(event) {
        const DWORD group = event == CTRL_BREAK_EVENT ? CREATE_NEW_PROCESS_GROUP : 0;
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const HANDLE out = CreateFileW(outputPath().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        const HANDLE err = CreateFileW(errorPath().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        for (const auto& [name, value] : variables) SetEnvironmentVariableW(name.c_str(), value.c_str());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = out;
        startup.hStdError = err;
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        started_ = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                   CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                  CREATE_NEW_CONSOLE | group, nullptr, folder.wstring().c_str(), &startup, &process_);
        for (const auto& variable : variables) SetEnvironmentVariableW(variable.first.c_str(), nullptr);
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
        if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    }
    ~ConsoleChild() {
        if (!started_) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    ConsoleChild(const ConsoleChild&) = delete;
    ConsoleChild& operator=(const ConsoleChild&) = delete;

    bool started() const { return started_; }

    // Sends the event to the child; false when the system cannot.
    bool send() {
        SetConsoleCtrlHandler(takeEvent, TRUE);
        FreeConsole();
        const DWORD group = event_ == CTRL_BREAK_EVENT ? process_.dwProcessId : 0;
        const bool sent = AttachConsole(process_.dwProcessId) && GenerateConsoleCtrlEvent(event_, group);
        FreeConsole();
        return sent;
    }


    // Checks ready every 20 ms until it holds, the child ends, or timeout.
    bool waitUntil(const std::function<bool()>& ready, std::chrono::seconds timeout) const {
        const auto giveUp = std::chrono::steady_clock::now() + timeout;
        while (!ready()) {
            if (std::chrono::steady_clock::now() >= giveUp || WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0)
                return ready();
        }
        return true;
    }

    // Its exit code once it has ended within timeout; STILL_ACTIVE otherwise.
    DWORD exitCode(std::chrono::milliseconds timeout) const {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0)
            GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    std::string output() const { return contents(outputPath()); }
    std::string errors() const { return contents(errorPath()); }

private:
    static BOOL WINAPI takeEvent(DWORD) { return TRUE; }
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path outputPath() const { return folder_ / "stdout.txt"; }
    std::filesystem::path errorPath() const { return folder_ / "stderr.txt"; }

    std::filesystem::path folder_;
    DWORD event_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace test_support

// What a test that needs the event says when send fails for want of it:
// Wine, which runs these tests here, generates Ctrl+C but not Ctrl+Break.
#define SKIP_IF_UNSENDABLE(child, event)                                                              \
    if (!(child).send()) {                                                                            \
        if ((event) == CTRL_BREAK_EVENT) GTEST_SKIP() << "this system cannot generate a Ctrl+Break"; \
        FAIL() << "cannot send the console event";                                                    \
    }
