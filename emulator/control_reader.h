// Reads the state of the standard controls for the dump and the script's `tab` command:
// check states, edit texts, tabs with their rectangles, and the items of combo and list
// boxes, through the controls' public messages.
#pragma once

#include "windows.h"

#include <optional>
#include <string>
#include <vector>

namespace ce {
class WindowManager;
}

namespace ce::emu {

class ControlReader {
  public:
    explicit ControlReader(WindowManager& windows) : windows_(windows) {}

    // The messages a list answers: those of a combo box (CB_) or of a list box (LB_).
    struct ListMessages {
        UINT count;
        UINT textLength;
        UINT text;
        UINT selection;
    };
    static const ListMessages comboBox;
    static const ListMessages listBox;

    // At most this many items are read from one control, and texts longer than this many
    // UTF-16 units are read as empty (CB_GETLBTEXT and LB_GETTEXT take no buffer size).
    static constexpr int kMaxItems = 4096;
    static constexpr int kMaxTextLength = 32767;
    // Edit texts longer than this are cut (WM_GETTEXT takes a buffer size).
    static constexpr int kMaxEditText = 1 << 20;

    // BM_GETCHECK: 0, 1 or 2.
    int checkState(HWND button) const;
    // WM_GETTEXT of an edit control.
    std::u16string editText(HWND edit) const;
    // The tab texts in order (TCM_GETITEMCOUNT, TCM_GETITEMW).
    std::vector<std::u16string> tabTexts(HWND tabs) const;
    // TCM_GETCURSEL; -1 for none.
    int tabSelection(HWND tabs) const;
    // TCM_GETITEMRECT, in the tab control's client coordinates.
    std::optional<RECT> tabRect(HWND tabs, int index) const;
    // The item texts in order, and the selected index (-1 for none).
    std::vector<std::u16string> listTexts(HWND list, const ListMessages& messages) const;
    int listSelection(HWND list, const ListMessages& messages) const;

  private:
    // The answer of the control's own procedure; nothing when the window is gone.
    std::optional<LRESULT> ask(HWND window, UINT message, WPARAM wParam = 0,
                               LPARAM lParam = 0) const;
    // The control's answer to a count message, held to 0 .. kMaxItems.
    int itemCount(HWND control, UINT countMessage) const;
    // An index the control answered, or -1 when it is none of its `count` items.
    static int indexOrNone(std::optional<LRESULT> answer, int count);

    WindowManager& windows_;
};

} // namespace ce::emu
