/*
 * Builds a dialog full of child controls on a booted test device and replaces its list box with a
 * fake that answers from shared data. The constructor resets that data, creates the windows, pumps
 * the device and then clears its recorder, so a test starts without the records of the setup. The
 * fake window procedure and the tests meet in the one FakeList that fakeList() returns: tests set
 * the answers there and read back what was asked. Creating and sending happen inside a ThreadScope
 * for the probe's main thread, while pageBox() and allControls() find windows by walking the
 * window tree.
 */
#include "control_dialog.h"

#include "commctrl.h"

#include <algorithm>

namespace controldialog {

namespace {

LRESULT CALLBACK fakeListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the switch, so messages that end in DefWindowProcW are logged as well as
    // those answered here.
    FakeList& list = fakeList();
    list.received.push_back(message);
    list.threads.push_back(GetCurrentThreadId());
    // WPARAM is unsigned, so an index of -1 turns into a huge value and fails this test just like
    // one past the end. With three items only 0 to 2 pass. The result matters only to the two text
    // messages.
    bool valid = wParam < list.items.size();
    switch (message) {
    case LB_GETCOUNT: return list.reportedCount.value_or(static_cast<LRESULT>(list.items.size()));
    case LB_GETCURSEL: return list.selection;
    case LB_GETTEXTLEN:
        if (!valid)
            return LB_ERR;
        // The override changes this answer alone; LB_GETTEXT still copies the item's real text and
        // returns its real length.
        return list.reportedLength.value_or(static_cast<LRESULT>(list.items[wParam].size()));
    case LB_GETTEXT: {
        if (!valid)
            return LB_ERR;
        // As Win32 does: the whole text and a null, the buffer sized by LB_GETTEXTLEN.
        const std::u16string& text = list.items[wParam];
        auto* out = reinterpret_cast<char16_t*>(lParam);
        std::copy(text.begin(), text.end(), out);
        out[text.size()] = u'\0';
        return static_cast<LRESULT>(text.size());
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

FakeList& fakeList()
{
    // One instance outlives every ControlDialog, which is why the constructor has to assign a
    // fresh value.
    static FakeList list;
    return list;
}

ControlDialog::ControlDialog(shelltest::ShellDevice& device) : device_(device)
{
    // Must come before build(): creating the list box already sends messages to fakeListProc, and
    // these are logged in the new list.
    fakeList() = FakeList{};
    fakeList().items = {u"Inbox", u"Notes", u"Pictures"};
    fakeList().selection = 1;
    build();
    device_.pump();
    // Drops what the recorder gathered during creation. FakeList::received is not cleared here and
    // still starts with the list box's creation messages.
    device_.recorder.clear();
}

void ControlDialog::build()
{
    // A window belongs to the thread that creates it, so the scope has to be open before the first
    // window is made.
    ce::Kernel::ThreadScope scope(thread());
    WNDCLASSW list{};
    list.lpfnWndProc = fakeListProc;
    // The same instance that create() passes to CreateWindowExW, so the name "ListBox" resolves to
    // the fake procedure.
    list.hInstance = device_.probe().instance();
    list.lpszClassName = reinterpret_cast<LPCWSTR>(u"ListBox");
    RegisterClassW(&list);
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);

    dialog_ = device_.createProbeWindow("dialog");
    const DWORD check = BS_AUTOCHECKBOX;
    const DWORD threeState = 0x0006; // BS_AUTO3STATE
    create(u"BUTTON", u"Check", check, kCheckBox, {10, 10, 110, 30}, dialog_);
    create(u"BUTTON", u"Three", threeState, kThreeState, {10, 34, 110, 54}, dialog_);
    create(u"BUTTON", u"First", BS_AUTORADIOBUTTON | WS_GROUP, kRadioFirst, {120, 10, 220, 30},
           dialog_);
    create(u"BUTTON", u"Second", BS_AUTORADIOBUTTON, kRadioSecond, {120, 34, 220, 54}, dialog_);
    create(u"BUTTON", u"OK", BS_PUSHBUTTON, IDOK, {120, 58, 180, 78}, dialog_);
    create(u"STATIC", u"Label", 0, kStatic, {10, 58, 110, 78}, dialog_);
    HWND combo = create(u"COMBOBOX", u"", CBS_DROPDOWNLIST, kCombo, {10, 82, 110, 102}, dialog_);
    for (const char16_t* colour : {u"Red", u"Green", u"Blue"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
    // The combo has no CBS_SORT, so index 2 is the third text added, Blue. The strings must be in
    // before the selection is set.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    create(u"COMBOBOX", u"", CBS_DROPDOWNLIST, kEmptyCombo, {120, 82, 220, 102}, dialog_);
    create(u"ListBox", u"", 0, kList, {10, 106, 110, 146}, dialog_);
    create(u"EDIT", u"", WS_BORDER, kEdit, {120, 126, 220, 146}, dialog_);
    SendMessageW(item(kEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"typed"));

    // Two pages in the same place, the front one hidden, as a property sheet shows them.
    HWND hidden = create(shelltest::kProbeClass, u"", 0, kHiddenPage, {0, 150, 240, 190}, dialog_);
    HWND shown = create(shelltest::kProbeClass, u"", 0, kShownPage, {0, 150, 240, 190}, dialog_);
    // create() makes every window visible, so the page is hidden afterwards. Its children keep
    // their own visible style and are unseen only because their parent is.
    ShowWindow(hidden, SW_HIDE);
    create(u"BUTTON", u"Page", check, kPageBox, {10, 5, 110, 25}, hidden);
    create(u"BUTTON", u"Only", check, kHiddenOnly, {120, 5, 220, 25}, hidden);
    // Same id, text and place as the box on the hidden page; only the parent tells them apart.
    create(u"BUTTON", u"Page", check, kPageBox, {10, 5, 110, 25}, shown);

    // Recording targets; one with id -1 (IDC_STATIC), one partly and one wholly off the
    // 240-pixel screen.
    create(shelltest::kProbeClass, u"", 0, kTarget, {10, 194, 50, 214}, dialog_);
    create(shelltest::kProbeClass, u"", 0, kSecondTarget, {60, 194, 100, 214}, dialog_);
    create(shelltest::kProbeClass, u"", 0, kMinusOne, {110, 194, 150, 214}, dialog_);
    create(shelltest::kProbeClass, u"", 0, kPartlyOff, {200, 194, 300, 214}, dialog_);
    create(shelltest::kProbeClass, u"", 0, kOffScreen, {250, 218, 290, 238}, dialog_);

    // Tab strips: one along the bottom, a small one beside the list.
    HWND tabs = create(WC_TABCONTROLW, u"", 0, kTabs, {0, 240, 240, 268}, dialog_);
    HWND small = create(WC_TABCONTROLW, u"", 0, kSmallTabs, {120, 104, 240, 124}, dialog_);
    auto addTabs = [](HWND control, std::initializer_list<const char16_t*> names) {
        int index = 0;
        for (const char16_t* name : names) {
            TCITEMW tab{};
            // The mask marks the text as the one field to read; the rest of the structure stays
            // zero.
            tab.mask = TCIF_TEXT;
            tab.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(name));
            SendMessageW(control, TCM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&tab));
        }
    };
    addTabs(tabs, {u"General", u"Splitter", u"About"});
    addTabs(small, {u"One", u"Two"});
}

HWND ControlDialog::create(const char16_t* className, const char16_t* text, DWORD style, int id,
                           RECT r, HWND parent) const
{
    ce::Kernel::ThreadScope scope(thread());
    // The rectangle holds edges, not a size: {10, 34, 110, 54} makes a control of 100 x 20 at (10,
    // 34) in its parent's client area. For a child window the menu argument carries the id,
    // widened through INT_PTR so that -1 keeps its sign.
    HWND window = CreateWindowExW(
        0, reinterpret_cast<LPCWSTR>(className), reinterpret_cast<LPCWSTR>(text),
        WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), device_.probe().instance(), nullptr);
    // Does not stop the build: a failed creation is reported with its id and the remaining
    // controls are still made.
    EXPECT_NE(window, nullptr) << id;
    device_.recorder.name(window, "control " + std::to_string(id));
    return window;
}

HWND ControlDialog::pageBox(bool shown) const
{
    // GetDlgItem looks at direct children only, so the page is found first and the box within it.
    return GetDlgItem(item(shown ? kShownPage : kHiddenPage), kPageBox);
}

LRESULT ControlDialog::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    ce::Kernel::ThreadScope scope(thread());
    return SendMessageW(window, message, wParam, lParam);
}

std::vector<HWND> ControlDialog::allControls() const
{
    std::vector<HWND> all;
    // Windows whose children are still to be listed, used as a stack. All children of one parent
    // are added together, then those of the last child pushed. The dialog itself is not in the
    // result.
    std::vector<HWND> parents{dialog_};
    while (!parents.empty()) {
        HWND parent = parents.back();
        parents.pop_back();
        for (HWND child = GetWindow(parent, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            all.push_back(child);
            parents.push_back(child);
        }
    }
    return all;
}

} // namespace controldialog
