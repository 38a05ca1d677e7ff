// program_test.cpp: the traffic program run headless as a user would run it,
// with a session, the console mirror and capture.
#include <png.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kanvo/fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Runs traffic in a temporary directory with a session and the console
// mirrored to a file there; run returns the exit status, console the lines.
class ProgramTest : public testing::Test {
protected:
#ifdef __EMSCRIPTEN__
    // A WebAssembly program under node cannot start a child process.
    void SetUp() override { GTEST_SKIP() << "runs the traffic program as a child process"; }
#endif
    // capture, when given, is passed on as KANVO_CAPTURE.
    int run(const std::string& session, const std::string& capture = "") {
        const std::string sessionPath = (directory.path() / "test.session").string();
        std::ofstream(sessionPath) << session;
#ifdef _WIN32
        // Through cmd.exe, whose std::system gives the program's own status;
        // the suite's time limit stands in for timeout.
        std::string command = "cd /d \"" + directory.path().string() +
                              "\" && set \"KANVO_PLATFORM=headless\" && set \"KANVO_SESSION=" + sessionPath +
                              "\" && set \"KANVO_CONSOLE=" + consolePath() + "\" && set \"KANVO_CAPTURE=" + capture +
                              "\" && \"" KANVO_BINARY_DIR "/traffic.exe\"";
        return std::system(command.c_str());
#else
        std::string command = "cd '" + directory.path().string() + "' && KANVO_PLATFORM=headless KANVO_SESSION='" +
                              sessionPath + "' KANVO_CONSOLE='" + consolePath() + "'";
        if (!capture.empty()) command += " KANVO_CAPTURE='" + capture + "'";
        // A program that never ends must not hang the suite.
        command += " timeout 120 '" KANVO_BINARY_DIR "/traffic'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    }
    Lines console() const {
        std::ifstream in(consolePath());
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string path(const char* name) const { return (directory.path() / name).string(); }

private:
    std::string consolePath() const { return path("console.txt"); }
    kanvo_test::TemporaryDirectory directory;
};

// Every frame begins with I9's square and, while the town is full, is 89
// lines long; its last road is R1, whose one vehicle climbs one unit a tick.
constexpr const char* FRAME_START = "black rectangle with bounding box (-270,220) to (-230,180), filled";
constexpr std::size_t FULL_FRAME = 89;

// The height of R1's vehicle in a frame, from its body line.
int vehicleOneHeight(const Lines& frame) {
    int left = 0, top = 0, right = 0, bottom = 0;
    const std::string& body = frame[frame.size() - 2];
    if (std::sscanf(body.c_str(), "yellow rectangle with bounding box (%d,%d) to (%d,%d)", &left, &top, &right,
                    &bottom) != 4) {
        ADD_FAILURE() << "not R1's vehicle: " << body;
    }
    return top - 5;
}

// One step per tick, one frame per event (a click and a key redraw without
// stepping), and one last frame after the quit.
TEST_F(ProgramTest, StepsOnEveryTickAndDrawsAfterEveryEvent) {
    ASSERT_EQ(run("menu 4\nwait 1000\nclick 300 250\nwait 500\nkey a\nwait 500\n"), 0);
    std::vector<Lines> frames;
    for (const std::string& line : console()) {
        if (line == FRAME_START) frames.emplace_back();
        if (!frames.empty()) frames.back().push_back(line);
    }
    ASSERT_GE(frames.size(), 10u);
    int ticks = 0;
    int stills = 0;
    int previous = vehicleOneHeight(frames[0]);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(frames[i].size(), FULL_FRAME);
        const int height = vehicleOneHeight(frames[i]);
        const int moved = height - previous;
        EXPECT_TRUE(moved == 0 || moved == 1) << moved;
        ticks += moved == 1;
        stills += moved == 0;
        previous = height;
    }
    EXPECT_EQ(stills, 3);   // the click, the key and the quit
    EXPECT_EQ(vehicleOneHeight(frames.back()), vehicleOneHeight(frames[frames.size() - 2]));
    // 2000 ms of ticks every 100 ms, less those the click and the key replaced.
    EXPECT_GE(ticks, 15);
    EXPECT_LE(ticks, 20);
}

// An image as RGBA bytes; empty when the file cannot be read.
struct Image {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> pixels;
};
Image readPng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Image result;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return result;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return result;
    result.width = image.width;
    result.height = image.height;
    result.pixels = std::move(pixels);
    return result;
}

// Once the town has emptied the window shows the bare network.
TEST_F(ProgramTest, BareNetworkAfterTheTownHasEmptied) {
    const std::string captured = path("bare.png");
    ASSERT_EQ(run("wait 34000\n", captured), 0);
    const Image actual = readPng(captured);
    const Image reference = readPng(KANVO_SOURCE_DIR "/tests/app/reference/bare_network.png");
    ASSERT_FALSE(actual.pixels.empty());
    ASSERT_FALSE(reference.pixels.empty());
    ASSERT_EQ(actual.width, reference.width);
    ASSERT_EQ(actual.height, reference.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 4) {
        differing += !std::equal(&actual.pixels[i], &actual.pixels[i] + 4, &reference.pixels[i]);
    }
    EXPECT_EQ(differing, 0u);
}

}  // namespace
