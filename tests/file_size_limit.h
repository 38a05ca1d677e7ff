// file_size_limit.h: while one lives, writes that would take a regular file
// past a few bytes fail with EFBIG, as a full disk would refuse them. SIGXFSZ
// is ignored meanwhile, so the writer sees the failure instead of dying.
// A test that needs one starts with SKIP_WITHOUT_FILE_SIZE_LIMIT().
#pragma once

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

// A WebAssembly process has no file size limit to lower (setrlimit does
// nothing there), so such a test is skipped in it.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() GTEST_SKIP() << "no file size limit in a WebAssembly process"
#else
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() static_cast<void>(0)
#endif

namespace test_support {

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

}  // namespace test_support
