// fuzz_script_reader.cpp: feeds arbitrary bytes to the script reader.
//
// Each input is scanned directly as one line, and then written as KANVO.SCR
// in the scratch directory and played back from its first line until the
// reader supplies no event (end of file, an unknown line). Long tick runs are
// shortened so that one input cannot play for billions of reads.
//
// The process enters the scratch directory only while it plays an input, so
// that libFuzzer's own relative paths (corpus, artifacts) keep their meaning.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/headless_host.h"
#include "fuzz/scratch_directory.h"
#include "kanvo/events.h"
#include "kanvo/script.h"
#include "kanvo/script_line.h"

namespace {

// The scratch directory is the current directory while this lives.
class InWorkDirectory {
public:
    InWorkDirectory() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
        if (previous_ < 0 || chdir(fuzz::scratchDirectory().c_str()) != 0) std::abort();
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    kanvo::is_blank_script_line(text, size);
    kanvo::parse_script_line(text, size);

    InWorkDirectory inside;

    std::FILE* file = std::fopen(kanvo::SCRIPT_FILE_NAME, "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    kanvo::script_close();
    kanvo::run_state().events.currentEvent = kanvo::Event{};
    kanvo::run_state().events.playbackOn = true;
    while (kanvo::script_read_event()) {
        if (kanvo::run_state().script.pendingTicks > 2) kanvo::run_state().script.pendingTicks = 2;
    }
    // The reader always ends playback when it stops.
    const kanvo::EventState& events = kanvo::run_state().events;
    if (events.playbackOn || events.playOneRequested) std::abort();
    kanvo::script_close();
    return 0;
}
