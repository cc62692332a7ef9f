// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

/* What a UI Automation client does first, for the stand-in
 * uiautomationcore.dll: asks the program's window for its root provider
 * (WM_GETOBJECT with UiaRootObjectId), which turns Qt's UI Automation on and
 * makes the stand-in write the window's tree.
 *
 *     uia_client.exe [NAME]
 *
 * With NAME, the stand-in also invokes the element so named. The window is
 * the one that the program's task-bar entry owns. Exits 0 once the window
 * has answered. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

#define UIA_ROOT_OBJECT_ID (-25)

static HWND entry;
static HWND form;

static BOOL CALLBACK FindForm(HWND window, LPARAM unused) {
    (void)unused;
    if (GetWindow(window, GW_OWNER) == entry && IsWindowVisible(window)) {
        form = window;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv) {
    entry = FindWindowW(L"ConnectedComponentsTaskBarEntry", NULL);
    if (entry == NULL) {
        fprintf(stderr, "no task-bar entry window\n");
        return 2;
    }
    EnumWindows(FindForm, 0);
    if (form == NULL) {
        fprintf(stderr, "no window owned by the task-bar entry\n");
        return 2;
    }
    WPARAM command = 0;
    if (argc > 1) {
        wchar_t name[256];
        swprintf(name, 256, L"invoke:%ls", argv[1]);
        command = GlobalAddAtomW(name);
    }
    DWORD_PTR result = 0;
    LRESULT sent = SendMessageTimeoutW(form, WM_GETOBJECT, command, UIA_ROOT_OBJECT_ID,
                                       SMTO_ABORTIFHUNG, 20000, &result);
    if (command != 0) {
        GlobalDeleteAtom((ATOM)command);
    }
    if (sent == 0) {
        fprintf(stderr, "the window did not answer WM_GETOBJECT (%lu)\n", GetLastError());
        return 3;
    }
    return 0;
}
