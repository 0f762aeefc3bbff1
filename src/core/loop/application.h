#pragma once

#include <memory>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string_map.h"
#include "vell/control.h"

namespace vell {

// Handlers by the name of their menu item.
using MenuHandlerMap = StringMap<VellMenuHandler>;

// The record of the application object, classic or newer.
struct ApplicationObject : RuntimeObject {
  ObjectHandle mouseCursor;  // Takes precedence over the cursors of windows and controls.
  ObjectHandle mdiWindow;
  ObjectHandle menuBar;
  std::unique_ptr<MenuHandlerMap> menuHandlers;  // Null until the first.
  bool isConfirmingQuit = false;
  bool autoQuit = false;  // Quit when the last window has closed.
};

extern ClassDecl<ApplicationObject> ApplicationClass;
extern ClassDecl<ApplicationObject> DesktopApplicationClass;

// Null, after a report of `condition`, for Nil and for an object of any other class.
ApplicationObject* GetApplicationData(RuntimeObject* self, const char* condition = "self");

// The first application object that was initialised. Null before that and once it is gone.
inline ApplicationObject* gApp = nullptr;

// Whether the application has said that it draws at the display's own scale.
inline bool gSupportsHiDPI = false;

// The application's events. Each does nothing, or gives false, without an application object or a
// handler.
void FireApplicationOpening();
void FireApplicationClosing();
void FireApplicationMenuBarSelected();
void FireApplicationAppearanceChanged();
void FireApplicationDocumentOpened(RuntimeObject* app, RuntimeObject* folderItem);
bool ApplicationHandlesDocumentOpened();
// True when the handler refuses to quit.
bool FireApplicationCancelClosing();

// True while the application's UnhandledException event runs on the calling thread.
bool IsInUnhandledExceptionEvent();

}  // namespace vell
