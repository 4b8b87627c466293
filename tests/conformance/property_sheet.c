/* Property sheet notifications: each page gets WM_INITDIALOG when it is first shown, then
 * PSN_SETACTIVE; moving to another page asks the current one with PSN_KILLACTIVE, which may
 * refuse; OK asks the current page with PSN_KILLACTIVE and then every page made with
 * PSN_APPLY. */
#include "conformance.h"

#include <commctrl.h>
#include <string.h>

static int activations;
static int leavings;

static conf_dialog_result CALLBACK page_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    if (message == WM_INITDIALOG) {
        const PROPSHEETPAGEW* made = (const PROPSHEETPAGEW*)lParam;
        conf_name(page, made->lParam == 1 ? "first" : "second");
        conf_name(GetParent(page), "sheet");
        conf_printf("%s: WM_INITDIALOG", conf_name_of(page));
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    const NMHDR* header = (const NMHDR*)lParam;
    const char* name = header->code == PSN_SETACTIVE    ? "PSN_SETACTIVE"
                       : header->code == PSN_KILLACTIVE ? "PSN_KILLACTIVE"
                       : header->code == PSN_APPLY      ? "PSN_APPLY"
                       : header->code == PSN_RESET      ? "PSN_RESET"
                                                        : NULL;
    if (name == NULL)
        return FALSE;
    conf_printf("%s: WM_NOTIFY %s from=%s", conf_name_of(page), name,
                conf_name_of(header->hwndFrom));
    /* The first page shown moves on to the second, refusing the first time and asking
     * again; the second, once shown, presses OK. */
    if (header->code == PSN_SETACTIVE && ++activations == 1)
        PostMessageW(header->hwndFrom, PSM_SETCURSEL, 1, 0);
    else if (header->code == PSN_SETACTIVE)
        PostMessageW(header->hwndFrom, PSM_PRESSBUTTON, PSBTN_OK, 0);
    if (header->code == PSN_KILLACTIVE && ++leavings == 1) {
        conf_printf("%s: refused", conf_name_of(page));
        PostMessageW(header->hwndFrom, PSM_SETCURSEL, 1, 0);
        conf_dialog_answer(page, TRUE);
        return TRUE;
    }
    return FALSE;
}

void conf_scenario(void)
{
    static struct conf_template templates[2];
    PROPSHEETPAGEW pages[2];
    memset(pages, 0, sizeof pages);
    for (int i = 0; i < 2; ++i) {
        conf_template_begin(&templates[i], WS_CHILD | DS_CONTROL, 1, 0, 0, 100, 60, "");
        conf_template_item(&templates[i], WS_TABSTOP | BS_PUSHBUTTON, 4, 4, 40, 14, 100 + i, 0x0080,
                           "Button");
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
        pages[i].hInstance = conf_instance();
        pages[i].pResource = conf_template(&templates[i]);
        pages[i].pszTitle = i == 0 ? L"First" : L"Second";
        pages[i].pfnDlgProc = page_proc;
        pages[i].lParam = i + 1;
    }
    PROPSHEETHEADERW sheet;
    memset(&sheet, 0, sizeof sheet);
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
    sheet.hInstance = conf_instance();
    sheet.pszCaption = L"Sheet";
    sheet.nPages = 2;
    sheet.ppsp = pages;

    conf_step("PropertySheetW");
    INT_PTR result = PropertySheetW(&sheet);
    conf_result("PropertySheetW", (long)result);
}
