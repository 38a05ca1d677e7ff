// dialog_test.cpp: reading dialog templates and running modal dialogs.
#include <memory>

#include "host/window/dialog_layout.h"
#include "host/keys.h"
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;

// Writes a classic in-memory dialog template, little-endian.
class TemplateWriter {
public:
    // The low byte goes first, whatever the byte order of the machine the test runs on. Each
    // writer returns the object so that a template can be written as one chain in field order.
    TemplateWriter& word(std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    TemplateWriter& dword(std::uint32_t value) { return word(value & 0xFFFF).word(value >> 16); }
    // Each character becomes one 16-bit unit, ended by a zero unit. The cast to unsigned char
    // keeps a byte above 0x7F from being sign-extended into a different character. An empty string
    // is just the zero unit.
    TemplateWriter& text(const std::string& s) {
        for (char c : s) word(static_cast<unsigned char>(c));
        return word(0);
    }
    // Padding counts from the start of the template, so the vector must hold nothing but the
    // template.
    TemplateWriter& align() {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
        return *this;
    }
    // Writes the fixed 18 bytes: style, a zero extended style, the item count, then position and
    // size. The caller must add the menu, the class and the title right after it. Negative
    // coordinates wrap to 16 bits, -4 being written as 0xFFFC, and the parser has to read them
    // back as signed.
    TemplateWriter& header(std::uint32_t style, int items, int x, int y, int cx, int cy) {
        return dword(style).dword(0).word(items).word(x).word(y).word(cx).word(cy);
    }
    // Each item starts on a 4-byte boundary, so it aligns before writing instead of after; that
    // way the last item leaves no padding at the end of the template. The 0xFFFF says that a class
    // atom follows in place of a class name, and the last zero is the length of the creation data.
    TemplateWriter& item(std::uint32_t style, int x, int y, int cx, int cy, int id, std::uint16_t atom,
                         const std::string& title) {
        align().dword(style).dword(0).word(x).word(y).word(cx).word(cy).word(id);
        return word(0xFFFF).word(atom).text(title).word(0);
    }
    std::vector<std::uint8_t> bytes;
};

// The text has 14 characters, so 65 spaces bring it to 79; the trailing spaces must survive
// parsing.
const std::string PROMPT = std::string("Type your name") + std::string(79 - 14, ' ');

// The prompt dialog: title, edit box, "Okay" button and a 79-character prompt.
std::vector<std::uint8_t> promptTemplate() {
    TemplateWriter w;
    // The two zero words stand for no menu and the default dialog class. The style lacks the 0x40
    // bit, so no font block follows the title.
    w.header(0x90C80080u, 3, 50, 50, 185, 92).word(0).word(0).text("KANVO_gets");
    w.item(0x50810044u, 8, 30, 167, 37, 102, CONTROL_EDIT, "");
    w.item(0x50010001u, 67, 74, 50, 14, 101, CONTROL_BUTTON, "Okay");
    w.item(0x50020000u, 8, 3, 167, 24, 103, CONTROL_STATIC, PROMPT);
    return w.bytes;
}

TEST(DialogTemplate, PromptDialogParses) {
    const auto bytes = promptTemplate();
    // The header and title take 44 bytes. The edit box takes 26 and 2 of padding, the button 34
    // and 2 of padding, and the prompt 184: 44 + 28 + 36 + 184 = 292. A change in the writer shows
    // up here before the parser is blamed.
    ASSERT_EQ(bytes.size(), 292u);
    DialogTemplate parsed;
    ASSERT_TRUE(parseDialogTemplate(bytes.data(), bytes.size(), parsed));
    EXPECT_EQ(parsed.style, 0x90C80080u);
    EXPECT_EQ(parsed.x, 50);
    EXPECT_EQ(parsed.cx, 185);
    EXPECT_EQ(parsed.cy, 92);
    EXPECT_EQ(parsed.title, "KANVO_gets");
    ASSERT_EQ(parsed.controls.size(), 3u);

    struct Expected {
        std::uint32_t style;
        int x, y, cx, cy, id;
        std::uint16_t atom;
        std::string text;
    };
    const Expected expected[] = {{0x50810044u, 8, 30, 167, 37, 102, CONTROL_EDIT, ""},
                                 {0x50010001u, 67, 74, 50, 14, 101, CONTROL_BUTTON, "Okay"},
                                 {0x50020000u, 8, 3, 167, 24, 103, CONTROL_STATIC, PROMPT}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DialogControl& c = parsed.controls[i];
        EXPECT_EQ(c.style, expected[i].style);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.cx, expected[i].cx);
        EXPECT_EQ(c.cy, expected[i].cy);
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_EQ(c.classAtom, expected[i].atom);
        EXPECT_EQ(c.text, expected[i].text);
    }
}

