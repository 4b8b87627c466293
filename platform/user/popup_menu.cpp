/*
 * Runs a popup menu as a modal loop over a stack of windows, one for each open menu level.
 * Tracking opens the root level, takes the capture and the keyboard, and pulls messages from the
 * thread's queue until an item is chosen or the menu is dismissed. Stylus messages are turned into
 * screen points and matched against the item rectangles saved at layout, which painting uses too.
 * Owner code can run during notifications and dispatched messages and may change or destroy menus,
 * so menus are held by handle and looked up again when needed. Levels, font, capture and keyboard
 * are given up before the command is posted.
 */
#include "popup_menu.h"

#include "modal_wait.h"
#include "ui_font.h"
#include "base/text.h"
#include "input.h"
#include "window_manager.h"
#include "menu_table.h"

#include "winbase.h"
#include "windowsx.h"
#include "wingdi.h"

#include <algorithm>

namespace ce {

namespace {

constexpr int menuPointSize = 9;
constexpr DWORD popupAlreadyActive = 1446; // ERROR_POPUP_ALREADY_ACTIVE

// The defaults are sizes for scale 1; metricsFor() replaces them with values for the context's
// resolution.
struct Metrics {
    int scale = 1;
    int itemHeight = 18;
    int separatorHeight = 6;
    int checkWidth = 14; // left margin holding the check mark
    int arrowWidth = 14; // right margin holding the submenu arrow
    int border = 1;
};

int screenScale(HDC dc)
{
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // Whole steps only: 96 and 144 dots per inch both give 1, 192 gives 2. The lower bound keeps
    // sizes from becoming 0 on a coarser screen.
    return std::max(1, dpi / 96);
}

// The menu font must already be selected into the context, because the item height comes from its
// text height: 13 gives 18 at scale 1. Layout and painting both call this, so what is drawn fits
// what was measured.
Metrics metricsFor(HDC dc)
{
    Metrics metrics;
    metrics.scale = screenScale(dc);
    TEXTMETRICW text{};
    int textHeight = GetTextMetricsW(dc, &text) ? text.tmHeight : 13 * metrics.scale;
    metrics.itemHeight = textHeight + 5 * metrics.scale;
    metrics.separatorHeight = 6 * metrics.scale;
    metrics.checkWidth = 14 * metrics.scale;
    metrics.arrowWidth = 14 * metrics.scale;
    metrics.border = metrics.scale;
    return metrics;
}

MenuTable* menuTable()
{
    WindowManager* windows = WindowManager::current();
    return windows ? &windows->menus() : nullptr;
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    POINT points[2] = {{x1, y1}, {x2, y2}};
    Polyline(dc, points, 2);
}

void drawCheckMark(HDC dc, const RECT& item, int scale)
{
    int x = item.left + 3 * scale;
    int middle = (item.top + item.bottom) / 2;
    // The same three-point line is drawn again one pixel lower each time, which gives the stroke
    // its thickness. At scale 1 it spans 3 to 11 pixels from the item's left edge, inside the
    // 14-pixel margin.
    for (int thickness = 0; thickness < 2 * scale; ++thickness) {
        POINT points[3] = {{x, middle - scale + thickness},
                           {x + 3 * scale, middle + 2 * scale + thickness},
                           {x + 8 * scale, middle - 3 * scale + thickness}};
        Polyline(dc, points, 3);
    }
}

void drawSubmenuArrow(HDC dc, const RECT& item, int scale)
{
    int middle = (item.top + item.bottom) / 2;
    int x = item.right - 9 * scale;
    // Vertical lines that shorten from left to right fill a triangle pointing right. At scale 1
    // the half heights are 4, 3, 2 and 1.
    for (int column = 0; column < 4 * scale; ++column) {
        int half = 4 * scale - column;
        drawLine(dc, x + column, middle - half, x + column, middle + half);
    }
}

bool isStylusMessage(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
           message == WM_LBUTTONDBLCLK;
}

bool isKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace

LRESULT CALLBACK popupMenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Keeps a tap on the menu from activating its window, so the owner stays active.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1; // WM_PAINT covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The window keeps no menu data of its own; the stack finds the level by the window
        // handle.
        if (WindowManager* windows = WindowManager::current(); windows && dc)
            windows->popupMenus().paint(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

PopupMenuStack::PopupMenuStack() = default;
PopupMenuStack::~PopupMenuStack() = default;

bool PopupMenuStack::isOpen() const
{
    // The root level's window stands for the whole stack, as submenus are opened from it.
    return !levels_.empty() && IsWindow(levels_.front().window);
}

void PopupMenuStack::forgetAbandonedLevels()
{
    if (levels_.empty() || isOpen())
        return;
    // The windows went with their process, and its loop that would close them never runs again.
    levels_.clear();
    // The release at the end of track() was never reached for that menu, so the keyboard is given
    // back here.
    WindowManager::current()->input().grabKeyboard(nullptr);
}

// Shows the menu and returns only when it has closed. The result is FALSE if it could not open,
// the chosen command or 0 with TPM_RETURNCMD, and otherwise TRUE even when nothing was chosen.
UINT_PTR PopupMenuStack::track(HMENU menu, UINT flags, POINT at, HWND owner)
{
    forgetAbandonedLevels();
    // Refuses a second menu while one is open, for example when a handler called from the loop
    // tracks another.
    if (isOpen()) {
        SetLastError(popupAlreadyActive);
        return FALSE;
    }
    notifier_.begin(owner, flags);
    // Reset before the entering notification, so a cancel() made during it still holds and the
    // loop ends on its first check.
    done_ = false;
    chosen_.reset();
    stylusDown_ = false;
    font_ = createUiFont(uiFaceName(), menuPointSize);
    notifier_.entering(menu);
    // The menu is looked for after the notification, since its handler may have destroyed it.
    bool opened = menuTable() && menuTable()->contains(menu) && openLevel(menu, at, flags, nullptr);
    if (opened) {
        // With the capture on the root window, taps outside the menu also arrive in the loop and
        // can dismiss it.
        SetCapture(levels_.front().window);
        Input& input = WindowManager::current()->input();
        input.grabKeyboard(levels_.front().window);
        runLoop();
        input.grabKeyboard(nullptr);
    }
    // Levels may be gone by now, and another window may have taken the capture; it is released
    // only if it is still the menu's.
    HWND captured = levels_.empty() ? nullptr : levels_.front().window;
    if (captured && GetCapture() == captured)
        ReleaseCapture();
    // The windows go before the font, because they paint with it.
    closeLevelsAbove(0);
    if (font_)
        DeleteObject(font_);
    font_ = nullptr;
    notifier_.ended();
    if (!opened)
        return FALSE;
    std::optional<UINT> chosen = chosen_;
    chosen_.reset();
    if (flags & TPM_RETURNCMD)
        return chosen.value_or(0);
    // The command arrives after the menu has gone, as an ordinary posted message.
    if (chosen)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(*chosen, 0), 0);
    return TRUE;
}

// Returns true when the menu ended by a choice or cancel(), and false when it had to be abandoned.
// Stylus and key messages are consumed here; others, such as paint and timer messages, are
// dispatched as usual so that the rest of the thread's windows keep working.
bool PopupMenuStack::runLoop()
{
    while (!done_) {
        MSG message{};
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!waitForModalInput())
                return false;
            continue;
        }
        if (message.message == WM_QUIT) {
            // Leave the quit for the thread's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (isStylusMessage(message.message)) {
            // The position is relative to the window that received the message. The signed macros
            // matter with the capture held: a point left of or above that window has negative
            // coordinates.
            POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            if (message.hwnd)
                ClientToScreen(message.hwnd, &point);
            onStylus(message.message, point);
            continue;
        }
        if (isKeyMessage(message.message)) {
            // The menu has the keyboard: no key reaches a window while it is open.
            onKey(message);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // A dispatched message can run any handler of the thread. The loop gives up if that closed
        // the menu, destroyed the owner or the root menu, or moved the capture elsewhere.
        if (levels_.empty() || !IsWindow(notifier_.owner()) ||
            GetCapture() != levels_.front().window)
            return false;
        MenuTable* table = menuTable();
        if (!table || !table->contains(levels_.front().menu))
            return false;
    }
    return true;
}

void PopupMenuStack::cancel()
{
    // Only marks the end: the loop stops at its next check, and track() then closes the windows.
    done_ = true;
    chosen_.reset();
}

bool PopupMenuStack::openLevel(HMENU menu, POINT at, UINT flags, const RECT* besideItem)
{
    Level level;
    level.menu = menu;
    // The window is created at its final size and place, so the layout has to come first.
    layout(level, at, flags, besideItem);
    const RECT& rect = level.screenRect;
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                                  reinterpret_cast<LPCWSTR>(popupMenuClassName), TEXT(""), WS_POPUP,
                                  rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    if (!window)
        return false;
    level.window = window;
    // The level is stored before the window is shown, because painting looks it up by window
    // handle. UpdateWindow then paints at once rather than when the loop next runs dry.
    levels_.push_back(std::move(level));
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(window);
    return true;
}

// Closes the deepest levels first until `keep` remain; 0 closes the whole menu.
void PopupMenuStack::closeLevelsAbove(size_t keep)
{
    while (levels_.size() > keep) {
        HWND window = levels_.back().window;
        // Removed from the stack before the window is destroyed, so code run by the destruction no
        // longer finds this level. The window may already be gone, hence the check.
        levels_.pop_back();
        if (IsWindow(window))
            DestroyWindow(window);
    }
}

// Measures the items and then places the window. Item rectangles are relative to the window's
// corner; screenRect is in screen coordinates. At scale 1, two items of 18 with a separator
// between them give a height of 1 + 18 + 6 + 18 + 1 = 44.
void PopupMenuStack::layout(Level& level, POINT at, UINT flags, const RECT* besideItem) const
{
    level.itemRects.clear();
    const Menu* menu = menuTable() ? menuTable()->find(level.menu) : nullptr;
    HDC dc = GetDC(nullptr);
    // The menu font is selected before any measuring, since both the metrics and the text widths
    // depend on it.
    HGDIOBJ previous = SelectObject(dc, font_);
    Metrics metrics = metricsFor(dc);
    int textWidth = 40 * metrics.scale;
    int height = metrics.border;
    if (menu) {
        for (const MenuItem& item : menu->items()) {
            int itemHeight = item.separator() ? metrics.separatorHeight : metrics.itemHeight;
            if (!item.separator()) {
                std::u16string shown = item.displayText();
                SIZE extent{};
                GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(shown.c_str()),
                                      static_cast<int>(shown.size()), &extent);
                textWidth = std::max<int>(textWidth, extent.cx);
            }
            // Left and right stay 0 until the widest text is known, and are filled in after the
            // loop.
            level.itemRects.push_back(RECT{0, height, 0, height + itemHeight});
            height += itemHeight;
        }
    }
    height += metrics.border;
    int width = metrics.border * 2 + metrics.checkWidth + textWidth + metrics.arrowWidth;
    for (RECT& rect : level.itemRects) {
        rect.left = metrics.border;
        rect.right = width - metrics.border;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);

    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = at.x;
    int y = at.y;
    if (besideItem) {
        // A submenu opens beside its item: to the right, or to the left when it does not fit.
        // When neither side has room, the side with more room, overlapping the parent.
        const RECT& parent = levels_.back().screenRect;
        // The submenu overlaps its parent by one border. On a screen 240 wide, a parent from 60 to
        // 200 and a width of 90 fit on neither side: 199 + 90 is too far right and 60 - 90 + 1 is
        // negative. The left has more room, 60 against 40, so x is 0.
        int right = parent.right - metrics.scale;
        int left = parent.left - width + metrics.scale;
        if (right + width <= screenWidth)
            x = right;
        else if (left >= 0)
            x = left;
        else
            x = screenWidth - parent.right >= parent.left ? screenWidth - width : 0;
        // Moved up by the border, so that the submenu's first item is level with the item it
        // belongs to.
        y = besideItem->top - metrics.border;
    } else {
        if (flags & TPM_CENTERALIGN)
            x -= width / 2;
        else if (flags & TPM_RIGHTALIGN)
            x -= width;
        // Only the default alignment flips upward. On a screen 320 high, a menu of 44 at y 300
        // would end at 344, so it starts at 256.
        if (flags & TPM_VCENTERALIGN)
            y -= height / 2;
        else if (flags & TPM_BOTTOMALIGN)
            y -= height;
        else if (y + height > screenHeight && y - height >= 0)
            y -= height; // hangs above the point when it does not fit below
    }
    // The inner max keeps the clamp's bounds in order when the menu is larger than the screen; it
    // then starts at 0 and runs off the far edge.
    x = std::clamp(x, 0, std::max(0, screenWidth - width));
    y = std::clamp(y, 0, std::max(0, screenHeight - height));
    level.screenRect = RECT{x, y, x + width, y + height};
}

