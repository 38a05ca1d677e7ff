// file_size_limit.h: while one lives, writes that would take a regular file
// past a few bytes fail with EFBIG, as a full disk would refuse them. SIGXFSZ
// is ignored meanwhile, so the writer sees the failure instead of dying.
// A test that needs one starts with SKIP_WITHOUT_FILE_SIZE_LIMIT().
#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>

#include <gtest/gtest.h>

// A WebAssembly process has no file size limit to lower (setrlimit does
// nothing there), and Windows has none at all, so such a test is skipped in
// them. (A byte-range lock held elsewhere refuses writes on Windows, but Wine,
// which runs the Windows tests, lets them through.)
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() GTEST_SKIP() << "no file size limit in a WebAssembly process"
#elif defined(_WIN32)
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() GTEST_SKIP() << "Windows has no file size limit to lower"
#else
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() static_cast<void>(0)
#endif

namespace test_support {

#ifdef _WIN32
// Never constructed: every test that would is skipped first.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long) {}
};
#else
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};
#endif

}  // namespace test_support
