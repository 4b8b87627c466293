// Common dialog entry points: thin checks of the caller's record in front of ColorDialog and
// OpenFileDialog, with CommDlgExtendedError telling why a call returned 0.
#include "color_dialog.h"
#include "extended_error.h"
#include "file_choice.h"
#include "open_file_dialog.h"

#include "core/faults.h"
#include "user/controls/controls_state.h"

#include "commdlg.h"

using namespace ce;

namespace {

// The records' sizes on the device (32-bit pointers) and in this build; either is accepted.
constexpr DWORD deviceColorRecordSize = 36;
constexpr DWORD deviceOpenRecordSize = 76;

// What the two records share to check: the size, the owner, the hook and the template flags.
struct RecordCheck {
    bool present;
    DWORD size;
    DWORD deviceSize;
    DWORD buildSize;
    HWND owner;
    bool hookWanted;
    bool hookGiven;
    bool templateWanted;
};

DWORD problemWith(const RecordCheck& record)
{
    if (!record.present)
        return CDERR_INITIALIZATION;
    if (record.size != record.deviceSize && record.size != record.buildSize)
        return CDERR_STRUCTSIZE;
    if (record.hookWanted && !record.hookGiven)
        return CDERR_NOHOOK;
    // The device's dialogs have no replaceable templates.
    if (record.templateWanted)
        return CDERR_NOTEMPLATE;
    if (record.owner && !IsWindow(record.owner))
        return CDERR_DIALOGFAILURE;
    return 0;
}

BOOL fail(DWORD error)
{
    setExtendedError(error);
    return FALSE;
}

} // namespace

extern "C" {

BOOL WINAPI ChooseColorW(LPCHOOSECOLORW lpcc)
{
    if (!ControlsState::current())
        return FALSE;
    if (failInjected("ChooseColorW"))
        return fail(CDERR_DIALOGFAILURE);
    DWORD problem = problemWith(
        RecordCheck{lpcc != nullptr, lpcc ? lpcc->lStructSize : 0, deviceColorRecordSize,
                    sizeof(CHOOSECOLORW), lpcc ? lpcc->hwndOwner : nullptr,
                    lpcc && (lpcc->Flags & CC_ENABLEHOOK), lpcc && lpcc->lpfnHook,
                    lpcc && (lpcc->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE))});
    if (problem)
        return fail(problem);
    ColorDialog dialog(*lpcc);
    std::optional<bool> chosen = dialog.run();
    setExtendedError(chosen ? 0 : CDERR_DIALOGFAILURE);
    return chosen.value_or(false) ? TRUE : FALSE;
}

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW lpofn)
{
    if (!ControlsState::current())
        return FALSE;
    if (failInjected("GetOpenFileNameW"))
        return fail(CDERR_DIALOGFAILURE);
    DWORD problem = problemWith(
        RecordCheck{lpofn != nullptr, lpofn ? lpofn->lStructSize : 0, deviceOpenRecordSize,
                    sizeof(OPENFILENAMEW), lpofn ? lpofn->hwndOwner : nullptr,
                    lpofn && (lpofn->Flags & OFN_ENABLEHOOK), lpofn && lpofn->lpfnHook,
                    lpofn && (lpofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))});
    if (!problem && (!lpofn->lpstrFile || lpofn->nMaxFile == 0))
        problem = CDERR_INITIALIZATION;
    if (problem)
        return fail(problem);
    OpenFileDialog dialog(*lpofn);
    std::optional<std::u16string> chosen = dialog.run();
    if (!chosen)
        return fail(CDERR_DIALOGFAILURE);
    if (chosen->empty())
        return fail(0);
    if (!storeFileChoice(*lpofn, *chosen))
        return fail(FNERR_BUFFERTOOSMALL);
    lpofn->nFilterIndex = dialog.typeIndex();
    setExtendedError(0);
    return TRUE;
}

DWORD WINAPI CommDlgExtendedError(void)
{
    return extendedError();
}

} // extern "C"
