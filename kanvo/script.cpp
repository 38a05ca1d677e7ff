// script.cpp: recording the delivered events into KANVO.SCR and playing them
// back, continuously or one event per request.
//
// The one stream is shared by both directions. It is never read while open
// for writing, nor written while open for reading, and a recording's lines are
// never lost:
//   - starting playback or Play One while recording ends the recording first
//     (the file is closed with every line it recorded);
//   - starting recording stops any playback and closes a stream left open for
//     reading (its remaining ticks are dropped) before the file is reopened,
//     and emptied, for writing.
// pendingTicks therefore means one thing at a time: the ticks of the run the
// recording is in while the stream is (or is about to be) open for writing,
// the ticks the current tick line still stands for while it is open for
// reading.
//
// The file is whole after every recorded event, so no ending of the program
// (a return, exit, a signal, a closed browser page) has anything left to
// write: each line goes to the system, unbuffered, as it is recorded, and a
// run of ticks keeps its one line at the end of the file current. Each tick
// rewrites that line in place with the new count, which never makes it
// shorter; the next other event's line follows it.
//
// Recording holds an exclusive lock on the file from its first line to its
// close, so two programs never record into one file; a program that finds it
// locked records nothing and leaves it alone. Playback takes no lock. A write
// the system refuses (a full disk, a file size limit) is undone, so the file
// ends as it did before, in a whole line, and recording stops with one
// message.
#include "kanvo/script.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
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

// Whether the run of ticks has a line the file does not hold: its first
// tick found no file open (and the open failed), so the line is tried again
// when the run ends.
bool tick_line_missing() {
    const ScriptState& script = run_state().script;
    return script.pendingTicks > script.ticksOnDisk;
}

// Switches recording off: a missing tick line is written, the file closed.
void end_recording() {
    EventState& events = run_state().events;
    events.recordingOn = false;
    set_check(CMD_RECORD, false);
    const Event& event = events.currentEvent;
    if (tick_line_missing()) script_write_event(KANVO_PERIODIC, event.x, event.y, event.key);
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
    script.ticksOnDisk = 0;
    script.scriptMode = ScriptStream::WRITING;
    return true;
}

constexpr std::size_t LINE_SIZE = 64;

int tick_line(char (&line)[LINE_SIZE], int ticks) {
    return std::snprintf(line, sizeof line, "KANVO_PERIODIC(%d);\n", ticks);
}

// After a refused write: the file is cut back to its finished lines and the
// run's tick line, if it had one, is put back as it was (it fitted before).
void undo_refused_write() {
    const ScriptState& script = run_state().script;
    if (::ftruncate(script.scriptFd, script.wholeLength) != 0) return;   // a partial line stays
    if (script.ticksOnDisk == 0) return;
    char line[LINE_SIZE];
    const int length = tick_line(line, script.ticksOnDisk);
    if (!host::writeWholeAt(script.scriptFd, line, static_cast<std::size_t>(length), script.wholeLength) &&
        ::ftruncate(script.scriptFd, script.wholeLength) != 0) {
        // The partial line stays; the report still goes out.
    }
}

// Puts line right after the finished lines, over the run's tick line if the
// file holds one. When the file refuses it, undoes what reached the file,
// reports the system's reason, switches recording off and returns false.
bool put_line(const char* line, int length) {
    ScriptState& script = run_state().script;
    if (host::writeWholeAt(script.scriptFd, line, static_cast<std::size_t>(length), script.wholeLength))
        return true;
    const int error = errno;
    undo_refused_write();
    report_write_failure(error);
    refuse_recording();
    return false;
}

// Makes the run's tick line, if the file holds one, a finished line: the
// next line follows it.
void finish_tick_line() {
    ScriptState& script = run_state().script;
    if (script.ticksOnDisk == 0) return;
    char line[LINE_SIZE];
    script.wholeLength += tick_line(line, script.ticksOnDisk);
    script.ticksOnDisk = 0;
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
    char line[LINE_SIZE];
    if (kind == KANVO_PERIODIC) {
        if (script.pendingTicks > 0 && put_line(line, tick_line(line, script.pendingTicks)))
            script.ticksOnDisk = script.pendingTicks;
        return;
    }
    finish_tick_line();
    int length = 0;
    switch (kind) {
    case KANVO_MOUSE:
        length = std::snprintf(line, sizeof line, "KANVO_MOUSE(%d, %d);\n", x, y);
        break;
    case KANVO_KBD:
        length = std::snprintf(line, sizeof line, "KANVO_KBD(%d);\n", static_cast<int>(static_cast<signed char>(key)));
        break;
    default:
        return;
    }
    if (put_line(line, length)) script.wholeLength += length;
}

void script_record_event(int kind, int x, int y, char key) {
    ScriptState& script = run_state().script;
    if (kind == KANVO_PERIODIC) {
        if (script.pendingTicks == INT_MAX) return;   // the line already says all it can
        ++script.pendingTicks;
        // A run's first tick opens the file if need be; one that could not
        // leaves the line to the run's end, which tries again.
        if (script.pendingTicks == 1 || script.scriptMode == ScriptStream::WRITING)
            script_write_event(KANVO_PERIODIC, x, y, key);
        return;
    }
    if (tick_line_missing()) script_write_event(KANVO_PERIODIC, x, y, key);
    script.pendingTicks = 0;
    script_write_event(kind, x, y, key);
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
    script.ticksOnDisk = 0;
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
