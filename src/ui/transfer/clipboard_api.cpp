/*
 * Exposes the clipboard functions to the runtime as the Clipboard class. The setters go through
 * ClearOnFirstWrite before they write, while the getters read the shared clipboard without
 * touching the object.
 */
#include <utility>

#include "core/object/class_decl.h"
#include "ui/transfer/clipboard.h"
#include "vell/clipboard.h"

namespace vell {
namespace {

struct ClipboardObject : RuntimeObject {
  bool hasWritten = false;
};

ClassDecl<ClipboardObject> ClipboardClass("Clipboard");

// Setting text and then a picture through one object clears once, before the text, so both stay. A
// second object clears again on its own first write.
void ClearOnFirstWrite(RuntimeObject* self) {
  ClipboardObject* clipboard = ClipboardClass.GetData(self);
  if (clipboard && !std::exchange(clipboard->hasWritten, true)) ClearClipboard();
}

}  // namespace
}  // namespace vell

using namespace vell;

void ClipboardInitializer(RuntimeObject*) {}
void ClipboardFinalizer(RuntimeObject*) {}
// Closing takes nothing back: what was written belongs to the process, not to the object.
void clipboardClose(RuntimeObject*) {}

void clipboardSetText(RuntimeObject* self, stringStorage* text) {
  ClearOnFirstWrite(self);
  SetClipboardText(text);
}

void clipboardTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  clipboardSetText(self, text);
}

stringStorage* clipboardTextGetter(RuntimeObject*, uint32_t) {
  return GetClipboardText().Release();
}
bool clipboardTextAvailable(RuntimeObject*, uint32_t) { return IsClipboardTextAvailable(); }

void clipboardPictureSetter(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  ClearOnFirstWrite(self);
  SetClipboardPicture(picture);
}

RuntimeObject* clipboardPictureGetter(RuntimeObject*, uint32_t) {
  return GetClipboardPicture().Release();
}

bool clipboardPictureAvailable(RuntimeObject*, uint32_t) { return IsClipboardPictureAvailable(); }

// The data comes before the type here, the reverse of AddClipboardRawData.
void clipboardAddMacData(RuntimeObject* self, stringStorage* data, stringStorage* type) {
  ClearOnFirstWrite(self);
  AddClipboardRawData(string(type), string(data));
}

stringStorage* clipboardMacData(RuntimeObject*, stringStorage* type) {
  // Missing data reads as an empty string; clipboardMacDataAvailable tells it from data that is
  // empty.
  return GetClipboardRawData(string(type)).value_or(string()).Release();
}

bool clipboardMacDataAvailable(RuntimeObject*, stringStorage* type) {
  return GetClipboardRawData(string(type)).has_value();
}
