#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "ui/gtk/gtk.h"
#include "ui/input/key_codes.h"
#include "ui/input/modifiers.h"
#include "vell/keyboard.h"

namespace vell {
namespace {

constinit ClassDefinition sKeyboardClass("_Keyboard");

// The key codes of a modifier's two keys.
struct ModifierKeys {
  uint32_t modifier;
  uint32_t left;
  uint32_t right;
};

constexpr ModifierKeys kModifierKeys[] = {
    {kSuperModifier, GDK_KEY_Super_L, GDK_KEY_Super_R},
    {kShiftModifier, 56, 60},
    {kAltModifier, 58, 61},
    {kControlModifier, 59, 62},
};

uint32_t ModifiersOfMask(int32_t mask) {
  if (mask == kVellMenuShortcutKey) return kControlModifier;
  return mask == kVellAlternateMenuShortcutKey ? kShiftModifier : static_cast<uint32_t>(mask);
}

bool IsModifierDown(int32_t mask, bool asynchronous) {
  const uint32_t modifiers = ModifiersOfMask(mask);
  if (!asynchronous) return (GetModifiers() & modifiers) != 0;
  for (const ModifierKeys& keys : kModifierKeys) {
    if (keys.modifier == modifiers) return IsKeyDown(keys.left) || IsKeyDown(keys.right);
  }
  return false;
}

bool CanNameKey(int64_t keyCode) { return keyCode >= 0 && keyCode <= UINT32_MAX; }

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* getKeyboardObject() { return sKeyboardClass.NewInstance().Release(); }

bool modifierKeyGetter(RuntimeObject*, int32_t mask) { return IsModifierDown(mask, false); }

bool asyncModifierKeyGetter(RuntimeObject*, int32_t mask) { return IsModifierDown(mask, true); }

bool menuModifierKeyGetter(bool asynchronous) {
  return IsModifierDown(kVellMenuShortcutKey, asynchronous);
}

bool alternateMenuShortcutKeyGetter(bool asynchronous) {
  return IsModifierDown(kVellAlternateMenuShortcutKey, asynchronous);
}

bool keyboardAsyncKeyDown(RuntimeObject*, int64_t keyCode) {
  if (keyCode < 0) RaiseFrameworkException(OutOfBoundsExceptionClass);
  return CanNameKey(keyCode) && IsKeyDown(keyCode);
}

stringStorage* keyboardKeyName(RuntimeObject*, int64_t keyCode) {
  return CanNameKey(keyCode) ? KeyCodeName(keyCode).Release() : nullptr;
}
