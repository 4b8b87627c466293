// A small dialog of the probe's thread on a booted device, for the script's control targets
// and the dump's control members: check boxes, radio buttons, a push button, an edit, two
// tab controls, combo boxes, a stand-in list box, two pages holding the same control id
// (the front one hidden), recording probe children and controls partly or wholly off the
// screen.
#pragma once

#include "shell_test_device.h"

#include <optional>
#include <string>
#include <vector>

namespace controldialog {

// Control identifiers.
enum : int {
    kCheckBox = 1029,
    kThreeState = 1030,
    kRadioFirst = 1040,
    kRadioSecond = 1041,
    kTabs = 1050,
    kSmallTabs = 1051,
    kCombo = 1060,
    kEmptyCombo = 1061,
    kList = 1070,
    kStatic = 1080,
    kEdit = 1085,
    kHiddenPage = 1090,
    kShownPage = 1091,
    kPageBox = 1100,    // on both pages
    kHiddenOnly = 1101, // only on the hidden page
    kOffScreen = 1200,
    kTarget = 1300,
    kSecondTarget = 1301,
    kMinusOne = -1,
    kPartlyOff = 1310,
};

// What the stand-in list box (class "ListBox" of the probe) answers, and what it was asked.
struct FakeList {
    std::vector<std::u16string> items;
    LRESULT selection = -1;
    std::optional<LRESULT> reportedCount;  // instead of the number of items
    std::optional<LRESULT> reportedLength; // instead of each item's length
    std::vector<UINT> received;
    std::vector<DWORD> threads; // GetCurrentThreadId for each message received
};
FakeList& fakeList();

class ControlDialog {
  public:
    explicit ControlDialog(shelltest::ShellDevice& device);

    HWND dialog() const { return dialog_; }
    // The child with that id directly in the dialog.
    HWND item(int id) const { return GetDlgItem(dialog_, id); }
    // The kPageBox check box of the hidden or of the shown page.
    HWND pageBox(bool shown) const;
    // The probe's thread, as the controls' procedures run.
    ce::Thread& thread() const { return device_.probe().mainThread(); }
    // Sends as the probe's thread does.
    LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Every child of the dialog, at any depth.
    std::vector<HWND> allControls() const;

  private:
    void build();
    HWND create(const char16_t* className, const char16_t* text, DWORD style, int id, RECT r,
                HWND parent) const;

    shelltest::ShellDevice& device_;
    HWND dialog_ = nullptr;
};

} // namespace controldialog
