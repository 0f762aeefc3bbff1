// "Clipboard": a short-lived handle on the desktop's clipboard. The first write through an object
// takes back all that the application had put there; its further writes add to the first.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// These do nothing on this platform.
VELL_API void ClipboardInitializer(RuntimeObject* self);
VELL_API void ClipboardFinalizer(RuntimeObject* self);
VELL_API void clipboardClose(RuntimeObject* self);

// Other programs see the text once the main loop has turned.
VELL_API void clipboardSetText(RuntimeObject* self, stringStorage* text);
VELL_API void clipboardTextSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
// In UTF-8. Events are delivered while it waits for another program's answer.
VELL_API stringStorage* clipboardTextGetter(RuntimeObject* self, uint32_t parameter);
// Never waits: it learns of other programs' text when a window is activated.
VELL_API bool clipboardTextAvailable(RuntimeObject* self, uint32_t parameter);

// Pictures go to the X selection "PICTURECLIPBOARD". One that is read has its alpha as a mask.
VELL_API void clipboardPictureSetter(RuntimeObject* self, uint32_t parameter,
                                     RuntimeObject* picture);
VELL_API RuntimeObject* clipboardPictureGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool clipboardPictureAvailable(RuntimeObject* self, uint32_t parameter);

// Raw data keeps its encoding. Only this process can read it, and only until another one adds data
// of the same type.
VELL_API void clipboardAddMacData(RuntimeObject* self, stringStorage* data, stringStorage* type);
VELL_API stringStorage* clipboardMacData(RuntimeObject* self, stringStorage* type);
VELL_API bool clipboardMacDataAvailable(RuntimeObject* self, stringStorage* type);

VELL_END_DECLS
