// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The form's frame and task-bar entry on Windows.
#include <windows.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <limits>
#include <string>

#include "WindowFrame.h"

namespace cc::platform {

namespace {

// The window that carries the program's task-bar entry: shown, but of no
// size, so nothing of it is seen. It owns the form, which as a tool window
// has no entry of its own.
struct TaskBarEntry {
    HWND window = nullptr;
    QPointer<QWidget> form;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
};

constexpr const wchar_t* kEntryClass = L"ConnectedComponentsTaskBarEntry";

// Win32 passes handles and pointers as integers: the casts live here.
TaskBarEntry* EntryOf(HWND window) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    return reinterpret_cast<TaskBarEntry*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND HandleOf(const QWidget* window) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    return reinterpret_cast<HWND>(window->winId());
}

LONG_PTR AsInteger(const void* pointer) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    return reinterpret_cast<LONG_PTR>(pointer);
}

// The window that should take the focus when the entry is activated: an open
// message box before the form it belongs to.
QWidget* ActivationTarget(const TaskBarEntry& entry) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : entry.form.data();
}

LRESULT CALLBACK EntryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TaskBarEntry* entry = EntryOf(window);
    switch (message) {
        case WM_CLOSE:
            // "Close window" on the task-bar entry closes the form the way its
            // own close request does; destroying this window would destroy the
            // form behind Qt's back.
            if (entry != nullptr && entry->form != nullptr) {
                QMetaObject::invokeMethod(entry->form.data(), &QWidget::close,
                                          Qt::QueuedConnection);
            }
            return 0;
        case WM_ACTIVATE:
            // A click on the entry activates this window; the form takes over.
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && entry != nullptr) {
                QWidget* target = ActivationTarget(*entry);
                if (target != nullptr && target->isVisible()) {
                    QMetaObject::invokeMethod(
                        target, [target] { target->activateWindow(); }, Qt::QueuedConnection);
                }
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

HICON IconOf(const QWidget* form, int metric) {
    const int size = GetSystemMetrics(metric);
    const QImage image = form->windowIcon().pixmap(size, size).toImage();
    return image.isNull() ? nullptr : image.toHICON();
}

void Destroy(TaskBarEntry* entry) {
    DestroyWindow(entry->window);
    if (entry->smallIcon != nullptr) {
        DestroyIcon(entry->smallIcon);
    }
    if (entry->bigIcon != nullptr) {
        DestroyIcon(entry->bigIcon);
    }
    delete entry;  // NOLINT(cppcoreguidelines-owning-memory): owned through the window's user data
}

}  // namespace

Qt::WindowFlags TitleBarOnlyFlags() {
    // Qt::Tool: WS_EX_TOOLWINDOW, the small caption. The fixed-size dialog
    // hint: WS_DLGFRAME instead of WS_THICKFRAME, so no edge resizes the
    // window. No system-menu hint: no WS_SYSMENU, hence no window menu and no
    // close, minimise or maximise box.
    return Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
           Qt::WindowTitleHint;
}

void PrepareFrame(QWidget* window) {
    // Qt puts a framed window where its frame would be seen on Windows 10,
    // less the resize borders it takes to be invisible, even where there
    // are none: this frame has none to hide. The window goes where asked,
    // its window rectangle's corner at pos(), its client area inside the
    // frame Windows actually gives it.
    HWND handle = HandleOf(window);
    RECT outer{};
    POINT client{0, 0};
    if (GetWindowRect(handle, &outer) == 0 || ClientToScreen(handle, &client) == 0) {
        return;
    }
    const qreal ratio = window->devicePixelRatioF();
    const QPoint frame(qRound(static_cast<qreal>(client.x - outer.left) / ratio),
                       qRound(static_cast<qreal>(client.y - outer.top) / ratio));
    window->setGeometry(QRect(window->pos() + frame, window->size()));
}

void ShowWithTaskBarEntry(QWidget* window, const QString& title) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW entryClass{};
    entryClass.cbSize = sizeof(entryClass);
    entryClass.lpfnWndProc = EntryProc;
    entryClass.hInstance = instance;
    entryClass.lpszClassName = kEntryClass;
    if (RegisterClassExW(&entryClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        window->show();
        return;
    }
    const std::wstring text = title.toStdWString();
    // In the middle of the screen, where a window of no size shows nothing.
    HWND handle = CreateWindowExW(
        0, kEntryClass, text.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
        nullptr, instance, nullptr);
    if (handle == nullptr) {
        window->show();
        return;
    }
    auto* entry = new TaskBarEntry{
        handle, window, IconOf(window, SM_CXSMICON),  // NOLINT(cppcoreguidelines-owning-memory)
        IconOf(window, SM_CXICON)};
    SetWindowLongPtrW(handle, GWLP_USERDATA, AsInteger(entry));
    SendMessageW(handle, WM_SETICON, ICON_SMALL, AsInteger(entry->smallIcon));
    SendMessageW(handle, WM_SETICON, ICON_BIG, AsInteger(entry->bigIcon));
    ShowWindow(handle, SW_SHOWNOACTIVATE);
    window->show();
    // Qt sets a top-level's owner when it shows it, so this comes after.
    SetWindowLongPtrW(HandleOf(window), GWLP_HWNDPARENT, AsInteger(handle));
    // Qt shows a tool window without activating it, and the entry's window
    // was shown so too: the program would start with no window taking the
    // keyboard. The form asks to be the foreground window, as a program
    // started from the desktop may.
    window->activateWindow();
    // The form's window goes first; the owner may follow it, not precede it.
    QObject::connect(window, &QObject::destroyed, [entry] { Destroy(entry); });
}

int LargestIconListed() {
    return std::numeric_limits<int>::max();
}

}  // namespace cc::platform
