/*
 * Runs the modal colour chooser on a CHOOSECOLORW record: two swatch grids, and in the full form a
 * hue and saturation picture, a luminosity bar and six number edits. The constructor reads the
 * record, run() builds the template and shows it, and initialise() fills, sizes and places the
 * controls. Whichever control the user works, its handler derives an RGB and an HLS value and
 * passes both to setColor(), which brings the other controls into line. The caller's record is
 * written in finish(), and only on OK.
 */
#include "color_dialog.h"

#include "color_picture.h"
#include "color_swatch_grid.h"
#include "dialog_classes.h"

#include "colordlg.h"
#include "dlgs.h"

#include <algorithm>
#include <string>

namespace ce {

namespace {

// The layout, in 96-dpi pixels of a content block centred in the client area.
constexpr int contentWidth = 220;
constexpr int margin = 4;
// The compact swatches end at 76 and the buttons take 82 to 100. In the full form the edits end at
// 186 and the buttons take 192 to 210.
constexpr int compactHeight = 100;  // the swatches and the button row
constexpr int fullOpenHeight = 210; // with the pictures and the edits
constexpr int menuBarHeight = 26;
constexpr int buttonHeight = 18;

// Rectangles are unscaled and relative to the content's corner. The parts with `fullOpenPart`
// start at 80 and would overlap the compact button row, so they must be hidden in that form.
struct Placement {
    int id;
    RECT rect;
    bool fullOpenPart;
};
constexpr Placement placements[] = {
    {stc1, {0, 0, 220, 13}, false},
    {COLOR_BOX1, {0, 13, 220, 49}, false},
    {stc2, {0, 51, 220, 64}, false},
    {COLOR_CUSTOM1, {0, 64, 220, 76}, false},
    {COLOR_RAINBOW, {0, 80, 152, 144}, true},
    {COLOR_LUMSCROLL, {156, 80, 172, 144}, true},
    {COLOR_CURRENT, {176, 80, 220, 144}, true},
    {COLOR_HUEACCEL, {0, 151, 34, 165}, true},
    {COLOR_HUE, {36, 150, 66, 166}, true},
    {COLOR_SATACCEL, {77, 151, 111, 165}, true},
    {COLOR_SAT, {113, 150, 143, 166}, true},
    {COLOR_LUMACCEL, {154, 151, 188, 165}, true},
    {COLOR_LUM, {190, 150, 220, 166}, true},
    {COLOR_REDACCEL, {0, 171, 34, 185}, true},
    {COLOR_RED, {36, 170, 66, 186}, true},
    {COLOR_GREENACCEL, {77, 171, 111, 185}, true},
    {COLOR_GREEN, {113, 170, 143, 186}, true},
    {COLOR_BLUEACCEL, {154, 171, 188, 185}, true},
    {COLOR_BLUE, {190, 170, 220, 186}, true},
};
// The button row along the bottom of the content: left and right edges. "Define Custom
// Colors" and "Add to Custom Colors" share the first place; one of them shows.
struct ButtonPlace {
    int id;
    int left, right;
};
constexpr ButtonPlace buttonRow[] = {
    {COLOR_MIX, 0, 124}, {COLOR_ADD, 0, 124}, {IDOK, 128, 172}, {IDCANCEL, 176, 220}};

// One number edit with its label and the largest value it accepts; the smallest is 0.
struct EditField {
    int id;
    int label;
    const char16_t* text;
    int maximum;
};
// Hue runs in a circle, so it stops one short of the scale, while the other two may reach it. The
// order here is hue, saturation, luminosity, which is not the member order of HlsColor.
constexpr EditField hlsFields[] = {{COLOR_HUE, COLOR_HUEACCEL, u"Hue:", HlsColor::scale - 1},
                                   {COLOR_SAT, COLOR_SATACCEL, u"Sat:", HlsColor::scale},
                                   {COLOR_LUM, COLOR_LUMACCEL, u"Lum:", HlsColor::scale}};
constexpr EditField rgbFields[] = {{COLOR_RED, COLOR_REDACCEL, u"Red:", 255},
                                   {COLOR_GREEN, COLOR_GREENACCEL, u"Green:", 255},
                                   {COLOR_BLUE, COLOR_BLUEACCEL, u"Blue:", 255}};

// Null for an id that is not a number edit. The loop sees bare pointers without array sizes, so
// both tables must keep exactly three entries.
const EditField* fieldOf(int id)
{
    for (const auto* group : {hlsFields, rgbFields}) {
        for (int i = 0; i < 3; ++i) {
            if (group[i].id == id)
                return &group[i];
        }
    }
    return nullptr;
}

bool isHlsField(int id)
{
    return id == COLOR_HUE || id == COLOR_SAT || id == COLOR_LUM;
}

// Fills three rows of 16: twelve hues at full saturation, lighter to darker by row, then four
// greys. The 48 entries are filled exactly only while swatchColumns is 16.
std::array<COLORREF, 48> makeBasicColors()
{
    std::array<COLORREF, 48> colors{};
    constexpr int luminosities[] = {180, 120, 60};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 12; ++column) {
            HlsColor hls{column * 20, luminosities[row], HlsColor::scale};
            colors[static_cast<size_t>(row * swatchColumns + column)] = hls.toRgb();
        }
        for (int column = 12; column < swatchColumns; ++column) {
            // The greys run on from row to row, from step 0 (white, 255) to step 11 (black, 0).
            // Row 1, column 13 is step 5: 5 * 255 / 11 is 115, giving grey 140.
            int step = row * 4 + (column - 12);
            int grey = 255 - step * 255 / 11;
            colors[static_cast<size_t>(row * swatchColumns + column)] = RGB(grey, grey, grey);
        }
    }
    return colors;
}

