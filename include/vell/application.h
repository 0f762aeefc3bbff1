// Start-up, the main loop, shut-down and the application object. Main thread only, unless a
// function says otherwise.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Start-up and shut-down, in the order in which an application calls them.

// Reads the command line, takes the locale from the environment and opens the display. Only the
// first call does that; a second is a failed check.
VELL_API void RuntimeInit(void);
VELL_API void RuntimeSetApplicationPath(stringStorage* path);
// Calls, in order, the functions listed in the executable's section "vell_init".
VELL_API void RuntimePerformInitializers(void);
// Binds the built-in classes to the class records that exist now. Later calls do nothing.
VELL_API void RuntimeInitExternalClasses(void);
// Fires the application's opening and document events, then returns what `callback` returns.
VELL_API int64_t RunFrameworkInitialization(int64_t (*callback)(void));
// Runs the main loop until the application quits, then ends its threads. Runs only once.
VELL_API void RuntimeRun(void);
// There are no finalisers: does nothing.
VELL_API void RuntimePerformFinalizers(void);
VELL_API void RuntimeAddExitHandler(void (*handler)(void));
// Calls the exit handlers in the order of registration. Always gives 0.
VELL_API int32_t RuntimeExit(void);

// The main loop.

// Accepted for older applications; the hook is never called.
VELL_API void AddMainLoopHook(RuntimeCode hook);
// Turns the loop once without blocking, then sleeps unless `milliseconds` is negative. On a Thread
// it yields in place of turning the loop.
VELL_API void RuntimeDoEvents(RuntimeObject* application, int64_t milliseconds);
// For every turn of a long loop, on any thread: yields, at most once a tick.
VELL_API void RuntimeBackgroundTask(void);
// Quits, unless the application or a window refuses, and leaves an EndException pending. Once the
// application is quitting, nobody is asked again. The status is ignored.
VELL_API void Drov_ApplicationQuit(int64_t status);
// Offers the exception to the application's UnhandledException event. True when it was handled.
VELL_API bool TryApplicationUnhandledException(RuntimeObject* exception);
// Tells the user about the exception, unless it is an EndException, and ends the main loop.
VELL_API void UnhandledException(RuntimeObject* exception);

// Application and DesktopApplication.

VELL_API void ApplicationInitializer(RuntimeObject* self);
VELL_API void ApplicationFinalizer(RuntimeObject* self);
VELL_API RuntimeObject* getAppObject(void);

// Whether the application quits when its last window has closed; true at first.
VELL_API bool AppAutoCloseGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void AppAutoCloseSetter(RuntimeObject* self, uint32_t parameter, bool autoQuit);
VELL_API RuntimeObject* AppMenuBarGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void AppMenuBarSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* menuBar);
VELL_API RuntimeObject* ApplicationMouseCursorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appMouseCursorSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* cursor);
VELL_API RuntimeObject* ApplicationMDIWindowGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ApplicationMDIWindowSetter(RuntimeObject* self, uint32_t parameter,
                                         RuntimeObject* window);
// Replaces an earlier handler of that menu item. A null handler changes nothing.
VELL_API void ApplicationAddMenuHandler(RuntimeObject* self, stringStorage* name, void* handler);

// Fires DocumentCreated and gives its handler's result; 0 without a handler.
VELL_API int64_t ApplicationNewDocument(RuntimeObject* self);
// Fires DocumentOpened, then adds the item, unless it is Nil, to the desktop's recent files.
VELL_API void ApplicationOpenDocument(RuntimeObject* self, RuntimeObject* folderItem);
// A new FolderItem for the executable.
VELL_API RuntimeObject* AppFolderItemGetter(RuntimeObject* self, uint32_t parameter);
// Runs one iteration of GTK's own loop and gives GTK's answer.
VELL_API bool ApplicationDoSingleEvent(RuntimeObject* self, bool blocking);
VELL_API void AppSleepCurrentThread(RuntimeObject* self, int64_t milliseconds);
// In ticks; 0 outside an event.
VELL_API int64_t AppGetCurrentEventTime(RuntimeObject* self);

// Executables of this platform carry no version record: every field is -1 or empty.
VELL_API int64_t AppIntegerVersionStuffGetter(RuntimeObject* self, uint32_t selector);
VELL_API stringStorage* AppStringVersionStuffGetter(RuntimeObject* self, uint32_t selector);

// Stored, without effect on this platform. Any non-zero byte is true.
VELL_API bool ApplicationUseGDIPlusGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ApplicationUseGDIPlusSetter(RuntimeObject* self, uint32_t parameter, uint8_t use);
VELL_API bool ApplicationSupportsHiDPI(void);
VELL_API void ApplicationSetSupportsHiDPI(bool supports);
// Without effect on this platform.
VELL_API void DesktopApplication_SetUserDarkModeSupport(RuntimeObject* self, bool supports);

// Holds the object and calls its _Pollable method on every pass, until it is removed.
VELL_API void ApplicationAddPollableObject(RuntimeObject* self, RuntimeObject* object);
VELL_API void ApplicationRemovePollableObject(RuntimeObject* self, RuntimeObject* object);
VELL_API void ApplicationRemoveAllPollableObjects(RuntimeObject* self);

VELL_END_DECLS
