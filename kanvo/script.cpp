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
// Every line is flushed as it is written, so a program that dies loses no
// recorded line, only the ticks not yet written.
#include <cstdio>
#include <cstring>

#include "kanvo/package.h"
#include "kanvo/script_line.h"

const char* const SCRIPT_FILE_NAME = "KANVO.SCR";
int pendingTicks = 0;

namespace {

enum class StreamMode { NONE, WRITING, READING };

std::FILE* scriptFile = nullptr;
StreamMode scriptMode = StreamMode::NONE;

void set_check(int command, bool checked) {
    if (runMenu != nullptr) host::checkMenuItem(runMenu, command, checked ? host::MF_CHECKED : host::MF_UNCHECKED);
}

// Switches recording off: the pending tick line is written, the file closed.
void end_recording() {
    recordingOn = false;
    set_check(CMD_RECORD, false);
    if (pendingTicks > 0) script_write_event(KANVO_PERIODIC, currentEvent.x, currentEvent.y, currentEvent.key);
    script_close();
}

}  // namespace

// The toggles keep the two directions apart. The writer and the reader also
// see to it themselves, whoever calls them: the writer drops a stream open for
// reading (and its ticks), the reader ends a recording first.
void script_write_event(int kind, int x, int y, char key) {
    if (scriptMode == StreamMode::READING) script_close();
    if (scriptFile == nullptr) {
        scriptFile = std::fopen(SCRIPT_FILE_NAME, "w");
        if (scriptFile == nullptr) {
            console_printf("Cannot open script file %s for writing\n", SCRIPT_FILE_NAME);
            return;
        }
        scriptMode = StreamMode::WRITING;
    }
    switch (kind) {
    case KANVO_MOUSE:
        std::fprintf(scriptFile, "KANVO_MOUSE(%d, %d);\n", x, y);
        break;
    case KANVO_KBD:
        std::fprintf(scriptFile, "KANVO_KBD(%d);\n", static_cast<int>(static_cast<signed char>(key)));
        break;
    case KANVO_PERIODIC:
        std::fprintf(scriptFile, "KANVO_PERIODIC(%d);\n", pendingTicks);
        break;
    default:
        return;
    }
    std::fflush(scriptFile);
}

bool script_read_event() {
    if (scriptMode == StreamMode::WRITING) end_recording();
    if (scriptFile == nullptr) {
        scriptFile = std::fopen(SCRIPT_FILE_NAME, "r");
        if (scriptFile == nullptr) {
            console_printf("Cannot open script file %s for reading\n", SCRIPT_FILE_NAME);
            script_stop_playback();
            return false;
        }
        scriptMode = StreamMode::READING;
    }
    if (pendingTicks > 0) {
        --pendingTicks;
        currentEvent.kind = KANVO_PERIODIC;
        return true;
    }

    // A last line without a line feed is played; the end is reported by the
    // read after it, which yields no line. The stream stays open at its end.
    char text[SCRIPT_LINE_BUFFER];
    std::size_t length = 0;
    do {
        if (std::fgets(text, SCRIPT_LINE_BUFFER, scriptFile) == nullptr) {
            console_printf("EOF encountered in script file %s\n", SCRIPT_FILE_NAME);
            script_stop_playback();
            return false;
        }
        length = std::strlen(text);
    } while (is_blank_script_line(text, length));

    ScriptLine line = parse_script_line(text, length);
    switch (line.kind) {
    case KANVO_MOUSE:
        currentEvent.x = line.x;
        currentEvent.y = line.y;
        break;
    case KANVO_KBD:
        currentEvent.key = line.key;
        break;
    case KANVO_PERIODIC:
        pendingTicks = line.ticks > 0 ? line.ticks - 1 : 0;
        break;
    default:
        // Names no known event: stop, positioned after this line.
        script_stop_playback();
        return false;
    }
    currentEvent.kind = line.kind;
    return true;
}

void script_stop_playback() {
    playbackOn = false;
    playOneRequested = false;
    set_check(CMD_PLAYBACK, false);
}

void script_close() {
    if (scriptFile != nullptr) std::fclose(scriptFile);
    scriptFile = nullptr;
    scriptMode = StreamMode::NONE;
    pendingTicks = 0;
}

void toggle_recording() {
    if (recordingOn) {
        end_recording();
        return;
    }
    script_stop_playback();
    if (scriptMode == StreamMode::READING) script_close();
    recordingOn = true;
    set_check(CMD_RECORD, true);
}

void toggle_playback() {
    if (playbackOn) {
        playbackOn = false;
        set_check(CMD_PLAYBACK, false);
        script_close();
        return;
    }
    if (recordingOn) end_recording();
    animating = false;
    stepRequested = false;
    playbackOn = true;
    set_check(CMD_PLAYBACK, true);
}

void request_play_one() {
    if (recordingOn) end_recording();
    playOneRequested = true;
    animating = false;
    stepRequested = false;
}
