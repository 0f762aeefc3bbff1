// The members of the application object, and the global functions, that reach the desktop.

#include "base/check.h"
#include "core/loop/application.h"
#include "services/files/application_path.h"
#include "services/files/folder_item.h"
#include "ui/gtk/current_event.h"
#include "ui/gtk/gtk.h"
#include "ui/input/key_codes.h"
#include "ui/window/screen.h"
#include "ui/window/window.h"
#include "vell/application.h"
#include "vell/global.h"

namespace vell {
namespace {

constexpr uint32_t kEscapeKeyCode = 53;

constinit ClassDefinition sSystemClass("_SystemClass");

}  // namespace
}  // namespace vell

using namespace vell;

void appMouseCursorSetter(RuntimeObject* self, uint32_t, RuntimeObject* cursor) {
  ApplicationObject* app = GetApplicationData(self);
  if (!app) return;
  app->mouseCursor = ObjectHandle(cursor);
  UpdateWindowCursor(nullptr);
}

void ApplicationOpenDocument(RuntimeObject* self, RuntimeObject* folderItem) {
  // The handler may drop the last other reference, and the item is still read after it.
  const ObjectHandle keepAlive(folderItem);
  FireApplicationDocumentOpened(self, folderItem);
  FolderItemImp* document = FolderItemImpOf(folderItem);
  const string url = document ? document->URLPath() : string();
  // An item without a URL path is opened but not listed among the recent files.
  GtkRecentManager* recentFiles = url.IsEmpty() ? nullptr : gtk_recent_manager_get_default();
  if (recentFiles) gtk_recent_manager_add_item(recentFiles, url.CString());
}

RuntimeObject* AppFolderItemGetter(RuntimeObject*, uint32_t) {
  ObjectHandle item = NewFolderItem(ApplicationItem());
  VELL_CHECK_AS(item, "ret");
  // The handle gives up its reference, which the caller now owns.
  return item.Release();
}

// Turns GTK's loop alone, without the polling, tasks and thread switch that MainLoopIteration
// adds.
bool ApplicationDoSingleEvent(RuntimeObject*, bool blocking) {
  return gtk_main_iteration_do(blocking);
}

int64_t AppGetCurrentEventTime(RuntimeObject* self) {
  return VELL_CHECK(self) ? GetCurrentEventTicks() : 0;
}

void ApplicationSetSupportsHiDPI(bool supports) {
  gSupportsHiDPI = supports;
  GetDPIInfo().Compute(supports);
}

RuntimeObject* getSystemObject() {
  // Allocated and not deleted, so that no destructor runs at exit. The instance is made at the
  // first call and shared by later ones; Retain gives each caller a reference beside the one kept
  // here.
  static auto& sSystem = *new ObjectHandle;
  if (!sSystem) sSystem = sSystemClass.NewInstance();
  return sSystem.Retain();
}

void RuntimeBeep() { gdk_beep(); }

// Asks for the key's state at the moment of the call; no earlier press is remembered here.
bool getUserCancelled(RuntimeObject*, uint32_t) { return IsKeyDown(kEscapeKeyCode); }

// This and the two functions below ignore their arguments, so a caller must be ready for null.
RuntimeObject* newAppleEventObject(void*, void*, void*) { return nullptr; }

RuntimeObject* getAppleEventTarget(void*, void*) { return nullptr; }

RuntimeObject* newAppleEventTarget(void*, void*, void*, void*) { return nullptr; }
