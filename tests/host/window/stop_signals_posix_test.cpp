// stop_signals_posix_test.cpp: a stop signal ends a program that never waits for a
// message: it dies of the signal with one line on stderr.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The names the package's message uses for the stop signals.
std::string signalName(int number) {
    switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(number);
    }
}

// Reads fd to its end.
std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

class StopSignals : public testing::TestWithParam<int> {};

TEST_P(StopSignals, EndAProgramThatIsNotWaiting) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a WebAssembly process under node can neither start nor signal another";
#else
    const int number = GetParam();
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As started from an interactive shell: no stop signal ignored.
        for (int stop : {SIGTERM, SIGINT, SIGHUP}) signal(stop, SIG_DFL);
        // An alarm outlives exec: should the stop never come, the default
        // action of SIGALRM ends the child after a minute and the test fails.
        alarm(60);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        setenv("KANVO_PLATFORM", "headless", 1);
        setenv("KANVO_SESSION", "/dev/null", 1);   // a session, so that the stop is all stderr says
        execl(HOST_SPINS_PROGRAM, "spins", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    char line[16] = {};
    ASSERT_GT(read(out[0], line, sizeof line - 1), 0);
    EXPECT_STREQ(line, "spinning\n");
    kill(child, number);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);   // the test's own timeout is the limit
    const std::string errors = readAll(err[0]);
    close(out[0]);
    close(err[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), number);   // the shell shows 128 + number
    EXPECT_EQ(errors, "kanvo: stopped by " + signalName(number) + " while not waiting for events\n");
#endif
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignals, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return signalName(info.param); });

}  // namespace
