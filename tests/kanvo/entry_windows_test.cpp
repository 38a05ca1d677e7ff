// entry_windows_test.cpp: a whole program (programs/ending.cpp) run headless
// as a user runs it from a command prompt, through the package's main, in a
// process of its own started with CreateProcess: ending on its own in each
// way a program can end, the cases of entry_cases.h that the POSIX test runs
// too, with Windows' own status for exit(-1).
//
// The POSIX test's runs under a memory or a file size limit have no
// counterpart here. Windows has no file size limit at all. Its one memory
// limit a parent can set, a job's, is not enforced by Wine, which runs these
// tests (a child in a job of 50 MiB allocates 4 GiB there), so a run out of
// real memory cannot be made; the "throw" and "noexcept" endings still end
// a run out of memory as an allocation failure does.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/kanvo/entry_cases.h"

namespace {

namespace fs = std::filesystem;
using namespace entry_cases;

constexpr std::chrono::seconds CHILD_TIMEOUT(120);   // a run that hangs is ended then

// Runs program in folder with variables added to this environment and its
// stderr in folder/stderr.txt, with no console of its own (whose helper
// process would hold the file open after the program's end). Its exit code,
// or STILL_ACTIVE when it has not ended within timeout (it is ended then).
DWORD runProgram(const fs::path& program, const fs::path& folder,
                 const std::vector<std::pair<std::wstring, std::wstring>>& variables, std::chrono::seconds timeout) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE errors = CreateFileW((folder / "stderr.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (errors == INVALID_HANDLE_VALUE) return STILL_ACTIVE;
    for (const auto& [name, value] : variables) SetEnvironmentVariableW(name.c_str(), value.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = errors;
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                                        nullptr, folder.c_str(), &startup, &process);
    for (const auto& variable : variables) SetEnvironmentVariableW(variable.first.c_str(), nullptr);
    CloseHandle(errors);
    if (!started) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout.count() * 1000)) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, STILL_ACTIVE);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

class EndingTest : public testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kanvo-entry-" + std::to_string(GetCurrentProcessId()) + "-" + GetParam().ending);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Runs the program in the folder as the POSIX entry test runs it:
    // headless, acting out RECORD_AND_CLICK, capturing to run.gif, ending as
    // ending says.
    Outcome run(const char* ending) {
        std::ofstream(folder_ / "test.session", std::ios::binary) << RECORD_AND_CLICK;
        const std::string name(ending);
        const DWORD code = runProgram(ENDING_PROGRAM, folder_,
                                      {{L"KANVO_PLATFORM", L"headless"},
                                       {L"KANVO_SESSION", L"test.session"},
                                       {L"KANVO_CAPTURE", L"run.gif"},
                                       {L"ENDING", std::wstring(name.begin(), name.end())}},
                                      CHILD_TIMEOUT);
        // DWORD to int: -1 is 0xFFFFFFFF read unsigned.
        return {static_cast<int>(code), contents(folder_ / "stderr.txt")};
    }

    fs::path folder_;
};

TEST_P(EndingTest, KeepsTheLastTicksAndTheCapture) {
    expectEnding(GetParam(), run(GetParam().ending), folder_);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, testing::ValuesIn(ENDINGS), endingName);

}  // namespace
