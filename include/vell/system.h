// The System module and "DockItem". `system` is the object of getSystemObject, and is not used.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The pointer on the screen, in pixels, and whether its first button is down.
VELL_API int64_t getMouseX(RuntimeObject* system);
VELL_API int64_t getMouseY(RuntimeObject* system);
VELL_API bool getMouseDown(RuntimeObject* system);

// The value is labelled ASCII, whatever its bytes. A Nil name does nothing.
VELL_API stringStorage* SystemGetEnvVariable(RuntimeObject* system, stringStorage* name);
VELL_API void SystemSetEnvVariable(RuntimeObject* system, stringStorage* name,
                                   stringStorage* value);

// The program and its arguments, joined by spaces and not quoted.
VELL_API stringStorage* SystemGetCommandLine(void);

// These write a line to the standard error stream. A Nil message is dropped.
VELL_API void SystemDebugLogger(RuntimeObject* system, stringStorage* message);
VELL_API void Drov_System_DebugLog(stringStorage* message);

// Writes to the system log. Levels 1000 to 1007 are its priorities from emergency to debug; any
// other is informational.
VELL_API void SystemLogger(RuntimeObject* system, int64_t level, stringStorage* message);

// The processors that are online.
VELL_API int64_t System_CoreCount(void);
VELL_API uint32_t System_GetDPI(void);

// Services of other platforms: every result is 0, false or Nil.
VELL_API bool systemGestalt(RuntimeObject* system, stringStorage* selector, int64_t* result);
VELL_API int64_t SystemDrawWindow(RuntimeObject* system);
VELL_API void SystemGetWindowMetrics(RuntimeObject* system, int64_t unused, int64_t* first,
                                     int64_t* second, int64_t* third);

// There is no dock: the getters give Nil and the methods do nothing.
VELL_API RuntimeObject* AppDockItemGetter(RuntimeObject* app, uint32_t parameter);
VELL_API void DockItemInitializer(RuntimeObject* dockItem);
VELL_API void DockItemFinalizer(RuntimeObject* dockItem);
VELL_API RuntimeObject* DockItemIconGraphicsGetter(RuntimeObject* dockItem, uint32_t parameter);
VELL_API void DockItemIconUpdate(RuntimeObject* dockItem);
VELL_API void DockItemResetIcon(RuntimeObject* dockItem);

VELL_END_DECLS
