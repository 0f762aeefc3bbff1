// What the application has on the desktop's clipboard, and what it knows of other programs'.
#pragma once

#include <optional>

#include "core/object/handle.h"
#include "core/string/string.h"

namespace vell {

// Takes back the text, the picture and the raw data that this process has put there.
void ClearClipboard();

// The text reaches GTK in the next pass of the main loop, and can be read back before that.
void SetClipboardText(StringRef text);
// Turns the loop while another program answers. Nil when it has no text, or takes too long.
string GetClipboardText();

// Does not wait: it is as current as the last write or the last RequestClipboardTargets.
bool IsClipboardTextAvailable();
void RequestClipboardTargets();
// Once the main loop has nothing else to do, after the frames that are due. Asking costs several
// round trips to the X server, before the answer even comes.
void RequestClipboardTargetsWhenIdle();

// A Picture without an image is ignored.
void SetClipboardPicture(RuntimeObject* picture);
// Like the text: nil, or false, when another program takes too long to answer.
ObjectHandle GetClipboardPicture();
bool IsClipboardPictureAvailable();

void AddClipboardRawData(const string& type, const string& data);

// Nothing unless this process holds data of the type.
std::optional<string> GetClipboardRawData(const string& type);

}  // namespace vell
