/*
 * Runs the form in which the user picks a file to open. The constructor turns the caller's record
 * into starting values, run() shows the form, and initialise() fills the controls from those
 * values. Commands then either refresh the file list or send a name to pick(), which acts on the
 * verdict of chooseFile: close, change folder, filter or complain. The folder and type lists are
 * unsorted so that a list index is also an index into folders_ or types_, and code that adds
 * entries has to keep the two in step.
 */
#include "open_file_dialog.h"

#include "base/text.h"
#include "user/controls/control_painting.h"

#include "aygshell.h"
#include "dlgs.h"

#include <algorithm>

namespace ce {

namespace {

// Sizes before scaling: initialise() multiplies by scale(), while layout() divides the client area
// by it and works in these units.
constexpr int menuBarHeight = 26;
constexpr int labelWidth = 38;
constexpr int rowHeight = 18;
constexpr int buttonWidth = 50;
constexpr size_t maxTitle = 128;

// A path without the separators that may end it ("\My Documents\" is "\My Documents").
std::u16string withoutTrailingSeparator(std::u16string_view path)
{
    std::u16string result(path);
    // Stops at one character, so the root "\" survives.
    while (result.size() > 1 && (result.back() == u'\\' || result.back() == u'/'))
        result.pop_back();
    return result;
}

// What the folder list shows for an entry: the name, indented by its depth below
// "\My Documents"; a folder outside that tree shows its whole path.
std::u16string folderLabel(const FolderEntry& entry)
{
    std::u16string_view name = lastComponent(entry.path);
    // At depth 0 only "\My Documents" itself is shown by name; the root has no last component and
    // would otherwise be blank. An entry at depth 2 is indented by six spaces.
    if (entry.depth == 0 && (!equalsIgnoreCase(entry.path, myDocumentsPath) || name.empty()))
        return entry.path;
    return std::u16string(static_cast<size_t>(entry.depth) * 3, u' ') + std::u16string(name);
}

std::u16string listText(HWND list, int index)
{
    // The length leaves out the terminator that LB_GETTEXT also writes, so the buffer has one unit
    // more and is cut back afterwards. An index of -1, meaning no selection, gives a negative
    // length and so an empty string.
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (length < 0)
        return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

OpenFileDialog::OpenFileDialog(OPENFILENAMEW& record)
    : CommonDialog(record, OFN_ENABLEHOOK), record_(record)
{
    types_ = parseFileTypes(record.lpstrFilter);
    // nFilterIndex counts from 1. With 0 or a number past the list, the first type stays selected;
    // parseFileTypes makes sure there is one.
    if (record.nFilterIndex >= 1 && record.nFilterIndex <= types_.size())
        typeIndex_ = record.nFilterIndex - 1;
    rules_.flags = record.Flags;
    std::u16string_view extension = view(record.lpstrDefExt, MAX_PATH);
    // chooseFile puts in the dot itself, so ".txt" is stored as "txt".
    if (!extension.empty() && extension[0] == u'.')
        extension.remove_prefix(1);
    rules_.defaultExtension = extension;

    // As on Win32, a path already in the file buffer names the first folder, then the
    // initial folder of the record, then "\My Documents".
    std::u16string_view start = view(record.lpstrFile, std::min<DWORD>(record.nMaxFile, MAX_PATH));
    // "\Temp\a.txt" splits into the folder "\Temp" and the name "a.txt"; for "\a.txt" the folder
    // is "\". The name is kept even when the folder does not exist and another one is opened
    // instead.
    size_t slash = start.find_last_of(u"\\/");
    if (slash != std::u16string_view::npos) {
        std::u16string folder = slash == 0 ? u"\\" : std::u16string(start.substr(0, slash));
        if (isFolder(folder))
            startFolder_ = folder;
        startName_ = start.substr(slash + 1);
    } else {
        startName_ = start;
    }
    std::u16string initial = withoutTrailingSeparator(view(record.lpstrInitialDir, MAX_PATH));
    if (startFolder_.empty() && !initial.empty() && isFolder(initial))
        startFolder_ = initial;
    if (startFolder_.empty())
        startFolder_ = myDocumentsPath;
}

std::optional<std::u16string> OpenFileDialog::run()
{
    // Keeps two outcomes apart for the caller: no value when the form could not run, an empty
    // string when it was left without a choice. chosen_ counts only after IDOK, which pick() sends
    // once it has set it.
    std::optional<INT_PTR> result = CommonDialog::run(buildTemplate(), record_.hwndOwner);
    if (!result)
        return std::nullopt;
    return *result == IDOK ? chosen_ : std::u16string();
}

DialogTemplate OpenFileDialog::buildTemplate() const
{
    std::u16string_view title = view(record_.lpstrTitle, maxTitle);
    DialogTemplate dialog = commonDialogTemplate(WS_POPUP | WS_CLIPCHILDREN, WS_EX_CAPTIONOKBTN,
                                                 title.empty() ? u"Open" : title);
    addControl(dialog, u"STATIC", u"Folder:", stc4, WS_VISIBLE | SS_LEFT);
    // No CBS_SORT here or on the type list: sorting would break the match between list index and
    // vector index.
    addControl(dialog, u"COMBOBOX", u"", cmb2, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST);
    addControl(dialog, u"STATIC", u"Type:", stc2, WS_VISIBLE | SS_LEFT);
    addControl(dialog, u"COMBOBOX", u"", cmb1, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST);
    // This list is sorted, so its indexes say nothing about the order in which files were added;
    // code reads the text of an entry instead.
    addControl(dialog, u"LISTBOX", u"", lst1,
               WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT);
    addControl(dialog, u"STATIC", u"", stc1, WS_VISIBLE | SS_LEFT);
    addControl(dialog, u"STATIC", u"Name:", stc3, WS_VISIBLE | SS_LEFT);
    addControl(dialog, u"EDIT", u"", edt1, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL);
    addControl(dialog, u"BUTTON", u"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    addControl(dialog, u"BUTTON", u"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    return dialog;
}

BOOL OpenFileDialog::initialise()
{
    // The whole screen under the task bar, as Pocket PC forms are, above an empty menu bar
    // of its own that keeps the SIP button within reach for typing the name.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Never above the top, so a very low work area gives a height of zero rather than a negative
    // one.
    work.bottom = std::max(work.top, work.bottom - menuBarHeight * scale());
    SetWindowPos(window(), nullptr, work.left, work.top, work.right - work.left,
                 work.bottom - work.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SHMENUBARINFO menuBar{};
    menuBar.cbSize = sizeof(menuBar);
    menuBar.hwndParent = window();
    menuBar.dwFlags = SHCMBF_EMPTYBAR;
    SHCreateMenuBar(&menuBar);
    // Comes before showFolder(), which searches folders_ and would add the start folder a second
    // time if the tree were filled in later.
    fillFolders();
    for (const FileType& type : types_)
        SendMessageW(item(cmb1), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(type.description.c_str()));
    SendMessageW(item(cmb1), CB_SETCURSEL, typeIndex_, 0);
    showFolder(startFolder_);
    SetWindowTextW(item(edt1), reinterpret_cast<LPCWSTR>(startName_.c_str()));
    layout();
    // The focus is set by hand, and FALSE is what a WM_INITDIALOG handler answers after doing so.
    SetFocus(item(edt1));
    return FALSE;
}

void OpenFileDialog::layout()
{
    RECT client{};
    GetClientRect(window(), &client);
    int s = scale();
    // For a client area of 240 by 268 units the name row starts at 224 and the buttons at 246. The
    // file list takes what is left, from 48 to 206, with the message line between 208 and 222. OK
    // spans 132 to 182 and Cancel 186 to 236.
    int width = client.right / s, height = client.bottom / s;
    int field = 4 + labelWidth;
    place(stc4, RECT{4, 6, field, 4 + rowHeight});
    place(cmb2, RECT{field, 4, width - 4, 4 + rowHeight});
    place(stc2, RECT{4, 28, field, 26 + rowHeight});
    place(cmb1, RECT{field, 26, width - 4, 26 + rowHeight});
    int nameTop = height - 2 * (rowHeight + 4);
    place(lst1, RECT{4, 48, width - 4, nameTop - 18});
    place(stc1, RECT{4, nameTop - 16, width - 4, nameTop - 2});
    place(stc3, RECT{4, nameTop + 2, field, nameTop + rowHeight});
    place(edt1, RECT{field, nameTop, width - 4, nameTop + rowHeight});
    int buttonTop = height - 4 - rowHeight;
    place(IDOK, RECT{width - 8 - 2 * buttonWidth, buttonTop, width - 8 - buttonWidth,
                     buttonTop + rowHeight});
    place(IDCANCEL, RECT{width - 4 - buttonWidth, buttonTop, width - 4, buttonTop + rowHeight});
}

void OpenFileDialog::fillFolders()
{
    folders_ = folderTree(myDocumentsPath);
    HWND list = item(cmb2);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const FolderEntry& entry : folders_) {
        std::u16string label = folderLabel(entry);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
}

// Selects the folder in the list (adding it when it lies outside "\My Documents") and
// lists its files.
void OpenFileDialog::showFolder(std::u16string_view path)
{
    // Compared without regard to case, so a folder typed in other letters selects its existing
    // entry instead of adding another.
    auto found = std::find_if(folders_.begin(), folders_.end(), [&](const FolderEntry& entry) {
        return equalsIgnoreCase(entry.path, path);
    });
    // Appended at the end of both the vector and the list, which keeps their indexes equal.
    // push_back may move the entries, so the iterator is taken anew.
    if (found == folders_.end()) {
        folders_.push_back(FolderEntry{std::u16string(path), 0});
        found = folders_.end() - 1;
        std::u16string label = folderLabel(*found);
        SendMessageW(item(cmb2), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the work of that handler, dropping the typed
    // wildcards and listing the files, is done here.
    SendMessageW(item(cmb2), CB_SETCURSEL, found - folders_.begin(), 0);
    typedPatterns_.clear();
    listFiles();
}

std::u16string OpenFileDialog::folder() const
{
    // The selection in the list is the only record of the current folder; with none selected, "\My
    // Documents" stands in.
    LRESULT selected = SendMessageW(item(cmb2), CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<size_t>(selected) >= folders_.size())
        return myDocumentsPath;
    return folders_[static_cast<size_t>(selected)].path;
}

void OpenFileDialog::listFiles()
{
    HWND list = item(lst1);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const std::vector<std::u16string>& patterns =
        typedPatterns_.empty() ? types_[typeIndex_].patterns : typedPatterns_;
    for (const std::u16string& name : matchingFiles(folder(), patterns))
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void OpenFileDialog::showMessage(std::u16string_view message)
{
    // Each change of the name asks for an empty message; leaving here when the text is already
    // right spares setting it again.
    if (windowText(item(stc1)) == message)
        return;
    // A view need not end in a zero, which SetWindowTextW requires, hence the copy.
    std::u16string text(message);
    SetWindowTextW(item(stc1), reinterpret_cast<LPCWSTR>(text.c_str()));
}

void OpenFileDialog::pick(std::u16string_view typed)
{
    FileChoice choice = chooseFile(folder(), typed, rules_);
    switch (choice.kind) {
    case FileChoice::Kind::Accept:
        // Stored before end(), because run() reads it once the form has closed.
        chosen_ = choice.path;
        end(IDOK);
        return;
    case FileChoice::Kind::OpenFolder:
        showFolder(choice.path);
        // The folder's name must not stay in the edit: the next OK would look for it inside the
        // folder just opened.
        SetWindowTextW(item(edt1), TEXT(""));
        return;
    case FileChoice::Kind::Filter:
        // For this outcome path holds the typed wildcards, possibly several, as in "*.bmp;*.gif".
        // They replace the patterns of the selected type in listFiles().
        typedPatterns_ = splitPatterns(choice.path);
        listFiles();
        return;
    case FileChoice::Kind::Refuse:
        // The device has no message box: the reason shows in the form, with a beep.
        showMessage(choice.message);
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
}

void OpenFileDialog::onCommand(int id, int code)
{
    HWND list = item(lst1);
    switch (id) {
    case IDOK: {
        std::u16string typed = windowText(item(edt1));
        LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
        // Typed text wins; the selected file is used only when the edit is empty.
        pick(typed.empty() && selected >= 0 ? listText(list, static_cast<int>(selected)) : typed);
        return;
    }
    case IDCANCEL: end(IDCANCEL); return;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            // The list has already moved to the new folder, so listFiles() finds it through
            // folder().
            typedPatterns_.clear();
            listFiles();
        }
        return;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            LRESULT selected = SendMessageW(item(cmb1), CB_GETCURSEL, 0, 0);
            if (selected >= 0 && static_cast<size_t>(selected) < types_.size())
                typeIndex_ = static_cast<size_t>(selected);
            typedPatterns_.clear();
            listFiles();
        }
        return;
    case lst1:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            std::u16string name =
                listText(list, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
            SetWindowTextW(item(edt1), reinterpret_cast<LPCWSTR>(name.c_str()));
            // A double tap takes the same path as OK, with the name passed directly instead of
            // read back from the edit.
            if (code == LBN_DBLCLK)
                pick(name);
        }
        return;
    case edt1:
        // A refusal stays visible until the name is edited.
        if (code == EN_CHANGE)
            showMessage(u"");
        return;
    }
}

BOOL OpenFileDialog::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_SIZE: layout(); return TRUE;
    }
    return FALSE;
}

} // namespace ce
