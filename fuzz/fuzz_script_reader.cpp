// fuzz_script_reader.cpp: feeds arbitrary bytes to the script reader.
//
// Each input is scanned directly as one line, and then written as KANVO.SCR
// in a private temporary directory and played back from its first line until
// the reader supplies no event (end of file, an unknown line). Long tick runs
// are shortened so that one input cannot play for billions of reads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kanvo/package.h"
#include "kanvo/script_line.h"

namespace {

std::filesystem::path workDirectory;

void remove_work_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(workDirectory, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kanvo-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    workDirectory = pattern;
    std::atexit(remove_work_directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    is_blank_script_line(text, size);
    parse_script_line(text, size);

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
