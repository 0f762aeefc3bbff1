/*
 * Joins the classic Application class and the newer DesktopApplication class to one kind of
 * record, and gives the runtime a single way to reach the running application. The initializer
 * makes the first object gApp and the finalizer clears it; in between, the event functions that
 * take no object fire at gApp. The property accessors for menu bar, cursor, window and automatic
 * quitting work on the object they are given, once GetApplicationData has checked its class. An
 * unhandled exception is offered to the application's event under a flag per thread, which
 * QuitApplication consults as well.
 */
#include "core/loop/application.h"

#include "base/check.h"
#include "base/scoped_flag.h"
#include "core/exception/exception_classes.h"
#include "core/exception/raise.h"
#include "core/object/code.h"
#include "core/object/event.h"
#include "core/object/object.h"
#include "vell/application.h"
#include "vell/thread.h"

namespace vell {

ClassDecl<ApplicationObject> ApplicationClass("Application", nullptr,
                                              {"HandleAppleEvent", "Activate", "Deactivate"});

ClassDecl<ApplicationObject> DesktopApplicationClass("DesktopApplication", nullptr,
                                                     {"Activated", "AppleEventReceived",
                                                      "Deactivated"});

namespace {

// Pairs the names that an event has in the two classes, so that a caller fires one constant
// whichever class the application has: kOpening stands for Opening on a DesktopApplication and for
// Open on an Application.
template <typename Signature>
Event<Signature> ApplicationEvent(const char* newerName, const char* classicName) {
  return {DesktopApplicationClass, newerName, ApplicationClass, classicName};
}

const auto kOpening = ApplicationEvent<void()>("Opening", "Open");
const auto kClosing = ApplicationEvent<void()>("Closing", "Close");
const auto kCancelClosing = ApplicationEvent<bool()>("CancelClosing", "CancelClose");
const auto kMenuBarSelected = ApplicationEvent<void()>("MenuBarSelected", "EnableMenuItems");
const auto kDocumentCreated = ApplicationEvent<int64_t()>("DocumentCreated", "NewDocument");
const auto kDocumentOpened =
    ApplicationEvent<void(RuntimeObject*)>("DocumentOpened", "OpenDocument");
const auto kAppearanceChanged = ApplicationEvent<void()>("AppearanceChanged", "AppearanceChanged");
const auto kUnhandledException =
    ApplicationEvent<bool(RuntimeObject*)>("UnhandledException", "UnhandledException");

constinit ClassDefinition sMDIWindowClass("MDIWindow");
constinit ClassDefinition sDesktopMDIWindowClass("DesktopMDIWindow");

// Each thread's own: the event that one thread is in, as it waits for its turn, does not keep it
// from another thread's exception.
thread_local bool tIsInUnhandledExceptionEvent = false;
// One value for the whole process: its accessors ignore the object they are called on.
bool sUseGDIPlus = false;

}  // namespace

ApplicationObject* GetApplicationData(RuntimeObject* self, const char* condition) {
  if (!VELL_CHECK_AS(self, condition)) return nullptr;
  // A classic object is no error, so this lookup has to stay quiet about it. The last one is left
  // to report an object of neither class.
  if (ApplicationObject* app = DesktopApplicationClass.GetDataIfInstance(self)) return app;
  return ApplicationClass.GetData(self);
}

void FireApplicationOpening() { kOpening.Fire(gApp); }
void FireApplicationClosing() { kClosing.Fire(gApp); }
void FireApplicationMenuBarSelected() { kMenuBarSelected.Fire(gApp); }
void FireApplicationAppearanceChanged() { kAppearanceChanged.Fire(gApp); }
bool FireApplicationCancelClosing() { return kCancelClosing.Fire(gApp); }

// Goes to the object that the caller names, not to gApp like the events above.
void FireApplicationDocumentOpened(RuntimeObject* app, RuntimeObject* folderItem) {
  kDocumentOpened.Fire(app, folderItem);
}

bool ApplicationHandlesDocumentOpened() { return kDocumentOpened.IsHandled(gApp); }

bool IsInUnhandledExceptionEvent() { return tIsInUnhandledExceptionEvent; }

}  // namespace vell

using namespace vell;

// While gApp is set, a further application object gets its record filled in the same way but does
// not take over as gApp.
void ApplicationInitializer(RuntimeObject* self) {
  ApplicationObject* app = GetApplicationData(self);
  if (!app) return;
  // RuntimeRun gives this reference up when it ends.
  if (!gApp) gApp = Handle<ApplicationObject>(app).Release();
  // Both classes share one record type, so the object itself must be asked for its class to choose
  // the matching window class.
  const bool isNewer = DesktopApplicationClass.IsInstance(self);
  app->mdiWindow = (isNewer ? sDesktopMDIWindowClass : sMDIWindowClass).NewInstance();
  app->autoQuit = true;
}

