// script.cpp: recording the delivered events into KANVO.SCR and playing them
// back, continuously or one event per request.
//
// The one stream is shared by both directions. It is never read while open
// for writing, nor written while open for reading, and a recording's lines are
// never lost:
//   - starting playback or Play One while recording ends the recording first
//     (its pending ticks are written and the file closed);
//   - starting recording stops any playback and closes a stream left open for
//     reading (its remaining ticks are dropped) before the file is reopened,
//     and emptied, for writing.
// pendingTicks therefore means one thing at a time: ticks recorded and not yet
// written while the stream is (or is about to be) open for writing, ticks the
// current tick line still stands for while it is open for reading.
//
// Every line is written to the file, unbuffered, as it is recorded, so a
// program that dies loses no recorded line, only the ticks not yet written.
//
// Recording holds an exclusive lock on the file from its first line to its
// close, so two programs never record into one file; a program that finds it
// locked records nothing and leaves it alone. Playback takes no lock. A line
// the system refuses (a full disk, a file size limit) is cut off again, so
// the file always ends in a whole line, and recording stops with one message.
#include "kanvo/script.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "host/window/regular_file.h"
#include "kanvo/console.h"
#include "kanvo/display.h"
#include "kanvo/events.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/run_menu.h"
#include "kanvo/script_line.h"