std::optional<PopupMenuStack::Hit> PopupMenuStack::hitTest(POINT point) const
{
    // Searched from the newest level down, because a submenu can overlap its parent and the upper
    // one must get the tap. The countdown stops before the unsigned index could wrap.
    for (size_t i = levels_.size(); i-- > 0;) {
        const Level& level = levels_[i];
        if (!PtInRect(&level.screenRect, point))
            continue;
        POINT local{point.x - level.screenRect.left, point.y - level.screenRect.top};
        for (size_t item = 0; item < level.itemRects.size(); ++item) {
            if (PtInRect(&level.itemRects[item], local))
                return Hit{i, static_cast<int>(item)};
        }
        // Inside the level but on no item, as on its border: still a hit, so the tap does not
        // dismiss the menu.
        return Hit{i, -1};
    }
    return std::nullopt;
}

// Looks the menu up by handle on each call, so a menu destroyed meanwhile gives null instead of a
// stale pointer.
const Menu* PopupMenuStack::menuOf(size_t level) const
{
    MenuTable* table = menuTable();
    return table && level < levels_.size() ? table->find(levels_[level].menu) : nullptr;
}

const MenuItem* PopupMenuStack::itemOf(size_t level, int item) const
{
    const Menu* menu = menuOf(level);
    return menu ? menu->itemAt(item) : nullptr;
}

