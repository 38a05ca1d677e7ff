"""test_script.py: Record Script, a reload, Playback Script: the program
receives the same clicks, keys and ticks from KANVO.SCR as it did live,
whether recording was switched off before the reload or the page was
reloaded at once, while recording, before any later save."""
import harness
import script_runs

# (name, actions, whether recording is switched off before the reload); the
# last key ends the run of ticks before it.
CASES = [
    ("switched off, then reloaded",
     [("click", 450, 100), ("click", 20, 500), ("type", "kv"), ("tick",), ("type", "x")], True),
    ("reloaded at once while recording", [("click", 450, 100), ("type", "k")], False),
]


def body(h, checks):
    for name, actions, stop in CASES:
        checks.run(name, script_runs.case, h, checks, name, actions, stop)


harness.main(body)
