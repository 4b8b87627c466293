/*
 * Gives a window message number the text a trace prints. A binary search in a constant table finds
 * the known names, and a number outside it is spelled out, either as an offset from the start of
 * the private range or in hex. Every number therefore gets some text, and no state is kept between
 * calls. A new entry has to go in at its place by value, because nothing checks the order.
 */
#include "message_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace ce::emu {

namespace {

// One row of the table. The value is the sort key of the search, and the name points to a string
// literal, which lives as long as the program.
struct MessageName {
    unsigned value;
    const char* name;
};

// The system messages below WM_USER, in order of value; the first name of a value wins
// (WM_SETTINGCHANGE rather than WM_WININICHANGE).
constexpr MessageName kNames[] = {
    {0x0000, "WM_NULL"},
    {0x0001, "WM_CREATE"},
    {0x0002, "WM_DESTROY"},
    {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"},
    {0x0006, "WM_ACTIVATE"},
    {0x0007, "WM_SETFOCUS"},
    {0x0008, "WM_KILLFOCUS"},
    {0x000A, "WM_ENABLE"},
    {0x000B, "WM_SETREDRAW"},
    {0x000C, "WM_SETTEXT"},
    {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"},
    {0x000F, "WM_PAINT"},
    {0x0010, "WM_CLOSE"},
    {0x0012, "WM_QUIT"},
    {0x0014, "WM_ERASEBKGND"},
    {0x0015, "WM_SYSCOLORCHANGE"},
    {0x0018, "WM_SHOWWINDOW"},
    {0x001A, "WM_SETTINGCHANGE"},
    {0x001F, "WM_CANCELMODE"},
    {0x0020, "WM_SETCURSOR"},
    {0x0021, "WM_MOUSEACTIVATE"},
    {0x002B, "WM_DRAWITEM"},
    {0x002C, "WM_MEASUREITEM"},
    {0x002D, "WM_DELETEITEM"},
    {0x0030, "WM_SETFONT"},
    {0x0031, "WM_GETFONT"},
    {0x0046, "WM_WINDOWPOSCHANGING"},
    {0x0047, "WM_WINDOWPOSCHANGED"},
    {0x004E, "WM_NOTIFY"},
    {0x0053, "WM_HELP"},
    {0x007D, "WM_STYLECHANGED"},
    {0x0081, "WM_NCCREATE"},
    {0x0082, "WM_NCDESTROY"},
    {0x0083, "WM_NCCALCSIZE"},
    {0x0084, "WM_NCHITTEST"},
    {0x0085, "WM_NCPAINT"},
    {0x0086, "WM_NCACTIVATE"},
    {0x0087, "WM_GETDLGCODE"},
    {0x00B0, "EM_GETSEL"},
    {0x00B1, "EM_SETSEL"},
    {0x00C2, "EM_REPLACESEL"},
    {0x00C5, "EM_LIMITTEXT"},
    {0x00C6, "EM_CANUNDO"},
    {0x00C7, "EM_UNDO"},
    {0x00CD, "EM_EMPTYUNDOBUFFER"},
    {0x00F0, "BM_GETCHECK"},
    {0x00F1, "BM_SETCHECK"},
    {0x00F2, "BM_GETSTATE"},
    {0x00F3, "BM_SETSTATE"},
    {0x00F4, "BM_SETSTYLE"},
    {0x00F5, "BM_CLICK"},
    {0x0100, "WM_KEYDOWN"},
    {0x0101, "WM_KEYUP"},
    {0x0102, "WM_CHAR"},
    {0x0104, "WM_SYSKEYDOWN"},
    {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"},
    {0x0110, "WM_INITDIALOG"},
    {0x0111, "WM_COMMAND"},
    {0x0112, "WM_SYSCOMMAND"},
    {0x0113, "WM_TIMER"},
    {0x0114, "WM_HSCROLL"},
    {0x0115, "WM_VSCROLL"},
    {0x0116, "WM_INITMENU"},
    {0x0117, "WM_INITMENUPOPUP"},
    {0x011F, "WM_MENUSELECT"},
    {0x0120, "WM_MENUCHAR"},
    {0x0121, "WM_ENTERIDLE"},
    {0x0132, "WM_CTLCOLORMSGBOX"},
    {0x0133, "WM_CTLCOLOREDIT"},
    {0x0134, "WM_CTLCOLORLISTBOX"},
    {0x0135, "WM_CTLCOLORBTN"},
    {0x0136, "WM_CTLCOLORDLG"},
    {0x0137, "WM_CTLCOLORSCROLLBAR"},
    {0x0138, "WM_CTLCOLORSTATIC"},
    {0x0143, "CB_ADDSTRING"},
    {0x0144, "CB_DELETESTRING"},
    {0x0146, "CB_GETCOUNT"},
    {0x0147, "CB_GETCURSEL"},
    {0x0148, "CB_GETLBTEXT"},
    {0x0149, "CB_GETLBTEXTLEN"},
    {0x014A, "CB_INSERTSTRING"},
    {0x014B, "CB_RESETCONTENT"},
    {0x014C, "CB_FINDSTRING"},
    {0x014D, "CB_SELECTSTRING"},
    {0x014E, "CB_SETCURSEL"},
    {0x0150, "CB_GETITEMDATA"},
    {0x0151, "CB_SETITEMDATA"},
    {0x0158, "CB_FINDSTRINGEXACT"},
    {0x0172, "STM_SETIMAGE"},
    {0x0173, "STM_GETIMAGE"},
    {0x0180, "LB_ADDSTRING"},
    {0x0181, "LB_INSERTSTRING"},
    {0x0182, "LB_DELETESTRING"},
    {0x0184, "LB_RESETCONTENT"},
    {0x0186, "LB_SETCURSEL"},
    {0x0187, "LB_GETSEL"},
    {0x0188, "LB_GETCURSEL"},
    {0x0189, "LB_GETTEXT"},
    {0x018A, "LB_GETTEXTLEN"},
    {0x018B, "LB_GETCOUNT"},
    {0x018C, "LB_SELECTSTRING"},
    {0x018E, "LB_GETTOPINDEX"},
    {0x018F, "LB_FINDSTRING"},
    {0x0197, "LB_SETTOPINDEX"},
    {0x0198, "LB_GETITEMRECT"},
    {0x0199, "LB_GETITEMDATA"},
    {0x019A, "LB_SETITEMDATA"},
    {0x01A0, "LB_SETITEMHEIGHT"},
    {0x01A1, "LB_GETITEMHEIGHT"},
    {0x01A2, "LB_FINDSTRINGEXACT"},
    {0x01A9, "LB_ITEMFROMPOINT"},
    {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"},
    {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0211, "WM_ENTERMENULOOP"},
    {0x0212, "WM_EXITMENULOOP"},
    {0x0215, "WM_CAPTURECHANGED"},
    {0x0300, "WM_CUT"},
    {0x0301, "WM_COPY"},
    {0x0302, "WM_PASTE"},
    {0x0303, "WM_CLEAR"},
    {0x0304, "WM_UNDO"},
    {0x03FF, "WM_HIBERNATE"},
};

// Where the messages that a window class defines for itself begin. The table ends just below, at
// 0x03FF, so no named message can also fall in this range.
constexpr unsigned kUser = 0x0400;

} // namespace

std::string messageName(unsigned message)
{
    // Answers the first entry whose value is not below the message, or the end: 0x0004 lands on
    // 0x0005, and 0x0400 passes the whole table. An entry out of order could hide itself or others
    // from the search.
    auto found = std::lower_bound(
        std::begin(kNames), std::end(kNames), message,
        [](const MessageName& entry, unsigned value) { return entry.value < value; });
    // The end has to be ruled out before the entry is read. The comparison then rejects a mere
    // neighbour, so 0x0004 is not called WM_SIZE but goes on to the hex form.
    if (found != std::end(kNames) && found->value == message)
        return found->name;
    // Room for the longest results: "WM_USER+31743" for 0x7FFF takes 14 bytes with its terminator,
    // and a full 32-bit number in hex takes 11.
    char text[24];
    // Above 0x7FFF an offset from WM_USER would mislead, as those numbers belong to other ranges.
    // So 0x0464 becomes "WM_USER+100" and 0x8001 stays "0x8001", as do the unnamed values below
    // 0x0400. Four digits are the least that is printed, so a larger number is not cut.
    if (message >= kUser && message < 0x8000)
        std::snprintf(text, sizeof(text), "WM_USER+%u", message - kUser);
    else
        std::snprintf(text, sizeof(text), "0x%04X", message);
    return text;
}

} // namespace ce::emu