// Moves a level's highlight, repaints that level at once and reports the new item to the notifier.
// A separator or an index without an item clears the highlight and reports nothing.
void PopupMenuStack::select(size_t level, int item, SelectedBy by)
{
    if (level >= levels_.size())
        return;
    const MenuItem* selected = itemOf(level, item);
    if (!selected || selected->separator())
        item = -1;
    Level& target = levels_[level];
    // Stylus moves within one item end here, without repainting or notifying again.
    if (target.highlighted == item)
        return;
    target.highlighted = item;
    InvalidateRect(target.window, nullptr, FALSE);
    UpdateWindow(target.window);
    if (item >= 0)
        notifier_.selected(target.menu, item, *selected, by);
}

void PopupMenuStack::onStylus(UINT message, POINT point)
{
    std::optional<Hit> hit = hitTest(point);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!hit) {
            // A tap outside every open level dismisses the menu without a command.
            cancel();
            return;
        }
        stylusDown_ = true;
        select(hit->level, hit->item, SelectedBy::Stylus);
        return;
    case WM_MOUSEMOVE:
        // Dragging with the stylus down moves the highlight; off the menu, the last highlight
        // stays.
        if (stylusDown_ && hit)
            select(hit->level, hit->item, SelectedBy::Stylus);
        return;
    case WM_LBUTTONUP:
        // A lift without a press inside the menu is ignored, such as the end of the tap that
        // opened it.
        if (!stylusDown_)
            return;
        stylusDown_ = false;
        // Lifting outside the menu or on a border chooses nothing and leaves the menu open.
        if (hit && hit->item >= 0)
            activate(hit->level, hit->item, SelectedBy::Stylus);
        return;
    }
}

