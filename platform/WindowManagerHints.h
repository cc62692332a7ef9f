// What a top-level window asks of an X11 window manager beyond Qt's window
// flags.
#pragma once

class QString;
class QWidget;

// Asks for a title bar and a border with no buttons and no window menu,
// and for moving as the only function. Qt's own hints for such a window
// leave the decorations to the window manager. Does nothing where the
// window is not on X11.
void AskForTitleBarOnly(QWidget* window);

// Gives the window the name a task bar or an icon shows for it
// (_NET_WM_ICON_NAME and WM_ICON_NAME), which may differ from its caption.
// Does nothing where the window is not on X11.
void SetIconName(QWidget* window, const QString& iconName);
