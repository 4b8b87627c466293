/*
 * Draws an on-screen keyboard and turns taps into keyboard events. The constructor fixes the keys
 * and their relative widths, layout() turns those into rectangles, and both painting and hit
 * testing read these rectangles, so what is seen and what is tapped agree. A tap goes from
 * handle() through keyAt() to press(), which either flips a Shift or Ctl latch or sends a
 * keystroke with the latched modifiers. Showing and resizing act on the one window made by
 * create(), and do nothing without it.
 */
#include "sip_window.h"

#include "shell.h"
#include "shell_drawing.h"
#include "shell_window.h"

namespace ce {

namespace {

constexpr int kQuarter = 4; // units of one ordinary key

} // namespace

SipWindow::SipWindow(Shell& shell) : shell_(shell)
{
    // Accepts only a to z and 0 to 9, since any other character would index outside the label
    // tables. For letters the virtual key is the capital's code, so "q" gets 'Q'. Keys store just
    // the label pointer, which string literals keep valid.
    auto letters = [](const char* chars) {
        std::vector<Key> row;
        static const WCHAR* labels[] = {
            TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d"), TEXT("e"), TEXT("f"), TEXT("g"),
            TEXT("h"), TEXT("i"), TEXT("j"), TEXT("k"), TEXT("l"), TEXT("m"), TEXT("n"),
            TEXT("o"), TEXT("p"), TEXT("q"), TEXT("r"), TEXT("s"), TEXT("t"), TEXT("u"),
            TEXT("v"), TEXT("w"), TEXT("x"), TEXT("y"), TEXT("z")};
        static const WCHAR* digits[] = {TEXT("0"), TEXT("1"), TEXT("2"), TEXT("3"), TEXT("4"),
                                        TEXT("5"), TEXT("6"), TEXT("7"), TEXT("8"), TEXT("9")};
        for (const char* c = chars; *c; ++c) {
            if (*c >= 'a' && *c <= 'z')
                row.push_back(
                    {labels[*c - 'a'], static_cast<BYTE>('A' + (*c - 'a')), kQuarter, {}});
            else
                row.push_back({digits[*c - '0'], static_cast<BYTE>(*c), kQuarter, {}});
        }
        return row;
    };
    // Each of the five rows adds up to 48 units, for instance ten digits of 4 plus a backspace of
    // 8. An ordinary key is therefore equally wide in every row; keep the sum when changing keys.
    rows_.push_back(letters("1234567890"));
    rows_.back().push_back({TEXT("<-"), VK_BACK, 2 * kQuarter, {}});
    rows_.push_back(letters("qwertyuiop"));
    rows_.back().insert(rows_.back().begin(), {TEXT("Tab"), VK_TAB, 2 * kQuarter, {}});
    rows_.push_back(letters("asdfghjkl"));
    rows_.back().push_back({TEXT("Enter"), VK_RETURN, 3 * kQuarter, {}});
    rows_.push_back(letters("zxcvbnm"));
    rows_.back().insert(rows_.back().begin(), {TEXT("Shift"), VK_SHIFT, 3 * kQuarter, {}});
    rows_.back().push_back({TEXT("Del"), VK_DELETE, 2 * kQuarter, {}});
    rows_.push_back({{TEXT("Ctl"), VK_CONTROL, 2 * kQuarter, {}},
                     {TEXT(" "), VK_SPACE, 6 * kQuarter, {}},
                     {TEXT("<"), VK_LEFT, kQuarter, {}},
                     {TEXT(">"), VK_RIGHT, kQuarter, {}},
                     {TEXT("^"), VK_UP, kQuarter, {}},
                     {TEXT("v"), VK_DOWN, kQuarter, {}}});
}

SipWindow::~SipWindow()
{
    if (font_)
        DeleteObject(font_);
}

bool SipWindow::create(HINSTANCE instance, int qvgaHeight)
{
    if (shell_.faults().windowSuppressed(reinterpret_cast<const char16_t*>(kClassName)))
        return false;
    if (!registerShellClass(instance, kClassName, &SipWindow::windowProc))
        return false;
    const ShellGeometry& g = shell_.geometry();
    // The font follows the screen scale, not the height of the input method, so resize() leaves it
    // as it is. The destructor deletes it.
    font_ = createShellFont(g.scaled(10), false);
    RECT r = g.sip(qvgaHeight);
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, TEXT(""), WS_POPUP,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                            instance, nullptr);
    if (hwnd_ == nullptr)
        return false;
    // A WM_SIZE sent during creation is ignored because hwnd_ is still null then, so the first
    // layout has to be made here.
    layout();
    return true;
}

bool SipWindow::visible() const
{
    return hwnd_ != nullptr && IsWindowVisible(hwnd_);
}

