"""test_script_ticks.py: the ticks recorded after the last event are in
KANVO.SCR as soon as they are delivered: a reload while recording, with no
event after them, still plays them back. Registered once the script writer
keeps its last tick line current on every tick (KANVO_BROWSER_TESTS_AFTER_WRITERS
in CMakeLists.txt)."""
import harness
import script_runs

ACTIONS = [("click", 450, 100), ("tick",), ("tick",), ("tick",), ("tick",)]


def body(h, checks):
    name = "four ticks after a click, reloaded while recording"
    checks.run(name, script_runs.case, h, checks, name, ACTIONS, False)


harness.main(body)
