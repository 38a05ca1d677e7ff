// display_fixture.h: one open Display per test, on a fresh headless package,
// with logging of drawing calls switched on. The log lines that the package
// writes are read back from the host's console mirror.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/console_file.h"
#include "tests/kanvo/fixture.h"
#include "kanvo/display.h"

namespace app_test {

class DisplayTest : public testing::Test {
protected:
    void SetUp() override {
        kanvo::reset_run_state();
        host::resetHost();
        host::useBackend(host::headless::create({}));
        console.install();
        display = std::make_unique<Display>();
        kanvo::KANVO_logging(1);
        skipped = console.lines().size();
    }

    void TearDown() override {
        display.reset();
        kanvo::reset_run_state();
        host::resetHost();
    }

    // The lines written since SetUp or the last call.
    std::vector<std::string> newLines() {
        std::vector<std::string> lines = console.lines();
        std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(skipped), lines.end());
        skipped = lines.size();
        return fresh;
    }

    std::unique_ptr<Display> display;

private:
    kanvo_test::TemporaryDirectory directory;
    test_support::ConsoleFile console;
    std::size_t skipped = 0;
};

}  // namespace app_test