RECT SipWindow::rect() const
{
    RECT r = {};
    if (hwnd_ != nullptr)
        GetWindowRect(hwnd_, &r);
    return r;
}

void SipWindow::show(bool show)
{
    if (hwnd_ == nullptr || !IsWindow(hwnd_))
        return;
    RECT r = rect();
    // The rectangle passed is the present one, so only the visibility changes. The flags leave the
    // z-order and the active window alone.
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void SipWindow::resize(int qvgaHeight)
{
    if (hwnd_ == nullptr || !IsWindow(hwnd_))
        return;
    RECT r = rect();
    int height = shell_.geometry().scaled(qvgaHeight);
    // The top is worked out from the old bottom: with the bottom at 294 and a new height of 100,
    // it becomes 194. A hidden window stays hidden, and the resulting WM_SIZE lays the keys out
    // again.
    SetWindowPos(hwnd_, nullptr, r.left, r.bottom - height, r.right - r.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void SipWindow::layout()
{
    RECT client;
    GetClientRect(hwnd_, &client);
    int rowCount = static_cast<int>(rows_.size());
    for (int i = 0; i < rowCount; ++i) {
        std::vector<Key>& row = rows_[i];
        int units = 0;
        for (const Key& key : row)
            units += key.units;
        int top = client.bottom * i / rowCount;
        int bottom = client.bottom * (i + 1) / rowCount;
        int done = 0;
        for (Key& key : row) {
            // Edges come from the running total of units, not from rounded widths added up, so
            // neighbours share an edge and the last key ends exactly at the client's right. At 240
            // pixels the first row's backspace runs from 240 * 40 / 48 = 200 to 240.
            int left = client.right * done / units;
            done += key.units;
            key.rect = {left, top, client.right * done / units, bottom};
        }
    }
}

LRESULT CALLBACK SipWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Shell* shell = Shell::current();
    SipWindow* sip = shell ? shell->sipPanel() : nullptr;
    if (sip == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return sip->handle(hwnd, message, wParam, lParam);
}

LRESULT SipWindow::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // Until create() has stored the handle, messages for the new window arrive with hwnd_
        // null, and layout() would query no window.
        if (hwnd_ == hwnd)
            layout();
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return paintWindow(hwnd, [this](HDC dc, const RECT&) { paint(dc); });
    case WM_LBUTTONDOWN: {
        POINT point = mousePosition(lParam);
        if (const Key* key = keyAt(point))
            press(*key);
        return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

const SipWindow::Key* SipWindow::keyAt(POINT point) const
{
    for (const std::vector<Key>& row : rows_) {
        for (const Key& key : row) {
            // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs
            // to one key only. The pointer returned points into rows_ and holds while the rows are
            // unchanged.
            if (PtInRect(&key.rect, point))
                return &key;
        }
    }
    return nullptr;
}

void SipWindow::press(const Key& key)
{
    // Modifiers send nothing by themselves; they only flip their latch, so a second tap cancels
    // the first.
    if (key.vk == VK_SHIFT || key.vk == VK_CONTROL) {
        bool& latch = key.vk == VK_SHIFT ? shiftLatched_ : ctrlLatched_;
        latch = !latch;
        InvalidateRect(hwnd_, nullptr, FALSE);
        return;
    }
    // Latched modifiers go down before the key and up after it, in reverse order. Shift followed
    // by "a" sends Shift down, A down, A up, Shift up.
    if (shiftLatched_)
        keybd_event(VK_SHIFT, 0, 0, 0);
    if (ctrlLatched_)
        keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event(key.vk, 0, 0, 0);
    keybd_event(key.vk, 0, KEYEVENTF_KEYUP, 0);
    if (ctrlLatched_)
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    if (shiftLatched_)
        keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    // A latch lasts for one keystroke. The repaint is needed only if one was set, to take away its
    // highlight.
    if (shiftLatched_ || ctrlLatched_) {
        shiftLatched_ = ctrlLatched_ = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void SipWindow::paint(HDC dc)
{
    RECT client;
    GetClientRect(hwnd_, &client);
    fillSolid(dc, client, kBarFace);
    for (const std::vector<Key>& row : rows_) {
        for (const Key& key : row) {
            bool latched =
                (key.vk == VK_SHIFT && shiftLatched_) || (key.vk == VK_CONTROL && ctrlLatched_);
            RECT face = key.rect;
            // Only the drawn face shrinks, which leaves a two-pixel gap between keys; taps in the
            // gap still count, because keyAt() tests the full rectangle.
            InflateRect(&face, -1, -1);
            fillSolid(dc, face, latched ? kKeyEdge : kKeyFace);
            frameSolid(dc, face, kKeyEdge);
            drawLabel(dc, key.label, face, latched ? kKeyFace : kBarText, font_,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}

} // namespace ce
