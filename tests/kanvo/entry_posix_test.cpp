// entry_posix_test.cpp: a whole program (programs/ending.cpp) run headless
// as a user runs it, through the package's main, in a process of its own:
// ending on its own in each way a program can end (the cases of
// entry_cases.h, which entry_windows_test.cpp runs too), out of memory, and
// under a file size limit with the signal it raises at its default action.
// The last two stay POSIX only: the program's limits are set with setrlimit,
// and Windows has no file size limit, and no memory limit that Wine, which
// runs the Windows tests, enforces.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kanvo/entry_cases.h"
#include "tests/kanvo/fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace entry_cases;

constexpr const char* ENDING_PROGRAM = KANVO_BINARY_DIR "/tests/kanvo/ending";
constexpr unsigned CHILD_SECONDS = 120;   // a run that hangs is killed by its alarm
constexpr rlim_t NO_LIMIT = RLIM_INFINITY;

// How one run is set up: what the program does at its end, the session, the
// limits of the process, the files it is to write.
struct Launch {
    const char* ending = "return";
    std::string session;
    rlim_t fileSize = NO_LIMIT;       // RLIMIT_FSIZE, bytes
    rlim_t addressSpace = NO_LIMIT;   // RLIMIT_AS, bytes
    const char* capture = "";         // KANVO_CAPTURE, when not empty
    bool console = false;             // KANVO_CONSOLE=console.txt
};

class EntryTest : public testing::Test {
protected:
#ifdef __EMSCRIPTEN__
    // A WebAssembly program under node cannot start a child process.
    void SetUp() override { GTEST_SKIP() << "runs a program as a child process"; }
#endif

    // Runs the program in a fresh folder of the temporary directory. The
    // child sets its limits itself and leaves SIGXFSZ at its default action,
    // as a shell's ulimit leaves it.
    Outcome run(const Launch& run) {
        folder_ = directory_.path() / ("run-" + std::to_string(++runs_));
        fs::create_directory(folder_);
        std::ofstream(folder_ / "test.session") << run.session;
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(folder_.c_str()) != 0) _exit(126);
            const int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errors < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(126);
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit fileSize{run.fileSize, run.fileSize};
            const rlimit addressSpace{run.addressSpace, run.addressSpace};
            if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0 || setrlimit(RLIMIT_AS, &addressSpace) != 0)
                _exit(126);
            setenv("KANVO_PLATFORM", "headless", 1);
            setenv("KANVO_SESSION", "test.session", 1);
            setenv("ENDING", run.ending, 1);
            if (*run.capture != '\0') setenv("KANVO_CAPTURE", run.capture, 1);
            if (run.console) setenv("KANVO_CONSOLE", "console.txt", 1);
            alarm(CHILD_SECONDS);
            execl(ENDING_PROGRAM, "ending", static_cast<char*>(nullptr));
            _exit(127);
        }
        Outcome outcome;
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "the program could not be run";
            return outcome;
        }
        outcome.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        outcome.errors = file("stderr.txt");
        return outcome;
    }

    // The last run's folder, and a file it left there ("" when there is none).
    const fs::path& folder() const { return folder_; }
    std::string file(const char* name) const { return contents(folder_ / name); }
    bool exists(const char* name) const { return fs::exists(folder_ / name); }
    // The names in the last run's folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    kanvo_test::TemporaryDirectory directory_;
    fs::path folder_;
    int runs_ = 0;
};

// ---- ending on its own -------------------------------------------------------

class EndingTest : public EntryTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, KeepsTheLastTicksAndTheCapture) {
    const Outcome outcome =
        run({.ending = GetParam().ending, .session = RECORD_AND_CLICK, .capture = "run.gif"});
    expectEnding(GetParam(), outcome, folder());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, testing::ValuesIn(ENDINGS), endingName);

// ---- out of memory -----------------------------------------------------------

// AddressSanitizer reserves terabytes of address space at start and ends the
// program itself when an allocation fails, so a small RLIMIT_AS is no test
// of the package there.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ADDRESS_SANITIZER() GTEST_SKIP() << "AddressSanitizer cannot run under a small RLIMIT_AS"
#else
#define SKIP_UNDER_ADDRESS_SANITIZER() static_cast<void>(0)
#endif