// Each prefix sits in a heap block of exactly its size, so a read past the
// end is caught by AddressSanitizer.
TEST(DialogTemplate, EveryTruncationIsRefused) {
    const auto bytes = promptTemplate();
    // Stops one byte short of the whole template, so the last prefix cuts into the final item's
    // creation data length. Even that field, zero here, has to be present.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        auto copy = std::make_unique<std::uint8_t[]>(size);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), copy.get());
        DialogTemplate parsed;
        EXPECT_FALSE(parseDialogTemplate(copy.get(), size, parsed)) << size << " bytes";
    }
    DialogTemplate parsed;
    EXPECT_FALSE(parseDialogTemplate(nullptr, 0, parsed));
}

TEST(DialogTemplate, FontBlockNamedClassAndCreationData) {
    TemplateWriter w;
    // The 0x40 bit announces the font block, a point size and a face name, which the next line
    // writes after the title. The menu is given by number, 0xFFFF then 7, so the parser must step
    // over two words and not read a string.
    w.header(0x80 | 0x40, 1, -4, 0, 10, 10).word(0xFFFF).word(7).word(0).text("T");
    w.word(8).text("Sans");
    // Written by hand because item() handles neither a class given by name nor a title given by
    // number. The name "Edit" has to come out as the same atom as CONTROL_EDIT, and the numbered
    // title as empty text.
    w.align().dword(0).dword(0).word(1).word(2).word(3).word(4).word(55).text("Edit").word(0xFFFF).word(3);
    // A length of 3 bytes, then those bytes: one word and a single byte. The odd count shows that
    // the length is in bytes, not words.
    w.word(3).word(0xAAAA).bytes.push_back(0xBB);
    DialogTemplate parsed;
    ASSERT_TRUE(parseDialogTemplate(w.bytes.data(), w.bytes.size(), parsed));
    EXPECT_EQ(parsed.x, -4);
    ASSERT_EQ(parsed.controls.size(), 1u);
    EXPECT_EQ(parsed.controls[0].classAtom, CONTROL_EDIT);
    EXPECT_EQ(parsed.controls[0].id, 55);
    EXPECT_EQ(parsed.controls[0].text, "");

    w.bytes.pop_back();   // the creation data now claims one byte more than there is
    EXPECT_FALSE(parseDialogTemplate(w.bytes.data(), w.bytes.size(), parsed));
}

// ---- running a dialog ----

constexpr int OKAY_BUTTON = 101;

// What the dialog procedure saw, and how it answers: it handles
// MSG_INITDIALOG and the "Okay" button (ending with 7) and ignores
// everything else.
std::vector<Received>& dialogLog() {
    static std::vector<Received> log;
    return log;
}

// Logs each message before answering it, so the log also holds those it ignores. Returning 0
// leaves a message to the host, and that is how a close request goes on to become an IDCANCEL
// command. IDCANCEL is ignored too, so cancelling does not end this dialog.
std::intptr_t promptProc(Window* dialog, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    dialogLog().push_back(Received{dialog, type, wParam, lParam});
    if (type == MSG_INITDIALOG) return 1;
    if (type == MSG_COMMAND && wParam == OKAY_BUTTON) {
        endDialog(dialog, 7);
        return 1;
    }
    return 0;
}

