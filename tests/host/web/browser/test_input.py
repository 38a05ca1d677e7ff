"""test_input.py: clicks reach the program at the display coordinates of the
canvas pixel clicked, and typed characters arrive as they were typed, the
same events as the program run headless with the same clicks and keys."""
import os

import harness
import probe

# Canvas pixels, corners and centre included; the display's origin is pixel
# (300, 257) of the 601 by 515 client area and its y grows upwards.
CLICKS = [(0, 0), (600, 514), (300, 257), (1, 513), (450, 100), (299, 258)]
TYPED = "aZ 9!~"
NATIVE_PROBE = os.environ.get("KANVO_WEB_PROBE_NATIVE",
                              os.path.join(harness.SOURCE_DIR, "build", "tests", "host", "web", "browser",
                                           "programs", "web_probe"))


def expected():
    return [("click", c - 300, 257 - r) for c, r in CLICKS] + [("key", ch) for ch in TYPED]


def body(h, checks):
    h.open("web_probe")
    # The probe draws its empty tick row once it first waits for input.
    h.wait_for_canvas(lambda rgba: probe.ticks(rgba) == 0 and not probe.events(rgba),
                      "the probe never drew its empty rows")
    for c, r in CLICKS:
        h.click(c, r)
    h.type(TYPED)
    want = expected()
    got = probe.events(h.wait_for_canvas(lambda rgba: len(probe.events(rgba)) >= len(want)))
    for i, event in enumerate(want):
        checks.check(f"event {i}: {event}", i < len(got) and got[i] == event,
                     f"got {got[i] if i < len(got) else 'nothing'}")
    checks.check("no other events", len(got) == len(want), got[len(want):])

    session = "".join(f"click {c} {r}\n" for c, r in CLICKS) + f"type {TYPED}\nwait {100 * len(TYPED)}\n"
    capture = harness.headless_capture(session + "capture input.png\n", h.out, "input", NATIVE_PROBE)
    native = probe.events(harness.read_png(capture)[2])
    checks.check("the same events as headless", native == got, f"headless {native}")


harness.main(body)