// Too little memory to open the display: the one line and the status, no
// word from the runtime.
TEST_F(EntryTest, TooLittleMemoryToStartEndsWithOneLine) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    const Outcome outcome = run({.session = RECORD_AND_CLICK, .addressSpace = 20'000 * 1024});
    EXPECT_EQ(outcome.status, OUT_OF_MEMORY_STATUS);
    EXPECT_EQ(outcome.errors, std::string(OUT_OF_MEMORY_LINE) + "test.session:1: the program ended before this line\n");
}

// Memory running out in the middle of a run: the script keeps every tick and
// the capture is written, as at an exit.
TEST_F(EntryTest, MemoryRunningOutMidRunKeepsTheScriptAndTheCapture) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    const Outcome outcome = run({.ending = "hoard",
                                 .session = RECORD_AND_CLICK,
                                 .addressSpace = 100'000 * 1024,
                                 .capture = "run.png"});
    EXPECT_EQ(outcome.status, OUT_OF_MEMORY_STATUS);
    EXPECT_EQ(outcome.errors, std::string(OUT_OF_MEMORY_LINE) + UNPLAYED_WAIT);
    EXPECT_EQ(file("KANVO.SCR"), RECORDED);
    EXPECT_EQ(file("run.png").substr(1, 3), "PNG");
}

// ---- a file size limit ---------------------------------------------------------

// Typing a long text makes a long script (a line per key), a long log (the
// drawing calls of a frame per key) and a GIF of many frames.
std::string typing(const char* before) {
    std::string text;
    for (int i = 0; i < 70; ++i) text += "abcdefghij";
    return std::string(before) + "type " + text + "\nwait 1000000\n";
}

// Each file in turn too large for the limit: the run goes on, its one
// message names the file and the reason, and nothing half-written is left.
TEST_F(EntryTest, AScriptOverTheFileSizeLimitEndsInAWholeLineAndStopsRecording) {
    const Launch recording{.session = typing("key ctrl+r\n"), .console = true};
    ASSERT_EQ(run(recording).status, 0);
    const std::string whole = file("KANVO.SCR");
    ASSERT_GT(whole.size(), 8192u);

    Launch limited = recording;
    limited.fileSize = 8192;
    const Outcome outcome = run(limited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "test.session:3: the program ended before this line\n");
    EXPECT_EQ(file("console.txt"), "Cannot write script file KANVO.SCR: File too large\n");
    // As much of the recording as fits, in whole lines; none after it.
    const std::string kept = file("KANVO.SCR");
    EXPECT_GT(kept.size(), 8192u - 20u);
    ASSERT_LE(kept.size(), 8192u);
    EXPECT_EQ(whole.substr(0, kept.size()), kept);
    EXPECT_EQ(kept.back(), '\n');
}

struct LimitedFile {
    const char* name;
    Launch run;
    int status;
    const char* errors;
    std::vector<std::string> files;   // what the run leaves in its folder
};
inline void PrintTo(const LimitedFile& c, std::ostream* os) { *os << c.name; }

class FileSizeLimitTest : public EntryTest, public testing::WithParamInterface<LimitedFile> {};

TEST_P(FileSizeLimitTest, IsReportedOnceAndTheRunGoesOn) {
    const Outcome outcome = run(GetParam().run);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.errors, GetParam().errors);
    EXPECT_EQ(names(), GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileSizeLimitTest,
    testing::Values(
        // The GIF holds some 2 KB; its temporary file goes, an exit status says so.
        LimitedFile{"Capture",
                    {.session = typing(""), .fileSize = 1024, .capture = "run.gif"},
                    1,
                    "test.session:2: the program ended before this line\n"
                    "kanvo: cannot write capture file run.gif: File too large\n",
                    {"stderr.txt", "test.session"}},
        // The log of every drawing call holds some 90 KB.
        LimitedFile{
            "Console",
            {.session = typing("key ctrl+l\n"), .fileSize = 8192, .console = true},
            0,
            "kanvo: cannot write console file console.txt: File too large; later lines are not mirrored\n"
            "test.session:3: the program ended before this line\n",
            {"console.txt", "stderr.txt", "test.session"}}),
    [](const testing::TestParamInfo<LimitedFile>& info) { return std::string(info.param.name); });

}  // namespace
