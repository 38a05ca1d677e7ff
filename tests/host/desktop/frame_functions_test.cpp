// frame_functions_test.cpp: host window styles onto the Motif hints that say
// what a window manager's frame offers.
#include <gtest/gtest.h>

#include <ostream>

#include "host/desktop/frame_functions.h"
#include "host/host.h"

namespace host::desktop {
namespace {

// Checks motifHintsFor, which turns a host window style into the two bit sets a Motif-aware window
// manager reads: the functions it allows and the decorations it draws. Each StyleCase row pairs a
// style with both sets, and the parameterised test compares them for equality, so a surplus bit
// fails just as a missing one does.
struct StyleCase {
    const char* name;
    std::uint32_t style;
    unsigned long functions;
    unsigned long decorations;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StyleCase.
inline void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class FrameFunctionsTest : public testing::TestWithParam<StyleCase> {};

TEST_P(FrameFunctionsTest, OffersWhatTheStyleHasAndNothingElse) {
    const StyleCase& c = GetParam();
    const MotifHints hints = motifHintsFor(c.style);
    // A window manager ignores a field whose flag is not set, so both flags must be present even
    // when a field holds a single bit.
    EXPECT_EQ(hints.flags, MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS);
    EXPECT_EQ(hints.functions, c.functions);
    EXPECT_EQ(hints.decorations, c.decorations);
}

// Spelled out bit by bit because MWM_FUNC_ALL inverts the field's meaning: the functions named
// beside it are then the ones taken away.
constexpr unsigned long EVERY_FUNCTION =
    MWM_FUNC_MOVE | MWM_FUNC_CLOSE | MWM_FUNC_RESIZE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE;
constexpr unsigned long EVERY_DECORATION = MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_RESIZEH |
                                           MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE;

// WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so a mapping that accepted either bit would
// wrongly give the WS_BORDER row a title.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameFunctionsTest,
    testing::Values(
        // The graphics window: title bar and close box, no sizing border, no minimise or maximise box.
        StyleCase{"CaptionAndSystemMenu", WS_CAPTION | WS_SYSMENU, MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
                  MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU},
        StyleCase{"OverlappedWindow", WS_OVERLAPPEDWINDOW, EVERY_FUNCTION, EVERY_DECORATION},
        StyleCase{"SizingBorderOnly", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                  MWM_FUNC_MOVE | MWM_FUNC_CLOSE | MWM_FUNC_RESIZE,
                  MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_RESIZEH},
        StyleCase{"MinimiseBoxOnly", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                  MWM_FUNC_MOVE | MWM_FUNC_CLOSE | MWM_FUNC_MINIMIZE,
                  MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE},
        StyleCase{"HalfACaptionHasNoTitle", WS_BORDER, MWM_FUNC_MOVE, MWM_DECOR_BORDER},
        StyleCase{"Popup", WS_POPUP, MWM_FUNC_MOVE, MWM_DECOR_BORDER}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::desktop