void PopupMenuStack::activate(size_t level, int itemIndex, SelectedBy by)
{
    const MenuItem* item = itemOf(level, itemIndex);
    // An item that cannot be chosen leaves the menu open for the stylus, but closes it when
    // activated from the keys.
    if (!item || item->separator() || item->grayed()) {
        if (by == SelectedBy::Keys)
            cancel();
        return;
    }
    if (item->hasSubmenu()) {
        openSubmenu(level, itemIndex, by);
        return;
    }
    // The command is only recorded; track() returns or posts it after the menu has closed.
    chosen_ = item->id;
    done_ = true;
}

void PopupMenuStack::openSubmenu(size_t levelIndex, int itemIndex, SelectedBy by)
{
    const MenuItem* item = itemOf(levelIndex, itemIndex);
    MenuTable* table = menuTable();
    if (!item || !item->hasSubmenu() || item->grayed() || !table->contains(item->submenu))
        return;
    // Copied out now, because the notifications below can change the menu and leave the item
    // pointer stale.
    HMENU submenu = item->submenu;
    select(levelIndex, itemIndex, by);
    // Activating the same item again keeps its submenu and any deeper levels as they are.
    if (levels_.size() > levelIndex + 1 && levels_[levelIndex + 1].parentItem == itemIndex)
        return; // already open
    // Submenus of a sibling item close before the new one is announced and opened.
    closeLevelsAbove(levelIndex + 1);
    notifier_.popupOpening(submenu, itemIndex);
    if (levels_.size() != levelIndex + 1 || !table->contains(submenu) ||
        static_cast<size_t>(itemIndex) >= levels_[levelIndex].itemRects.size())
        return; // the owner changed the menu while handling the notification
    // Item rectangles are relative to their window, while the placement works in screen
    // coordinates.
    RECT itemRect = levels_[levelIndex].itemRects[static_cast<size_t>(itemIndex)];
    OffsetRect(&itemRect, levels_[levelIndex].screenRect.left, levels_[levelIndex].screenRect.top);
    if (!openLevel(submenu, POINT{itemRect.right, itemRect.top}, 0, &itemRect))
        return;
    // Remembered so that the check for an open submenu above can recognise this item.
    levels_.back().parentItem = itemIndex;
    // From the keys the submenu opens with its first item selected.
    const Menu* opened = table->find(submenu);
    if (by == SelectedBy::Keys && opened)
        select(levels_.size() - 1, nextMenuItem(*opened, -1, MenuStep::Forward), by);
}

