"""test_quit.py: Quit from the Run menu ends the traffic program with status
0, and the last frame stays on the canvas, halted or running."""
import harness

WHITE = bytes((255, 255, 255, 255))


def case(h, checks, halted):
    name = "halted" if halted else "running"
    h.open("traffic")
    h.wait_for_canvas(lambda rgba: rgba[4 * (257 * harness.WIDTH + 300):][:4] not in (b"", bytes(4)),
                      "the town was never drawn")
    if halted:
        h.menu(2)
        # Longer than three of the animation's 100 ms frames.
        before = h.wait_for_still_canvas(350, "the town never halted")
    else:
        before = h.canvas()[2]
    h.menu(8)
    status = h.wait_for_status()
    checks.check(f"{name}: Quit ends with status 0", "status 0" in status, status)
    after = h.canvas()[2]
    if halted:
        count, where = harness.differing_pixels(before, after, harness.WIDTH)
        checks.check(f"{name}: the last frame is the halted one", count == 0, f"{count} differ, first {where}")
    painted = sum(1 for i in range(0, len(after), 4) if after[i:i + 4] not in (WHITE, bytes(4)))
    checks.check(f"{name}: the town stays on the canvas", painted > 1000, f"{painted} drawn pixels")
    h.pause_virtual_time()
    h.advance_virtual_time(1000)
    checks.check(f"{name}: nothing changes after the end", h.canvas()[2] == after)


def body(h, checks):
    for halted in (True, False):
        checks.run("halted" if halted else "running", case, h, checks, halted)


harness.main(body)