class DialogTest : public HostTest {
protected:
    // The log is a static that outlives each fixture, so it is emptied here to keep one test's
    // messages out of the next.
    DialogTest() { dialogLog().clear(); }
    void SetUp() override {
        registerRecorderClass();
        owner = createWindow(RECORDER_CLASS, "owner", 0, 10, 20, 601, 540);
        // The empty menu still gives the owner a menu bar, which moves its client area, and so the
        // dialog, down by MENU_BAR_HEIGHT.
        setMenu(owner, createMenu());
        // Messages from creating the owner are delivered and then forgotten, so a test sees just
        // what it caused itself.
        takeAll();
        received().clear();
    }
    std::intptr_t run() {
        const auto bytes = promptTemplate();
        // 1234 is handed to the procedure as the lParam of MSG_INITDIALOG. The call is modal, so
        // the local bytes outlive the dialog.
        return dialogBoxIndirect(bytes.data(), bytes.size(), owner, promptProc, 1234);
    }
    // A scripted step that presses the dialog's button.
    void pressOkay() {
        // The dialog does not exist yet when the step is queued, so openDialog is read when the
        // step runs. Queue this after the other steps, since it ends the dialog.
        fake->steps.push_back([this] { postInput(fake->openDialog, MSG_COMMAND, OKAY_BUTTON, 0); });
    }
    // A control of a template made up for one test; ids count from 1.
    struct Item {
        std::uint32_t style;
        int x, y, cx, cy;
        std::uint16_t atom;
    };
    // Runs a dialog of items, cx by cy units, until a step ends it; returns
    // the layout the back-end was given.
    DialogLayout startedWith(const std::vector<Item>& items, int cx = 100, int cy = 50) {
        TemplateWriter w;
        w.header(DS_MODALFRAME, static_cast<int>(items.size()), 0, 0, cx, cy).word(0).word(0).text("T");
        int id = 1;
        for (const Item& item : items) w.item(item.style, item.x, item.y, item.cx, item.cy, id++, item.atom, "");
        fake->steps.push_back([this] {
            // The rectangle is read before the dialog ends because its window is gone once
            // dialogBoxIndirect returns.
            dialogRect = windowRect(fake->openDialog);
            endDialog(fake->openDialog, 0);
            postMessage(fake->openDialog, MSG_USER, 0, 0);   // wakes the dialog's loop
        });
        EXPECT_EQ(dialogBoxIndirect(w.bytes.data(), w.bytes.size(), owner, promptProc, 0), 0);
        // The fake keeps the layouts of earlier runs in the same test, so the last one belongs to
        // this run. If no dialog was started, an empty layout lets the caller's checks fail
        // without reading from an empty list.
        return fake->dialogs.empty() ? DialogLayout{} : fake->dialogs.back();
    }
    Rect dialogRect;   // the last dialog's, as startedWith saw it
    std::vector<std::uint32_t> dialogTypes() const {
        std::vector<std::uint32_t> types;
        for (const Received& r : dialogLog()) types.push_back(r.type);
        return types;
    }
    Window* owner = nullptr;
};

