"""script_runs.py: recording in the probe's page, a reload and playing the
script back, which the script tests share.

A recording is a list of actions, each ("click", column, row),
("type", text) or ("tick",) (Advance one frame, under paused virtual time),
its clicks first; what the probe must show after playing it back follows
from the list."""
import harness
import probe

PAGE = "web_probe"
# The text window's lines that end a playback.
ENDED = ("EOF encountered in script file", "Cannot open script file")


def expected(actions):
    """The events and the tick count the actions give the probe."""
    events, ticks = [], 0
    for action in actions:
        if action[0] == "click":
            events.append(("click", action[1] - 300, 257 - action[2]))
        elif action[0] == "type":
            events.extend(("key", ch) for ch in action[1])
        else:
            ticks += 1
    return events, ticks


def act(h, action):
    if action[0] == "click":
        h.click(action[1], action[2])
    elif action[0] == "type":
        h.type(action[1])
    else:
        before = probe.ticks(h.canvas()[2])
        h.shortcut("f")
        h.advance_virtual_time(200)   # the tick comes with the next 100 ms timer
        h.wait_for_canvas(lambda rgba: probe.ticks(rgba) == before + 1, "Advance one frame gave no tick")


def record(h, actions, stop):
    """Records the actions into a folder emptied first and, with stop,
    switches recording off again; the probe's events and ticks as the
    program received them live. Virtual time is paused from the first action
    that is no click on (a click's pointer move waits for a frame, which
    paused virtual time holds back), so no timer runs from then on but the
    ticks' own; recording is switched with Ctrl+R for the same reason."""
    h.clear_storage()
    h.open(PAGE)
    h.wait_for_canvas(lambda rgba: not probe.events(rgba), "the probe never drew")
    h.shortcut("r")   # Record Script
    paused = False
    for action in actions:
        if action[0] != "click" and not paused:
            h.pause_virtual_time()
            paused = True
        act(h, action)
    events, ticks = expected(actions)
    live = h.wait_for_canvas(lambda rgba: probe.events(rgba) == events and probe.ticks(rgba) == ticks)
    if stop:
        h.shortcut("r")
    return probe.events(live), probe.ticks(live)


def play_back(h):
    """Reloads the page (under paused virtual time no timer of the old one
    runs first), plays its KANVO.SCR back to the end; the probe's events and ticks, and the text
    window's line that ended the playback."""
    h.reload(PAGE)
    h.wait_for_canvas(lambda rgba: probe.ticks(rgba) == 0 and not probe.events(rgba),
                      "the reloaded probe did not start afresh")
    h.menu(6)   # Playback Script
    end = h.wait_for(lambda d: next((line for line in (h.text_of(harness.TEXT) or "").splitlines()
                                     if line.startswith(ENDED)), False),
                     "the playback never ended")
    rgba = h.canvas()[2]
    return probe.events(rgba), probe.ticks(rgba), end


def case(h, checks, name, actions, stop):
    """Records, reloads, plays back: the same events and ticks as live."""
    live = record(h, actions, stop)
    checks.check(f"{name}: the live events", live == expected(actions), live)
    events, ticks, end = play_back(h)
    checks.check(f"{name}: playback gives the same events", events == live[0],
                 f"played {events}, recorded {live[0]} ({end})")
    checks.check(f"{name}: playback gives the same ticks", ticks == live[1], f"{ticks} ticks, recorded {live[1]}")
