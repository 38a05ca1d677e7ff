// fuzz_script_reader.cpp: feeds arbitrary bytes to the script reader.
//
// Each input is scanned directly as one line, and then written as KANVO.SCR
// in a private temporary directory and played back from its first line until
// the reader supplies no event (end of file, an unknown line). Long tick runs
// are shortened so that one input cannot play for billions of reads.
//
// The process enters the temporary directory only while it plays an input, so
// that libFuzzer's own relative paths (corpus, artifacts) keep their meaning.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kanvo/events.h"
#include "kanvo/script.h"
#include "kanvo/script_line.h"

namespace {

std::filesystem::path workDirectory;

void remove_work_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(workDirectory, ignored);
}

// The temporary directory is the current directory while this lives.
class InWorkDirectory {
public:
    InWorkDirectory() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
        if (previous_ < 0 || chdir(workDirectory.c_str()) != 0) std::abort();
    }
    ~InWorkDirectory() {
        if (fchdir(previous_) != 0) std::abort();
        close(previous_);
    }
    InWorkDirectory(const InWorkDirectory&) = delete;
    InWorkDirectory& operator=(const InWorkDirectory&) = delete;

private:
    int previous_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where there is a tmpfs: emptying and rewriting the file on a
    // disk file system flushes it to the disk at every close.
    std::error_code error;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kanvo-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    workDirectory = pattern;
    std::atexit(remove_work_directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    is_blank_script_line(text, size);
    parse_script_line(text, size);

    InWorkDirectory inside;

    std::FILE* file = std::fopen(SCRIPT_FILE_NAME, "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    script_close();
    currentEvent = Event{};
    playbackOn = true;
    while (script_read_event()) {
        if (pendingTicks > 2) pendingTicks = 2;
    }
    if (playbackOn || playOneRequested) std::abort();   // the reader always ends playback when it stops
    script_close();
    return 0;
}
