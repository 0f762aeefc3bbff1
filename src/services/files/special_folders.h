// The language's global functions for well-known folders. Each gives a new FolderItem, or Nil.
#pragma once

#include "core/object/handle.h"

namespace vell {

// These look in the folder that HOME names, and are Nil without that variable. The first two fall
// back on the home folder itself.
ObjectHandle DesktopFolder();
ObjectHandle DocumentsFolder();
ObjectHandle TrashFolder();
ObjectHandle PreferencesFolder();
ObjectHandle ApplicationSupportFolder();

ObjectHandle SystemFolder();
ObjectHandle TemporaryFolder();

// This platform has none of these.
inline ObjectHandle AppleMenuFolder() { return nullptr; }
inline ObjectHandle ControlPanelsFolder() { return nullptr; }
inline ObjectHandle ExtensionsFolder() { return nullptr; }
inline ObjectHandle FontsFolder() { return nullptr; }
inline ObjectHandle ShutdownItemsFolder() { return nullptr; }
inline ObjectHandle StartupItemsFolder() { return nullptr; }

}  // namespace vell