bool PopupMenuStack::coveredAbove(size_t level, POINT point) const
{
    for (size_t above = level + 1; above < levels_.size(); ++above) {
        if (PtInRect(&levels_[above].screenRect, point))
            return true;
    }
    return false;
}

const PopupMenuStack::Level* PopupMenuStack::levelOf(HWND window) const
{
    for (const Level& level : levels_) {
        if (level.window == window)
            return &level;
    }
    return nullptr;
}

// Takes a snapshot of texts, states and screen rectangles. A level whose menu is gone gives an
// empty list, so indexes still match the stack's levels.
std::vector<std::vector<PopupMenuItemView>> PopupMenuStack::openLevels() const
{
    std::vector<std::vector<PopupMenuItemView>> result;
    if (!isOpen())
        return result;
    MenuTable* table = menuTable();
    for (const Level& level : levels_) {
        std::vector<PopupMenuItemView> items;
        const Menu* menu = table ? table->find(level.menu) : nullptr;
        for (int i = 0; menu && i < menu->count(); ++i) {
            const MenuItem& item = *menu->itemAt(i);
            PopupMenuItemView view;
            view.text = item.displayText();
            view.id = item.id;
            view.grayed = item.grayed();
            view.checked = item.checked();
            view.separator = item.separator();
            view.submenu = item.hasSubmenu();
            // Items added since the layout have no rectangle yet and keep the view's initial one.
            if (static_cast<size_t>(i) < level.itemRects.size()) {
                view.screenRect = level.itemRects[static_cast<size_t>(i)];
                OffsetRect(&view.screenRect, level.screenRect.left, level.screenRect.top);
            }
            items.push_back(std::move(view));
        }
        result.push_back(std::move(items));
    }
    return result;
}

