// playback.cpp: headless playback speed of the traffic program, in frames per
// second: the program plays back a script of 100,000 ticks (Ctrl+P), once
// with no capture and once with GIF capture. Each iteration is one run of the
// program, timed from its start to its exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int TICKS = 100000;

// A scratch directory with the script and the session that plays it back.
struct Work {
    Work() {
        char pattern[] = "/tmp/kanvo-playback-XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "";
        std::ofstream(dir / "KANVO.SCR") << "KANVO_PERIODIC(" << TICKS << ");\n";
        // The user waits out the whole playback: when the session ends the
        // user closes the window, which would stop the playback early.
        std::ofstream(dir / "play.session") << "key ctrl+p\nwait 1000000000\n";
    }
    ~Work() {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

// Runs the program in work's directory; false when it could not be started,
// failed, or did not reach the end of the script.
bool playOnce(const Work& work, const std::string& capture) {
    std::vector<std::string> settings = {
        "KANVO_PLATFORM=headless", "KANVO_SESSION=" + (work.dir / "play.session").string(),
        "KANVO_CONSOLE=" + (work.dir / "console.txt").string(), "KANVO_CAPTURE=" + capture};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (std::string& s : settings) env.push_back(s.data());
    env.push_back(nullptr);
    std::string exe = KANVO_TRAFFIC_EXE;
    char* argv[] = {exe.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work.dir.c_str());
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    std::ifstream console(work.dir / "console.txt");
    const std::string text{std::istreambuf_iterator<char>(console), std::istreambuf_iterator<char>()};
    // The reader reports the end of the script once every tick has been played.
    return text.find("EOF encountered in script file KANVO.SCR") != std::string::npos;
}

void BM_Playback(benchmark::State& state) {
    Work work;
    const bool capture = state.range(0) != 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!playOnce(work, capture ? (work.dir / "playback.gif").string() : "")) {
            state.SkipWithError("the playback did not reach the end of the script");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(TICKS) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playback)->ArgName("gif")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