// Setting the text makes the edit send EN_CHANGE, so callers hold `updating_` while they call
// this. The caret goes to the end so that typing can continue after a correction.
void setNumber(HWND edit, int value)
{
    std::string digits = std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(text.c_str()));
    SendMessageW(edit, EM_SETSEL, text.size(), text.size());
}

// The number an edit holds: its digits, held to `maximum`; `clean` tells whether the text
// was exactly that number (or empty).
int numberIn(HWND edit, int maximum, bool& clean)
{
    WCHAR text[16] = {};
    GetWindowTextW(edit, text, 16);
    int value = 0;
    clean = true;
    for (int i = 0; text[i]; ++i) {
        // Other characters are skipped, not treated as the end: "1a2" gives 12 and is not clean.
        if (text[i] < u'0' || text[i] > u'9') {
            clean = false;
            continue;
        }
        // The cap keeps a long run of digits from overflowing the int and still lies above the
        // limits of the fields.
        value = std::min(value * 10 + (text[i] - u'0'), 9999);
    }
    // In a field with maximum 255, "300" comes back as 255 and not clean, which makes
    // onEditChanged() rewrite the edit.
    if (value > maximum) {
        clean = false;
        value = maximum;
    }
    return value;
}

} // namespace

// Works on copies of the colour and the custom colours, so cancelling leaves the caller's values
// as they were. Without a caller's array the custom swatches start white.
ColorDialog::ColorDialog(CHOOSECOLORW& record)
    : CommonDialog(record, CC_ENABLEHOOK), record_(record)
{
    // The high byte of a COLORREF names a palette entry; the chooser works in plain RGB.
    color_ = (record.Flags & CC_RGBINIT) ? (record.rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    hls_ = HlsColor::fromRgb(color_);
    custom_.fill(RGB(255, 255, 255));
    if (record.lpCustColors)
        std::copy_n(record.lpCustColors, custom_.size(), custom_.begin());
    fullOpen_ = (record.Flags & CC_FULLOPEN) != 0;
}

ColorDialog::~ColorDialog()
{
    if (sampleBrush_)
        DeleteObject(sampleBrush_);
}

const std::array<COLORREF, 48>& ColorDialog::basicColors()
{
    // Built on the first call and kept for the life of the program, so the pointer that
    // initialise() sends to the grid does not go stale.
    static const std::array<COLORREF, 48> colors = makeBasicColors();
    return colors;
}

// True for OK, false for any other end, and no value when the classes could not be registered or
// the dialog did not run. The template names those classes, so registering comes first.
std::optional<bool> ColorDialog::run()
{
    if (!registerColorDialogClasses())
        return std::nullopt;
    std::optional<INT_PTR> result = CommonDialog::run(buildTemplate(), record_.hwndOwner);
    if (!result)
        return std::nullopt;
    return *result == IDOK;
}

// Gives no positions; layout() sets them. The full form's controls and both buttons of the shared
// place start without WS_VISIBLE, and showFullOpenPart() decides which appear. The order of the
// calls is the tab order.
DialogTemplate ColorDialog::buildTemplate() const
{
    DialogTemplate dialog =
        commonDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             WS_EX_DLGMODALFRAME | WS_EX_CAPTIONOKBTN, u"Color");
    addControl(dialog, u"STATIC", u"Basic colors:", stc1, WS_VISIBLE | SS_LEFT);
    addControl(dialog, swatchGridClassName, u"", COLOR_BOX1, WS_VISIBLE);
    addControl(dialog, u"STATIC", u"Custom colors:", stc2, WS_VISIBLE | SS_LEFT);
    addControl(dialog, swatchGridClassName, u"", COLOR_CUSTOM1, WS_VISIBLE);
    addControl(dialog, colorPictureClassName, u"", COLOR_RAINBOW, 0);
    addControl(dialog, luminosityBarClassName, u"", COLOR_LUMSCROLL, 0);
    // An empty static control: its colour comes from the brush that handle() returns for it.
    addControl(dialog, u"STATIC", u"", COLOR_CURRENT, WS_BORDER);
    for (const auto* group : {hlsFields, rgbFields}) {
        for (int i = 0; i < 3; ++i) {
            addControl(dialog, u"STATIC", group[i].text, group[i].label, SS_RIGHT);
            addControl(dialog, u"EDIT", u"", group[i].id, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        }
    }
    addControl(dialog, u"BUTTON", u"Define Custom Colors", COLOR_MIX, WS_TABSTOP | BS_PUSHBUTTON);
    addControl(dialog, u"BUTTON", u"Add to Custom Colors", COLOR_ADD, WS_TABSTOP | BS_PUSHBUTTON);
    addControl(dialog, u"BUTTON", u"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    addControl(dialog, u"BUTTON", u"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    return dialog;
}

// The content with its margins, and room as tall as the caption (and 8 pixels wide) to
// spare, so that a hook may trade the frame for client area and the content still fits:
// the program's own sets the window to the client's width less 6 and its height plus 16.
SIZE ColorDialog::clientSizeFor(bool fullOpen) const
{
    int s = scale();
    int height = fullOpen ? fullOpenHeight : compactHeight;
    // At scale 1 the width is 220 + 8 + 8 = 236, and the height is 108 plus the caption in the
    // compact form or 218 plus the caption in the full one.
    return SIZE{(contentWidth + 2 * margin + 8) * s,
                (height + 2 * margin) * s + GetSystemMetrics(SM_CYCAPTION)};
}

// The work area less the menu bar along its bottom, where the SIP button stays on top.
RECT ColorDialog::spaceBetweenBars() const
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    work.bottom = std::max(work.top, work.bottom - menuBarHeight * scale());
    return work;
}

// The grids get their colours before a selection is made in them, and the controls are filled
// before the window is sized and laid out.
BOOL ColorDialog::initialise()
{
    sampleBrush_ = CreateSolidBrush(color_);
    SendMessageW(item(COLOR_BOX1), swatchSetColors, basicColors().size(),
                 reinterpret_cast<LPARAM>(basicColors().data()));
    SendMessageW(item(COLOR_CUSTOM1), swatchSetColors, custom_.size(),
                 reinterpret_cast<LPARAM>(custom_.data()));
    // Three digits hold the largest RGB value, 255.
    for (int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE})
        SendMessageW(item(id), EM_LIMITTEXT, 3, 0);
    if (record_.Flags & CC_PREVENTFULLOPEN)
        EnableWindow(item(COLOR_MIX), FALSE);
    // The initial colour is selected where a swatch has it.
    const auto& basic = basicColors();
    // The first match counts, and a basic swatch goes before a custom one, so at most one grid
    // shows a selection.
    auto inBasic = std::find(basic.begin(), basic.end(), color_);
    auto inCustom = std::find(custom_.begin(), custom_.end(), color_);
    if (inBasic != basic.end())
        SendMessageW(item(COLOR_BOX1), swatchSetSelection, inBasic - basic.begin(), 0);
    else if (inCustom != custom_.end())
        SendMessageW(item(COLOR_CUSTOM1), swatchSetSelection, inCustom - custom_.begin(), 0);
    // Passed as a swatch choice so that the selection just made survives and both groups of edits
    // are filled.
    setColor(color_, hls_, Source::Swatch);
    showFullOpenPart();

    // Centred between the task bar and the menu bar, at the size the content needs.
    SIZE client = clientSizeFor(fullOpen_);
    RECT outer{}, inner{};
    GetWindowRect(window(), &outer);
    GetClientRect(window(), &inner);
    // Outer size less client size is the frame. With an outer width of 200 and a client width of
    // 194, a wanted client width of 236 needs a window 242 wide.
    int width = client.cx + (outer.right - outer.left) - inner.right;
    int height = client.cy + (outer.bottom - outer.top) - inner.bottom;
    RECT space = spaceBetweenBars();
    // Where the window is larger than the space, the offset stays 0 and the top left corner
    // remains in view.
    SetWindowPos(window(), nullptr,
                 space.left + std::max<LONG>(0, (space.right - space.left - width) / 2),
                 space.top + std::max<LONG>(0, (space.bottom - space.top - height) / 2), width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Needed even after the resize: a window that already had this size gets no WM_SIZE.
    layout();
    return TRUE;
}

// Places the controls from the current client size and `fullOpen_`, so it can be called again
// after any resize. The origin is in device pixels, while the rectangles are handed over unscaled;
// it never goes negative, so a small client area cuts the right and bottom.
void ColorDialog::layout()
{
    RECT client{};
    GetClientRect(window(), &client);
    int s = scale();
    int height = fullOpen_ ? fullOpenHeight : compactHeight;
    POINT origin{std::max<LONG>(0, (client.right - contentWidth * s) / 2),
                 std::max<LONG>(0, (client.bottom - height * s) / 2)};
    for (const Placement& placement : placements)
        place(placement.id, placement.rect, origin);
    for (const ButtonPlace& button : buttonRow)
        place(button.id, RECT{button.left, height - buttonHeight, button.right, height}, origin);
}

// Sets visibility from `fullOpen_` and moves nothing; it must run whenever that flag changes.
void ColorDialog::showFullOpenPart()
{
    for (const Placement& placement : placements) {
        if (placement.fullOpenPart)
            ShowWindow(item(placement.id), fullOpen_ ? SW_SHOW : SW_HIDE);
    }
    ShowWindow(item(COLOR_ADD), fullOpen_ ? SW_SHOW : SW_HIDE);
    ShowWindow(item(COLOR_MIX), fullOpen_ ? SW_HIDE : SW_SHOW);
}

// One way only: once open, the dialog stays open, and further calls return at once.
void ColorDialog::openFully()
{
    if (fullOpen_ || (record_.Flags & CC_PREVENTFULLOPEN))
        return;
    // Set before the resize, because the WM_SIZE it causes runs layout(), which must already use
    // the full height.
    fullOpen_ = true;
    // The window grows downwards by the height of the new part, moved up where the menu
    // bar would cut it.
    RECT rect{};
    GetWindowRect(window(), &rect);
    RECT space = spaceBetweenBars();
    int grow = (fullOpenHeight - compactHeight) * scale();
    int height = rect.bottom - rect.top + grow;
    // With a space from 24 to 294, a window top at 90 and a new height of 240, the top moves up to
    // 54. A window taller than the space starts at its top and runs over the bottom.
    int top = std::max<int>(space.top, std::min<int>(rect.top, space.bottom - height));
    showFullOpenPart();
    SetWindowPos(window(), nullptr, rect.left, top, rect.right - rect.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
    SetFocus(item(COLOR_HUE));
}

// Takes both forms instead of deriving one, because the conversion loses information: black and
// the greys have no hue, so a hue picked at luminosity 0 would be forgotten. `source` tells which
// controls must be left alone.
void ColorDialog::setColor(COLORREF color, const HlsColor& hls, Source source)
{
    color_ = color;
    hls_ = hls;
    // A colour from anywhere else no longer belongs to a swatch, so both grids lose their
    // selection.
    if (source != Source::Swatch) {
        SendMessageW(item(COLOR_BOX1), swatchSetSelection, static_cast<WPARAM>(-1), 0);
        SendMessageW(item(COLOR_CUSTOM1), swatchSetSelection, static_cast<WPARAM>(-1), 0);
    }
    // The edits being typed in keep their text; everything else shows the new colour.
    showValues(source != Source::RgbEdits, source != Source::HlsEdits);
    for (int id : {COLOR_RAINBOW, COLOR_LUMSCROLL})
        SendMessageW(item(id), pictureSetColor, 0, packHls(hls_));
    if (sampleBrush_)
        DeleteObject(sampleBrush_);
    sampleBrush_ = CreateSolidBrush(color_);
    // Comes after the new brush is stored: the repaint makes the control ask for its colour again
    // through WM_CTLCOLORSTATIC.
    InvalidateRect(item(COLOR_CURRENT), nullptr, TRUE);
}

// `updating_` is held throughout, since each edit reports its new text at once. Otherwise
// onEditChanged() would take a half-filled set of numbers as the user's input and call setColor()
// again.
void ColorDialog::showValues(bool rgb, bool hls)
{
    updating_ = true;
    if (rgb) {
        setNumber(item(COLOR_RED), GetRValue(color_));
        setNumber(item(COLOR_GREEN), GetGValue(color_));
        setNumber(item(COLOR_BLUE), GetBValue(color_));
    }
    if (hls) {
        setNumber(item(COLOR_HUE), hls_.hue);
        setNumber(item(COLOR_SAT), hls_.saturation);
        setNumber(item(COLOR_LUM), hls_.luminosity);
    }
    updating_ = false;
}

// Corrects the edit's text if needed, then rebuilds the colour from the whole group, since one
// number alone does not make a colour. An emptied edit counts as 0 but stays empty, so the user
// can type a new number.
void ColorDialog::onEditChanged(int id)
{
    const EditField* field = fieldOf(id);
    if (updating_ || !field)
        return;
    bool clean = true;
    int value = numberIn(item(id), field->maximum, clean);
    if (!clean) {
        // Only digits stay, and no more than the scale allows.
        updating_ = true;
        setNumber(item(id), value);
        updating_ = false;
    }
    auto read = [&](const EditField& f) {
        bool ignored = true;
        return numberIn(item(f.id), f.maximum, ignored);
    };
    if (isHlsField(id)) {
        // Luminosity, at index 2 of the table, is read second, because HlsColor takes hue,
        // luminosity, saturation.
        HlsColor hls{read(hlsFields[0]), read(hlsFields[2]), read(hlsFields[1])};
        setColor(hls.toRgb(), hls, Source::HlsEdits);
    } else {
        COLORREF color = RGB(read(rgbFields[0]), read(rgbFields[1]), read(rgbFields[2]));
        setColor(color, HlsColor::fromRgb(color), Source::RgbEdits);
    }
}

// Clears the other grid first, so that the two never show a selection together.
void ColorDialog::onSwatchChosen(int id)
{
    int other = id == COLOR_BOX1 ? COLOR_CUSTOM1 : COLOR_BOX1;
    SendMessageW(item(other), swatchSetSelection, static_cast<WPARAM>(-1), 0);
    int index = static_cast<int>(SendMessageW(item(id), swatchGetSelection, 0, 0));
    auto color = static_cast<COLORREF>(SendMessageW(item(id), swatchGetColor, index, 0));
    if (color == CLR_INVALID)
        return;
    // Remembers the place for addCustomColor(). Choosing custom swatch 5 and then editing its red
    // value clears the selection, yet the changed colour still goes to 5.
    if (id == COLOR_CUSTOM1)
        nextCustom_ = index;
    setColor(color, HlsColor::fromRgb(color), Source::Swatch);
}

// The picture supplies hue and saturation and the bar supplies luminosity; the rest comes from
// `hls_`. Starting from `hls_` and not from the RGB colour keeps the hue while the bar stands at
// black.
void ColorDialog::onPictureChanged(int id)
{
    HlsColor picked = unpackHls(SendMessageW(item(id), pictureGetColor, 0, 0));
    HlsColor hls = hls_;
    if (id == COLOR_RAINBOW) {
        hls.hue = picked.hue;
        hls.saturation = picked.saturation;
    } else {
        hls.luminosity = picked.luminosity;
    }
    setColor(hls.toRgb(), hls, Source::Picture);
}

// Stores the colour in the selected custom swatch, or else in the next one in turn. The dialog's
// array and the grid are both updated; the caller's array waits for finish().
void ColorDialog::addCustomColor()
{
    int selected = static_cast<int>(SendMessageW(item(COLOR_CUSTOM1), swatchGetSelection, 0, 0));
    int target = selected >= 0 ? selected : nextCustom_;
    custom_[static_cast<size_t>(target)] = color_;
    customChanged_ = true;
    // After the last swatch the turn goes back to 0. Adding into 2 sets the next place to 3, but 2
    // stays selected, so a second add goes to 3 only once the colour has been changed in the edits
    // or pictures.
    nextCustom_ = (target + 1) % static_cast<int>(custom_.size());
    SendMessageW(item(COLOR_CUSTOM1), swatchSetColor, target, color_);
    SendMessageW(item(COLOR_CUSTOM1), swatchSetSelection, target, 0);
    SendMessageW(item(COLOR_BOX1), swatchSetSelection, static_cast<WPARAM>(-1), 0);
}

void ColorDialog::finish(bool ok)
{
    if (ok) {
        record_.rgbResult = color_;
        // Written back only if a swatch was added and the caller gave an array, which must have
        // room for the whole of `custom_`.
        if (customChanged_ && record_.lpCustColors)
            std::copy(custom_.begin(), custom_.end(), record_.lpCustColors);
    }
    end(ok ? IDOK : IDCANCEL);
}

// OK and Cancel act on any notification code, since the keyboard can send them as well as the
// buttons. The other controls are matched by code, so their focus and similar messages do nothing.
void ColorDialog::onCommand(int id, int code)
{
    switch (id) {
    case IDOK: finish(true); return;
    case IDCANCEL: finish(false); return;
    case COLOR_MIX:
        if (code == BN_CLICKED)
            openFully();
        return;
    case COLOR_ADD:
        if (code == BN_CLICKED)
            addCustomColor();
        return;
    case COLOR_BOX1:
    case COLOR_CUSTOM1:
        if (code == swatchChosen)
            onSwatchChosen(id);
        return;
    case COLOR_RAINBOW:
    case COLOR_LUMSCROLL:
        if (code == pictureChanged)
            onPictureChanged(id);
        return;
    }
    // Reached by ids without a case of their own; onEditChanged() drops those that are not number
    // edits.
    if (code == EN_CHANGE)
        onEditChanged(id);
}

BOOL ColorDialog::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    // Also covers a size set from outside, such as by a hook: the content is centred again.
    case WM_SIZE: layout(); return TRUE;
    case WM_CTLCOLORSTATIC:
        // For this message a dialog procedure returns the brush itself as its result. The dialog
        // keeps ownership, so the brush has to last until setColor() replaces it or the destructor
        // deletes it. FALSE leaves other static controls with their default colours.
        if (reinterpret_cast<HWND>(lParam) == item(COLOR_CURRENT) && sampleBrush_) {
            SetBkColor(reinterpret_cast<HDC>(wParam), color_);
            return static_cast<BOOL>(reinterpret_cast<INT_PTR>(sampleBrush_));
        }
        return FALSE;
    }
    return FALSE;
}

} // namespace ce
