// Common dialog entry points: thin checks of the caller's record in front of ColorDialog and
// OpenFileDialog, with CommDlgExtendedError telling why a call returned 0.
#include "color_dialog.h"
#include "common_dialogs.h"
#include "file_choice.h"
#include "open_file_dialog.h"

#include "base/entry_point.h"

#include "commdlg.h"

using namespace ce;

namespace {

// The records' sizes on the device (32-bit pointers) and in this build; either is accepted.
constexpr DWORD deviceColorRecordSize = 36;
constexpr DWORD deviceOpenRecordSize = 76;

// Why a dialog cannot start from the caller's record, or 0. Both records name the size, the
// owner, the flags and the hook alike; `hookFlag` and `templateFlags` are the record's own.
template <typename Record>
DWORD problemWith(const Record* record, DWORD deviceSize, DWORD hookFlag, DWORD templateFlags)
{
    if (!record)
        return CDERR_INITIALIZATION;
    if (record->lStructSize != deviceSize && record->lStructSize != sizeof(Record))
        return CDERR_STRUCTSIZE;
    if ((record->Flags & hookFlag) && !record->lpfnHook)
        return CDERR_NOHOOK;
    // The device's dialogs have no replaceable templates.
    if (record->Flags & templateFlags)
        return CDERR_NOTEMPLATE;
    if (record->hwndOwner && !IsWindow(record->hwndOwner))
        return CDERR_DIALOGFAILURE;
    return 0;
}

BOOL fail(CommonDialogs& dialogs, DWORD error)
{
    dialogs.setExtendedError(error);
    return FALSE;
}

} // namespace

namespace ce::entry {

BOOL WINAPI ChooseColorW(LPCHOOSECOLORW lpcc)
{
    CommonDialogs* dialogs = CommonDialogs::current();
    if (!dialogs)
        return FALSE;
    if (DWORD problem = problemWith(lpcc, deviceColorRecordSize, CC_ENABLEHOOK,
                                    CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE))
        return fail(*dialogs, problem);
    ColorDialog dialog(*lpcc);
    std::optional<bool> chosen = dialog.run();
    dialogs->setExtendedError(chosen ? 0 : CDERR_DIALOGFAILURE);
    return chosen.value_or(false) ? TRUE : FALSE;
}

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW lpofn)
{
    CommonDialogs* dialogs = CommonDialogs::current();
    if (!dialogs)
        return FALSE;
    DWORD problem = problemWith(lpofn, deviceOpenRecordSize, OFN_ENABLEHOOK,
                                OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE);
    if (!problem && (!lpofn->lpstrFile || lpofn->nMaxFile == 0))
        problem = CDERR_INITIALIZATION;
    if (problem)
        return fail(*dialogs, problem);
    OpenFileDialog dialog(*lpofn);
    std::optional<std::u16string> chosen = dialog.run();
    if (!chosen)
        return fail(*dialogs, CDERR_DIALOGFAILURE);
    if (chosen->empty())
        return fail(*dialogs, 0);
    if (!storeFileChoice(*lpofn, *chosen))
        return fail(*dialogs, FNERR_BUFFERTOOSMALL);
    lpofn->nFilterIndex = dialog.typeIndex();
    dialogs->setExtendedError(0);
    return TRUE;
}

} // namespace ce::entry

extern "C" DWORD WINAPI CommDlgExtendedError(void)
{
    CommonDialogs* dialogs = CommonDialogs::current();
    return dialogs ? dialogs->extendedError() : 0;
}
