"""probe.py: reads back what programs/web_probe.cpp and ask_probe.cpp draw.

The probes' cells are 3 by 3 pixels on a 4-pixel pitch from (8, 8); the
centre pixel of a cell is black for a 1 bit; a pixel the page never painted
(transparent) reads as 0, like white. web_probe: row 0 holds the tick count
(16 bits); row 1 + i the i-th mouse or keyboard event (32 bits). ask_probe:
row 0 is all ones until the reply came, then the reply's length (16 bits);
row 1 + i its i-th byte.
"""
from harness import WIDTH

KINDS = {1: "click", 2: "key"}
EVENT_ROWS = 100


def _bit(rgba, column, row):
    x, y = 8 + 4 * column + 1, 8 + 4 * row + 1
    i = 4 * (y * WIDTH + x)
    return 1 if rgba[i] < 128 and rgba[i + 3] >= 128 else 0


def _word(rgba, row, bits):
    value = 0
    for column in range(bits):
        value = value << 1 | _bit(rgba, column, row)
    return value


def ticks(rgba):
    return _word(rgba, 0, 16)


def events(rgba):
    """The events drawn so far: ('click', x, y) in display units or ('key', character)."""
    found = []
    for row in range(1, 1 + EVENT_ROWS):
        value = _word(rgba, row, 32)
        kind = value >> 30
        if kind == 0:   # an unused row is all white
            break
        if kind == 1:
            found.append(("click", (value >> 19 & 0x7FF) - 1024, (value >> 8 & 0x7FF) - 1024))
        else:
            found.append(("key", chr(value & 0xFF)))
    return found


ASKING = 0xFFFF


def reply(rgba):
    """The ask probe's reply as Latin-1 text, or None while it is still asking."""
    length = _word(rgba, 0, 16)
    if length == ASKING:
        return None
    return bytes(_word(rgba, 1 + i, 8) for i in range(length)).decode("latin-1")


def asking(rgba):
    return _word(rgba, 0, 16) == ASKING
