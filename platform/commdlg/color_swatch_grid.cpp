/*
 * Shows a list of colours as evenly divided cells and lets the stylus choose one. Each window
 * holds its own copy of the colours and a selected index, which the parent fills and reads by
 * message. Painting and hit testing both take their rectangles from cellRect, so what is drawn is
 * what can be tapped. Changes of selection go through select, which keeps the index valid and asks
 * for a repaint.
 */
#include "color_swatch_grid.h"

#include "user/controls/control_painting.h"
#include "user/control_data.h"

#include <algorithm>
#include <vector>

namespace ce {

namespace {

constexpr size_t maxSwatches = 64;

struct SwatchGridData : ControlData {
    std::vector<COLORREF> colors;
    // An index into colors, or -1 for none; select keeps it in range.
    int selected = -1;
    HFONT font = nullptr;
};

int rowsOf(const SwatchGridData& data)
{
    // Rounds up, so 17 colours take 2 rows. An empty grid still counts as 1 row, because cellRect
    // divides by this number.
    return std::max<int>(1, (static_cast<int>(data.colors.size()) + swatchColumns - 1) /
                                swatchColumns);
}

// The cells share the client area evenly, so any size of the control works.
RECT cellRect(HWND window, const SwatchGridData& data, int index)
{
    RECT client{};
    GetClientRect(window, &client);
    int rows = rowsOf(data);
    int column = index % swatchColumns, row = index / swatchColumns;
    // Multiplying before dividing spreads the leftover pixels over the row and makes each right
    // edge the next cell's left edge. A client width of 100 gives cells from 0 to 6, 6 to 12 and
    // at the end 93 to 100.
    return RECT{client.right * column / swatchColumns, client.bottom * row / rows,
                client.right * (column + 1) / swatchColumns, client.bottom * (row + 1) / rows};
}

int cellAt(HWND window, const SwatchGridData& data, POINT point)
{
    for (int i = 0; i < static_cast<int>(data.colors.size()); ++i) {
        RECT cell = cellRect(window, data, i);
        // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to
        // one cell. The unused places of a short last row match none and give -1.
        if (PtInRect(&cell, point))
            return i;
    }
    return -1;
}

void paint(HWND window, HDC dc, const SwatchGridData& data)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, parentBrush(window, WM_CTLCOLORSTATIC, dc, COLOR_STATIC));
    // Leaves at least two pixels round the swatch, room for the two one-pixel frames that mark the
    // selection.
    int inset = 2 * controlScale(dc);
    for (int i = 0; i < static_cast<int>(data.colors.size()); ++i) {
        RECT cell = cellRect(window, data, i);
        RECT swatch{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
        HBRUSH brush = CreateSolidBrush(data.colors[static_cast<size_t>(i)]);
        FillRect(dc, &swatch, brush);
        DeleteObject(brush);
        drawFrame(dc, swatch, GetSysColor(COLOR_BTNSHADOW));
        if (i == data.selected) {
            // A black frame round the chosen cell, as the desktop chooser marks it.
            drawFrame(dc, cell, GetSysColor(COLOR_WINDOWFRAME));
            RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
            drawFrame(dc, inner, GetSysColor(COLOR_WINDOWFRAME));
        }
    }
}

void select(HWND window, SwatchGridData& data, int index)
{
    // An index outside the list becomes -1, which is also how a caller clears the selection.
    data.selected = index >= 0 && index < static_cast<int>(data.colors.size()) ? index : -1;
    InvalidateRect(window, nullptr, TRUE);
}

} // namespace

LRESULT CALLBACK swatchGridWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    SwatchGridData* found = controlDataFor<SwatchGridData>(window, message);
    if (!found)
        return DefWindowProcW(window, message, wParam, lParam);
    SwatchGridData& data = *found;
    if (auto answered = commonControlMessage(window, message, wParam, lParam, data.font,
                                             [&](HDC dc) { paint(window, dc, data); }))
        return *answered;
    // Meaningful just for the messages that pass an index in wParam; the others ignore it and
    // valid.
    int index = static_cast<int>(wParam);
    bool valid = index >= 0 && index < static_cast<int>(data.colors.size());
    switch (message) {
    case swatchSetColors: {
        const auto* colors = reinterpret_cast<const COLORREF*>(lParam);
        // A null pointer counts as no colours and empties the grid; longer lists are cut at
        // maxSwatches.
        size_t count = colors ? std::min<size_t>(wParam, maxSwatches) : 0;
        data.colors.assign(colors, colors + count);
        // Checks the old selection against the new list: index 20 is lost when 16 colours replace
        // 48. It also requests the repaint.
        select(window, data, data.selected);
        return TRUE;
    }
    case swatchSetColor:
        if (!valid)
            return FALSE;
        data.colors[static_cast<size_t>(index)] = static_cast<COLORREF>(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case swatchGetColor: return valid ? data.colors[static_cast<size_t>(index)] : CLR_INVALID;
    // Unlike a tap, this does not notify the parent.
    case swatchSetSelection: select(window, data, index); return TRUE;
    case swatchGetSelection: return data.selected;
    case WM_LBUTTONDOWN: {
        int cell =
            cellAt(window, data,
                   POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        // A tap outside the cells keeps the selection and stays silent. A tap on the cell already
        // selected is reported again.
        if (cell >= 0) {
            // Selects before notifying, so that the parent can ask for swatchGetSelection in its
            // handler.
            select(window, data, cell);
            notifyParent(window, swatchChosen);
        }
        return 0;
    }
    case WM_NCDESTROY: dropControlData(window); break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ce
