// The open-file form (GetOpenFileNameW) in its Pocket PC form: full screen under the task
// bar, a "Folder" list of "\My Documents" and the folders below it, a "Type" list from the
// record's filter, the matching files of the folder, and a "Name" edit. A tap on a file puts
// its name in the edit, a double tap or OK picks the name.
#pragma once

#include "common_dialog.h"
#include "device_folders.h"
#include "file_choice.h"
#include "file_types.h"

#include "commdlg.h"

#include <optional>
#include <string>
#include <vector>

namespace ce {

class OpenFileDialog : public CommonDialog {
  public:
    // The record stays the caller's; the dialog reads it and leaves the writing to the
    // caller (storeFileChoice).
    explicit OpenFileDialog(OPENFILENAMEW& record);

    // The chosen device path, empty when cancelled; nothing when the form could not be made.
    std::optional<std::u16string> run();
    // The type the user left selected, 1 based as nFilterIndex.
    DWORD typeIndex() const { return typeIndex_ + 1; }

  private:
    BOOL initialise() override;
    BOOL handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    DialogTemplate buildTemplate() const;
    void layout();
    void fillFolders();
    void showFolder(std::u16string_view path);
    void listFiles();
    void showMessage(std::u16string_view message);
    void pick(std::u16string_view typed);
    void onCommand(int id, int code);
    std::u16string folder() const;

    OPENFILENAMEW& record_;
    FileChoiceRules rules_;
    std::vector<FolderEntry> folders_;
    std::vector<FileType> types_;
    size_t typeIndex_ = 0;
    std::u16string startFolder_;
    std::u16string startName_;
    // Wildcards typed into the name list the folder in place of the type, until the type
    // or the folder changes.
    std::vector<std::u16string> typedPatterns_;
    std::u16string chosen_;
};

} // namespace ce
