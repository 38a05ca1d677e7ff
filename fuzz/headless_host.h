// headless_host.h: for the targets whose code under test writes log console
// lines. Every line reaches the host's back-end, which would otherwise be
// chosen from the environment (the desktop, which needs a display), so these
// targets install the headless one, with no session, capture or mirror,
// before the first input.
#pragma once

#include "host/backend.h"
#include "host/headless/headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::useBackend(host::headless::create(host::headless::Options{}));
    return 0;
}