void ApplicationFinalizer(RuntimeObject* self) {
  ApplicationObject* app = GetApplicationData(self);
  if (!app) return;
  // The pollables are the process's: only the application's own object takes them with it.
  if (gApp == app) ApplicationRemoveAllPollableObjects(self);
  app->mouseCursor = nullptr;
  app->mdiWindow = nullptr;
  app->menuBar = nullptr;
  app->menuHandlers.reset();
  // Has to follow the removal of the pollables, whose test needs gApp still set. Only the pointer
  // is cleared here; the reference that the initializer took is not released. Another application
  // object leaves gApp as it is.
  if (gApp == app) gApp = nullptr;
}

RuntimeObject* getAppObject() {
  // Held from the read of gApp until the reference is taken, so that the object cannot go away
  // between the two. The caller owns the reference it gets.
  const ObjectModelLock lock;
  return gApp ? RetainIfAlive(gApp).Release() : nullptr;
}

bool AppAutoCloseGetter(RuntimeObject* self, uint32_t) {
  const ApplicationObject* app = GetApplicationData(self);
  return app && app->autoQuit;
}

void AppAutoCloseSetter(RuntimeObject* self, uint32_t, bool autoQuit) {
  if (ApplicationObject* app = GetApplicationData(self)) app->autoQuit = autoQuit;
}

RuntimeObject* AppMenuBarGetter(RuntimeObject* self, uint32_t) {
  const ApplicationObject* app = GetApplicationData(self, "app");
  return app ? app->menuBar.Retain() : nullptr;
}

void AppMenuBarSetter(RuntimeObject* self, uint32_t, RuntimeObject* menuBar) {
  if (ApplicationObject* app = GetApplicationData(self, "app"))
    app->menuBar = ObjectHandle(menuBar);
}

RuntimeObject* ApplicationMouseCursorGetter(RuntimeObject* self, uint32_t) {
  const ApplicationObject* app = GetApplicationData(self);
  return app ? app->mouseCursor.Retain() : nullptr;
}

RuntimeObject* ApplicationMDIWindowGetter(RuntimeObject* self, uint32_t) {
  const ApplicationObject* app = GetApplicationData(self);
  return app ? app->mdiWindow.Retain() : nullptr;
}

void ApplicationMDIWindowSetter(RuntimeObject* self, uint32_t, RuntimeObject* window) {
  if (ApplicationObject* app = GetApplicationData(self)) app->mdiWindow = ObjectHandle(window);
}

void ApplicationAddMenuHandler(RuntimeObject* self, stringStorage* name, void* handler) {
  ApplicationObject* app = GetApplicationData(self);
  // A null name is reported, while a null handler is ignored without a report.
  if (!app || !VELL_CHECK(name) || !handler) return;
  if (!app->menuHandlers) app->menuHandlers = std::make_unique<MenuHandlerMap>();
  // The handler must be code that takes an object and a 64-bit integer and returns bool, because
  // it is stored as a pointer of that type.
  app->menuHandlers->SetValue(string(name), CodeAs<bool(RuntimeObject*, int64_t)>(handler));
}

int64_t ApplicationNewDocument(RuntimeObject* self) { return kDocumentCreated.Fire(self); }

void AppSleepCurrentThread(RuntimeObject* self, int64_t milliseconds) {
  // The result is not used: a null object is reported, and the thread sleeps all the same.
  VELL_CHECK(self);
  ThreadSleepCurrent(milliseconds);
}

int64_t AppIntegerVersionStuffGetter(RuntimeObject*, uint32_t) { return -1; }

stringStorage* AppStringVersionStuffGetter(RuntimeObject*, uint32_t) { return nullptr; }

bool ApplicationUseGDIPlusGetter(RuntimeObject*, uint32_t) { return sUseGDIPlus; }

// Any byte but zero counts as true, so a 2 reads back as true.
void ApplicationUseGDIPlusSetter(RuntimeObject*, uint32_t, uint8_t use) { sUseGDIPlus = use != 0; }

bool ApplicationSupportsHiDPI() { return gSupportsHiDPI; }

void DesktopApplication_SetUserDarkModeSupport(RuntimeObject*, bool) {}

bool TryApplicationUnhandledException(RuntimeObject* exception) {
  // The end of a thread counts as handled, without the event being fired.
  if (ThreadEndExceptionClass.IsInstance(exception)) return true;
  // An EndException is not offered to the handler. Neither is an exception from code that the
  // handler itself runs on this thread, or a failing handler could be entered again and again.
  // False leaves both to the caller.
  if (EndExceptionClass.IsInstance(exception) || tIsInUnhandledExceptionEvent) return false;
  // Lowered on every way out. While it is up, QuitApplication sets the quit flag without raising
  // an EndException, which would count below as a handler that failed.
  const ScopedFlag inEvent(tIsInUnhandledExceptionEvent);
  bool handled = false;
  const ObjectHandle raised =
      CallCatchingException([&] { handled = kUnhandledException.Fire(gApp, exception); });
  if (!raised) return handled;
  // A handler that raises has not handled the exception, which is reported in its stead. What it
  // raised is offered to nobody, nor left to a caller that has just handed an exception over; only
  // the end of the handler's thread goes on.
  if (ThreadEndExceptionClass.IsInstance(raised)) RuntimeReraiseException(raised.Get());
  // Also reached after the reraise, with the thread's end then pending.
  return false;
}
