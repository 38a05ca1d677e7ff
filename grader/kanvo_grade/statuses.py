"""statuses.py: what a KANVO program's exit status means, as the package's
README tabulates it for a headless run, and the signals a run may die of."""
import signal

_PACKAGE = {
    0: "returned from applicationMain",
    2: "refused a variable or a session line (a message names it)",
    3: "still waiting well after its session had ended",
    4: "ran out of memory",
    255: "opened a second Display (exit(-1) after its error dialog)",
    129: "ended by SIGHUP",
    130: "ended by SIGINT",
    143: "ended by SIGTERM (as Quit does)",
}

QUIT_IGNORED = "told KANVO_QUIT and its window is closed, but it went on waiting"
SECOND_DISPLAY = "Attempted to instantiate multiple KANVO displays"
ENDED_EARLY = "the program ended before this line"


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return f"signal {number}"


def meaning(status, stderr_text=""):
    """One line saying how a run with this exit status ended; stderr_text
    tells the two meanings of status 1 apart."""
    if status is None:
        return "did not start"
    if SECOND_DISPLAY in stderr_text and status != 255:
        return f"opened a second Display and its error dialog stayed open (exit status {status})"
    if status == 1:
        if QUIT_IGNORED in stderr_text:
            return "went on waiting for events after KANVO_QUIT with its window closed"
        if ENDED_EARLY in stderr_text:
            return "ended before its session's last capture"
        if "capture" in stderr_text.lower():
            return "a capture failed when the program ended"
        return "exit(1)"
    if status in _PACKAGE:
        return _PACKAGE[status]
    if 128 < status < 128 + 65:
        return f"killed by {signal_name(status - 128)}"
    return f"exit({status})"
