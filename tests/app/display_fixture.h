// display_fixture.h: one open Display per test, on a fresh headless package,
// with logging of drawing calls switched on. The log lines that the package
// writes are read back from the back-end's console mirror.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kanvo/fixture.h"
#include "kanvo/display.h"

namespace app_test {

class DisplayTest : public testing::Test {
protected:
    void SetUp() override {
        kanvo_test::resetPackageState();
        host::resetHost();
        host::headless::Options options;
        options.consolePath = consolePath();
        host::useBackend(host::headless::create(std::move(options)));
        display = std::make_unique<Display>();
        KANVO_logging(1);
        skipped = readConsole().size();
    }

    void TearDown() override {
        display.reset();
        kanvo_test::resetPackageState();
        host::resetHost();
    }

    // The lines written since SetUp or the last call.
    std::vector<std::string> newLines() {
        std::vector<std::string> lines = readConsole();
        std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(skipped), lines.end());
        skipped = lines.size();
        return fresh;
    }

    std::unique_ptr<Display> display;

private:
    std::string consolePath() const { return (directory.path() / "console.txt").string(); }
    std::vector<std::string> readConsole() const {
        std::ifstream in(consolePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    kanvo_test::TemporaryDirectory directory;
    std::size_t skipped = 0;
};

}  // namespace app_test
