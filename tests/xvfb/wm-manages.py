#!/usr/bin/env python3
# wm-manages.py: exits 0 once a window manager manages a window mapped now:
# it maps a small window of its own and waits up to a second for the
# manager to reparent it into a frame. Owning the WM_S0 selection is not
# enough: a window mapped while the manager is still starting can be left
# unmapped and unmanaged for good.
import select
import sys
import time

from Xlib import X, display

d = display.Display()
screen = d.screen()
window = screen.root.create_window(0, 0, 10, 10, 0, screen.root_depth,
                                   event_mask=X.StructureNotifyMask)
window.map()
d.flush()
deadline = time.monotonic() + 1.0
while (left := deadline - time.monotonic()) > 0:
    while d.pending_events():
        if d.next_event().type == X.ReparentNotify:
            window.destroy()
            d.sync()
            sys.exit(0)
    select.select([d], [], [], left)
sys.exit(1)