TEST_F(DialogTest, RunsFromInitToEndAndCleansUp) {
    Window* seen = nullptr;
    Rect rect;
    // The step captures by reference, so seen and rect are declared outside it and stay valid for
    // the checks after run().
    fake->steps.push_back([&] {
        seen = fake->openDialog;
        rect = windowRect(seen);
        EXPECT_TRUE(isDialog(seen));
        EXPECT_EQ(primaryWindow(), owner) << "a dialog is never the primary window";
        char text[8];
        // The count leaves out the terminator. A buffer of 3 therefore holds two characters, "he",
        // and returns 2, while an unknown id returns 0 and still writes an empty string.
        EXPECT_EQ(getDlgItemText(seen, 101, text, sizeof text), 4);
        EXPECT_STREQ(text, "Okay");
        EXPECT_TRUE(setDlgItemText(seen, 102, "hello"));
        EXPECT_EQ(getDlgItemText(seen, 102, text, 3), 2);
        EXPECT_STREQ(text, "he");
        EXPECT_EQ(getDlgItemText(seen, 999, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
    });
    pressOkay();

    EXPECT_EQ(run(), 7);
    ASSERT_NE(seen, nullptr);
    // The template's position is relative to the owner's client area: the owner is at 10, 20 and
    // its menu bar adds to the top alone. Width and height are converted from units in the same
    // way, without an offset.
    EXPECT_EQ(rect.left, 10 + 50 * DIALOG_UNIT_X_NUM / DIALOG_UNIT_X_DEN);
    EXPECT_EQ(rect.top, 20 + MENU_BAR_HEIGHT + 50 * DIALOG_UNIT_Y_NUM / DIALOG_UNIT_Y_DEN);
    EXPECT_EQ(rect.right - rect.left, 185 * DIALOG_UNIT_X_NUM / DIALOG_UNIT_X_DEN);
    EXPECT_EQ(rect.bottom - rect.top, 92 * DIALOG_UNIT_Y_NUM / DIALOG_UNIT_Y_DEN);
    ASSERT_FALSE(dialogLog().empty());
    EXPECT_EQ(dialogLog().front().type, MSG_INITDIALOG);
    EXPECT_EQ(dialogLog().front().lParam, 1234);
    ASSERT_EQ(fake->dialogs.size(), 1u);
    EXPECT_EQ(fake->dialogs[0].title, "KANVO_gets");
    EXPECT_EQ(fake->dialogs[0].controls.size(), 3u);
    EXPECT_EQ(fake->dialogs[0].controls[2].text, PROMPT);
    EXPECT_EQ(fake->openDialog, nullptr) << "dialogEnded was called";
    // The pointer is stale by now and serves just as a value to look up; it must not be followed.
    EXPECT_FALSE(isWindow(seen));
    EXPECT_EQ(dialogTypes().back(), MSG_DESTROY);
}

TEST_F(DialogTest, OtherWindowsKeepGettingMessages) {
    Window* other = makeWindow("other");
    takeAll();
    received().clear();
    setTimer(other, 5, 100);
    fake->steps.push_back([&] { postMessage(other, MSG_USER, 1, 0); });
    // The timer was set with an interval of 100, so moving the clock to 100 makes it due exactly
    // once.
    fake->steps.push_back([&] { fake->setNow(100); });
    // Checked while the dialog is still open, which shows that its own loop delivered both
    // messages. The same check after run() shows that nothing was delivered a second time.
    fake->steps.push_back([&] { EXPECT_EQ(typesFor(other), (std::vector<std::uint32_t>{MSG_USER, MSG_TIMER})); });
    pressOkay();
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(typesFor(other), (std::vector<std::uint32_t>{MSG_USER, MSG_TIMER}));
}

TEST_F(DialogTest, InputToTheOwnerIsDroppedWhileItRuns) {
    Menu* popup = createPopupMenu();
    appendMenu(popup, MF_STRING, 1, "Animate");
    // The owner's menu gets a real item with id 1, so that the command chosen below names
    // something that exists.
    appendMenu(getMenu(owner), MF_POPUP, reinterpret_cast<std::uintptr_t>(popup), "Run");
    fake->steps.push_back([&] {
        // The click, the key, the menu choice and the close request are all discarded, not kept
        // for later: after the dialog the owner has received just the posted MSG_USER, and it
        // still exists despite the close request.
        postInput(owner, MSG_LBUTTONDOWN, 0, 0);
        postInput(owner, MSG_KEYDOWN, 'A', 1, 'a');
        chooseCommand(owner, 1);
        requestClose(owner);
        postMessage(owner, MSG_USER, 0, 0);   // posted by the program, not input
    });
    pressOkay();
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(typesFor(owner), std::vector<std::uint32_t>{MSG_USER});
    EXPECT_TRUE(isWindow(owner));

    postInput(owner, MSG_LBUTTONDOWN, 0, 0);
    takeAll();
    // The earlier MSG_USER is still in the record, so only the last message is compared.
    EXPECT_EQ(typesFor(owner).back(), MSG_LBUTTONDOWN) << "enabled again";
}

TEST_F(DialogTest, CloseAndEscapeCancelAndReturnPressesTheDefaultButton) {
    fake->steps.push_back([&] { requestClose(fake->openDialog); });
    fake->steps.push_back([&] { postInput(fake->openDialog, MSG_KEYDOWN, KEY_ESCAPE, 1); });
    Window* other = makeWindow("other");
    fake->steps.push_back([&] {
        cancelDialog(fake->openDialog);   // a back-end's Escape
        cancelDialog(other);              // not a dialog: nothing
    });
    // The procedure ignored each IDCANCEL, so the dialog must still be open for Return to reach
    // it.
    fake->steps.push_back([&] { EXPECT_NE(fake->openDialog, nullptr); });
    fake->steps.push_back([&] { postInput(fake->openDialog, MSG_KEYDOWN, KEY_RETURN, 1, '\r'); });
    // Creating the other window left messages in the record; they are dropped so that the final
    // check sees whether cancelDialog sent it anything.
    received().clear();
    EXPECT_EQ(run(), 7);

    // MSG_CLOSE and MSG_COMMAND share one list, so the first entry, 0, is the wParam of the close
    // message and the rest are command ids in the order they arrived.
    std::vector<std::uintptr_t> commands;
    for (const Received& r : dialogLog())
        if (r.type == MSG_CLOSE || r.type == MSG_COMMAND) commands.push_back(r.wParam);
    // the close box and its cancel, Escape's cancel twice, then Return pressing the default button
    EXPECT_EQ(commands, (std::vector<std::uintptr_t>{0, IDCANCEL, IDCANCEL, IDCANCEL, OKAY_BUTTON}));
    EXPECT_EQ(typesFor(other), std::vector<std::uint32_t>{});
}

// Dialog units become pixels in the host, for the dialog and its controls
// alike, each coordinate within MAX_WINDOW_EXTENT and each size within 0 and
// MAX_WINDOW_EXTENT, however large the template's 16-bit fields.
TEST_F(DialogTest, TheBackEndGetsControlsInPixelsWithinTheWindowLimit) {
    constexpr int LIMIT = detail::MAX_WINDOW_EXTENT;
    const int X = DIALOG_UNIT_X_NUM / DIALOG_UNIT_X_DEN, Y = DIALOG_UNIT_Y_NUM / DIALOG_UNIT_Y_DEN;
    // Position and size are limited separately before they are added. In the second control the
    // left edge stops at -LIMIT and the width at LIMIT, so the right edge is 0; the height of -5
    // becomes 0, so top and bottom are both LIMIT. The third mirrors this, with a width of 0 and a
    // top of -LIMIT. The first is within range: 8 + 167 = 175 units and 30 + 37 = 67.
    const DialogLayout layout = startedWith({{0, 8, 30, 167, 37, CONTROL_EDIT},
                                             {0, -32768, 32767, 32767, -5, CONTROL_STATIC},
                                             {0, 32767, -32768, 0, 32767, CONTROL_BUTTON}},
                                            32767, 92);
    auto corners = [](const Rect& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    ASSERT_EQ(layout.controls.size(), 3u);
    EXPECT_EQ(corners(layout.controls[0].area), (std::vector<int>{8 * X, 30 * Y, 175 * X, 67 * Y}));
    EXPECT_EQ(corners(layout.controls[1].area), (std::vector<int>{-LIMIT, LIMIT, 0, LIMIT}));
    EXPECT_EQ(corners(layout.controls[2].area), (std::vector<int>{LIMIT, -LIMIT, LIMIT, 0}));
    EXPECT_EQ(dialogRect.right - dialogRect.left, LIMIT);
    EXPECT_EQ(dialogRect.bottom - dialogRect.top, 92 * Y);
}

// The default button is the first button whose type (the style's low four
// bits) is BS_DEFPUSHBUTTON; the back-end is told its index.
TEST_F(DialogTest, TheDefaultButtonIsTheFirstOfItsType) {
    constexpr std::uint32_t PUSH = WS_CHILD | WS_VISIBLE, DEFAULT = PUSH | BS_DEFPUSHBUTTON;
    // Its low four bits are 3, which includes the bit of BS_DEFPUSHBUTTON, so testing that one bit
    // would wrongly pick it; the four bits have to be compared as a whole.
    constexpr std::uint32_t CHECK_BOX = PUSH | 0x3;   // another type that has the same bit
    struct Case {
        const char* name;
        std::vector<Item> items;
        int defaultButton;
    };
    // The index counts every control, not just the buttons: with a static text first, the default
    // button is 1. With no match it is -1.
    const Case cases[] = {
        {"none", {{PUSH, 0, 0, 10, 10, CONTROL_BUTTON}, {PUSH, 0, 0, 10, 10, CONTROL_BUTTON}}, -1},
        {"the second", {{PUSH, 0, 0, 10, 10, CONTROL_BUTTON}, {DEFAULT, 0, 0, 10, 10, CONTROL_BUTTON}}, 1},
        {"the first of two", {{DEFAULT, 0, 0, 10, 10, CONTROL_BUTTON}, {DEFAULT, 0, 0, 10, 10, CONTROL_BUTTON}}, 0},
        {"not another type", {{CHECK_BOX, 0, 0, 10, 10, CONTROL_BUTTON}, {DEFAULT, 0, 0, 10, 10, CONTROL_BUTTON}}, 1},
        {"not a static text", {{DEFAULT, 0, 0, 10, 10, CONTROL_STATIC}, {DEFAULT, 0, 0, 10, 10, CONTROL_BUTTON}}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(startedWith(c.items).defaultButton, c.defaultButton) << c.name;
}

TEST_F(DialogTest, QuitInsideTheLoopComesAfterTheDialog) {
    // The quit request must not break off the dialog: the button press queued after it still has
    // to end the run with 7. The quit is then waiting for the program's own loop, with its exit
    // code 3 in wParam.
    fake->steps.push_back([] { postQuitMessage(3); });
    pressOkay();
    EXPECT_EQ(run(), 7);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.type, MSG_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(DialogTest, BadTemplateOrOwnerIsRefused) {
    auto bytes = promptTemplate();
    // One byte short cuts the last length field, enough to refuse the whole template. The result
    // is -1, apart from the 0 and 7 that dialogs here end with.
    EXPECT_EQ(dialogBoxIndirect(bytes.data(), bytes.size() - 1, owner, promptProc, 0), -1);
    Window* gone = makeWindow("gone");
    destroyWindow(gone);
    EXPECT_EQ(dialogBoxIndirect(bytes.data(), bytes.size(), gone, promptProc, 0), -1);
    // Both refusals come before the back-end is given a layout and before the procedure is called,
    // so no MSG_INITDIALOG arrives for a dialog that never opens.
    EXPECT_TRUE(fake->dialogs.empty());
    EXPECT_TRUE(dialogLog().empty());
}

}  // namespace
}  // namespace host_test
