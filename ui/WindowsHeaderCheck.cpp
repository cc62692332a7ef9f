// Built in the Windows build only: every header of the window and of the
// platform layer compiles after the whole of <windows.h>, whose macros
// (RGB, min, max, DrawText, CreateWindow, ...) and functions (Beep, Ellipse,
// LineTo, ...) share the global namespace with them. The program itself
// includes <windows.h> only where it talks to Win32, but a reader of these
// headers may well include it first.
#include <windows.h>

#include "AccessibleFactory.h"
#include "Announcement.h"
#include "Announcer.h"
#include "AnnouncerAccessible.h"
#include "Application.h"
#include "Bell.h"
#include "Canvas.h"
#include "Chart.h"
#include "Color.h"
#include "CommandLine.h"
#include "Display.h"
#include "ErrorBox.h"
#include "Form.h"
#include "GraphDescription.h"
#include "LazyIconEngine.h"
#include "PaintBox.h"
#include "PainterCanvas.h"
#include "Palette.h"
#include "SpinEdit.h"
#include "SpinEditAccessible.h"
#include "SystemBell.h"
#include "Unit1.h"
#include "WidgetAccessible.h"
#include "WindowFrame.h"

// The canvas's colours keep the byte order of the Win32 colour they stand
// for: red in the low byte.
static_assert(cc::platform::Rgb(0x12, 0x34, 0x56) == RGB(0x12, 0x34, 0x56));
static_assert(cc::ui::ComponentColor(51, 2) == RGB(102, 153, 153));