std::optional<POINT> PopupMenuStack::itemPoint(size_t level, std::u16string_view text) const
{
    auto levels = openLevels();
    if (level >= levels.size())
        return std::nullopt;
    const PopupMenuItemView* match = nullptr;
    for (const PopupMenuItemView& item : levels[level]) {
        if (item.separator)
            continue;
        // An exact match wins over an earlier one that differs in case: with "open" before "Open",
        // asking for "Open" finds the second. Without an exact match, the first that differs only
        // in case is taken.
        if (item.text == text) {
            match = &item;
            break;
        }
        if (!match && equalsIgnoreCase(item.text, text))
            match = &item;
    }
    if (!match)
        return std::nullopt;
    // The middle of the item, or the point of its row nearest to it that no level opened
    // above it covers.
    const RECT& rect = match->screenRect;
    int y = (rect.top + rect.bottom) / 2;
    int middle = (rect.left + rect.right) / 2;
    // Works outward from the middle in steps of one pixel: for a row from 0 to 100 it tries 50,
    // then 49 and 51, then 48 and 52. A row covered along its whole length gives no point.
    for (int offset = 0; offset <= (rect.right - rect.left) / 2; ++offset) {
        for (int x : {middle - offset, middle + offset}) {
            POINT point{x, y};
            if (PtInRect(&rect, point) && !coveredAbove(level, point))
                return point;
        }
    }
    return std::nullopt;
}

void PopupMenuStack::paint(HWND window, HDC dc) const
{
    const Level* level = levelOf(window);
    MenuTable* table = menuTable();
    // Without a level or menu for the window, just the background and frame are drawn.
    const Menu* menu = level && table ? table->find(level->menu) : nullptr;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ oldFont = SelectObject(dc, font_);
    Metrics metrics = metricsFor(dc);
    HPEN framePen = CreatePen(PS_SOLID, metrics.border, GetSysColor(COLOR_WINDOWFRAME));
    HPEN separatorPen = CreatePen(PS_SOLID, metrics.scale, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, framePen);
    // The null brush makes Rectangle draw the outline alone and leave the background just filled.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SetBkMode(dc, TRANSPARENT);
    // Bounded by both counts, as the menu may have gained or lost items since the layout.
    for (int i = 0;
         menu && level && i < menu->count() && static_cast<size_t>(i) < level->itemRects.size();
         ++i) {
        const MenuItem& item = *menu->itemAt(i);
        RECT rect = level->itemRects[static_cast<size_t>(i)];
        if (item.separator()) {
            int middle = (rect.top + rect.bottom) / 2;
            SelectObject(dc, separatorPen);
            drawLine(dc, rect.left + metrics.scale, middle, rect.right - metrics.scale, middle);
            continue;
        }
        bool highlighted = level->highlighted == i;
        if (highlighted)
            FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Grayed takes precedence over highlighted, so a disabled item keeps its gray text on the
        // highlight bar.
        COLORREF color = item.grayed() ? GetSysColor(COLOR_GRAYTEXT)
                         : highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                       : GetSysColor(COLOR_MENUTEXT);
        SetTextColor(dc, color);
        // Check mark and arrow use the text's colour. The pen stays one pixel wide because both
        // shapes get their thickness from repeated lines.
        HPEN markPen = CreatePen(PS_SOLID, 1, color);
        SelectObject(dc, markPen);
        if (item.checked())
            drawCheckMark(dc, rect, metrics.scale);
        if (item.hasSubmenu())
            drawSubmenuArrow(dc, rect, metrics.scale);
        // Takes the mark pen out of the context so that it can be deleted.
        SelectObject(dc, framePen);
        DeleteObject(markPen);
        RECT textRect{rect.left + metrics.checkWidth, rect.top, rect.right - metrics.arrowWidth,
                      rect.bottom};
        std::u16string shown = item.displayText();
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(shown.c_str()), static_cast<int>(shown.size()),
                  &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The original objects go back first, so neither pen is still selected when it is deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(framePen);
    DeleteObject(separatorPen);
}

} // namespace ce