namespace kanvo {

namespace {

void set_check(int command, bool checked) {
    host::Menu* menu = run_state().windows.runMenu;
    if (menu != nullptr) host::checkMenuItem(menu, command, checked ? host::MF_CHECKED : host::MF_UNCHECKED);
}

// Switches recording off: the pending tick line is written, the file closed.
void end_recording() {
    EventState& events = run_state().events;
    events.recordingOn = false;
    set_check(CMD_RECORD, false);
    const Event& event = events.currentEvent;
    if (run_state().script.pendingTicks > 0) script_write_event(KANVO_PERIODIC, event.x, event.y, event.key);
    script_close();
}

// Switches recording off after the file refused it; what it holds stays.
void refuse_recording() {
    run_state().events.recordingOn = false;
    set_check(CMD_RECORD, false);
    script_close();
    run_state().script.recordingRefused = true;
}

void report_write_failure(int error) {
    console_printf("Cannot write script file %s: %s\n", SCRIPT_FILE_NAME, std::strerror(error));
}

// Opens the file for reading; false when it is missing or not a regular file.
bool open_for_reading() {
    ScriptState& script = run_state().script;
    std::string reason;
    const int fd = host::openRegularFile(SCRIPT_FILE_NAME, host::FileAccess::READ, reason);
    if (fd < 0) return false;
    script.scriptFile = ::fdopen(fd, "rb");
    if (script.scriptFile == nullptr) {
        ::close(fd);
        return false;
    }
    script.scriptMode = ScriptStream::READING;
    return true;
}

// Opens, locks and empties the file; false (reported) when it cannot.
bool open_for_writing() {
    ScriptState& script = run_state().script;
    std::string reason;
    const int fd = host::openRegularFile(SCRIPT_FILE_NAME, host::FileAccess::WRITE, reason);
    if (fd < 0) {
        console_printf("Cannot open script file %s for writing\n", SCRIPT_FILE_NAME);
        return false;
    }
    if (const host::FileLock lock = host::lockWholeFile(fd); lock != host::FileLock::LOCKED) {
        ::close(fd);
        if (lock == host::FileLock::HELD_ELSEWHERE) {
            console_printf("Script file %s is in use by another program\n", SCRIPT_FILE_NAME);
            refuse_recording();
        } else {
            console_printf("Cannot open script file %s for writing\n", SCRIPT_FILE_NAME);
        }
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        report_write_failure(error);
        refuse_recording();
        return false;
    }
    script.scriptFd = fd;
    script.wholeLength = 0;
    script.scriptMode = ScriptStream::WRITING;
    return true;
}

// Writes one whole line; on failure cuts off what part of it reached the
// file, reports the system's reason and switches recording off.
void write_line(const char* line, std::size_t length) {
    ScriptState& script = run_state().script;
    if (host::writeWhole(script.scriptFd, line, length)) {
        script.wholeLength += static_cast<off_t>(length);
        return;
    }
    const int error = errno;
    if (::ftruncate(script.scriptFd, script.wholeLength) != 0) {
        // The partial line stays; the report below still goes out.
    }
    report_write_failure(error);
    refuse_recording();
}

}  // namespace

// The toggles keep the two directions apart. The writer and the reader also
// see to it themselves, whoever calls them: the writer drops a stream open for
// reading (and its ticks), the reader ends a recording first.
void script_write_event(int kind, int x, int y, char key) {
    ScriptState& script = run_state().script;
    if (script.recordingRefused) return;
    if (script.scriptMode == ScriptStream::READING) script_close();
    if (script.scriptMode == ScriptStream::NONE && !open_for_writing()) return;
    char line[64];
    int length = 0;
    switch (kind) {
    case KANVO_MOUSE:
        length = std::snprintf(line, sizeof line, "KANVO_MOUSE(%d, %d);\n", x, y);
        break;
    case KANVO_KBD:
        length = std::snprintf(line, sizeof line, "KANVO_KBD(%d);\n", static_cast<int>(static_cast<signed char>(key)));
        break;
    case KANVO_PERIODIC:
        length = std::snprintf(line, sizeof line, "KANVO_PERIODIC(%d);\n", script.pendingTicks);
        break;
    default:
        return;
    }
    write_line(line, static_cast<std::size_t>(length));
}

bool script_read_event() {
    EventState& events = run_state().events;
    ScriptState& script = run_state().script;
    if (script.scriptMode == ScriptStream::WRITING) end_recording();
    if (script.scriptMode == ScriptStream::NONE && !open_for_reading()) {
        console_printf("Cannot open script file %s for reading\n", SCRIPT_FILE_NAME);
        script_stop_playback();
        return false;
    }
    if (script.pendingTicks > 0) {
        --script.pendingTicks;
        events.currentEvent.kind = KANVO_PERIODIC;
        return true;
    }

    // A last line without a line feed is played; the end is reported by the
    // read after it, which yields no line. The stream stays open at its end.
    char text[SCRIPT_LINE_BUFFER];
    std::size_t length = 0;
    do {
        if (std::fgets(text, SCRIPT_LINE_BUFFER, script.scriptFile) == nullptr) {
            if (std::ferror(script.scriptFile)) {
                // Closed, so that the next playback starts again at the top.
                console_printf("Cannot read script file %s: %s\n", SCRIPT_FILE_NAME, std::strerror(errno));
                script_close();
            } else {
                console_printf("EOF encountered in script file %s\n", SCRIPT_FILE_NAME);
            }
            script_stop_playback();
            return false;
        }
        length = std::strlen(text);
    } while (is_blank_script_line(text, length));

    ScriptLine line = parse_script_line(text, length);
    switch (line.kind) {
    case KANVO_MOUSE:
        events.currentEvent.x = line.x;
        events.currentEvent.y = line.y;
        break;
    case KANVO_KBD:
        events.currentEvent.key = line.key;
        break;
    case KANVO_PERIODIC:
        script.pendingTicks = line.ticks > 0 ? line.ticks - 1 : 0;
        break;
    default:
        // Names no known event: stop, positioned after this line.
        script_stop_playback();
        return false;
    }
    events.currentEvent.kind = line.kind;
    return true;
}

void script_stop_playback() {
    EventState& events = run_state().events;
    events.playbackOn = false;
    events.playOneRequested = false;
    set_check(CMD_PLAYBACK, false);
}

void script_close() {
    ScriptState& script = run_state().script;
    if (script.scriptMode == ScriptStream::READING) std::fclose(script.scriptFile);
    // Closing also releases the lock; a failure here can mean lost lines.
    if (script.scriptMode == ScriptStream::WRITING && ::close(script.scriptFd) != 0)
        report_write_failure(errno);
    script.scriptFile = nullptr;
    script.scriptFd = -1;
    script.scriptMode = ScriptStream::NONE;
    script.pendingTicks = 0;
    script.recordingRefused = false;
}

void toggle_recording() {
    EventState& events = run_state().events;
    ScriptState& script = run_state().script;
    if (events.recordingOn) {
        end_recording();
        return;
    }
    script_stop_playback();
    if (script.scriptMode == ScriptStream::READING) script_close();
    events.recordingOn = true;
    script.recordingRefused = false;
    set_check(CMD_RECORD, true);
}

void toggle_playback() {
    EventState& events = run_state().events;
    if (events.playbackOn) {
        events.playbackOn = false;
        set_check(CMD_PLAYBACK, false);
        script_close();
        return;
    }
    if (events.recordingOn) end_recording();
    events.animating = false;
    events.stepRequested = false;
    events.playbackOn = true;
    set_check(CMD_PLAYBACK, true);
}

void request_play_one() {
    EventState& events = run_state().events;
    if (events.recordingOn) end_recording();
    events.playOneRequested = true;
    events.animating = false;
    events.stepRequested = false;
}

}  // namespace kanvo
