#include "ui/input/modifiers.h"

#include "base/int_map.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

uint32_t gModifiers = 0;

// The hardware key code of each key value that is down.
IntMap<uint16_t>& KeysDown() {
  static auto& keys = *new IntMap<uint16_t>;
  return keys;
}

struct ModifierKey {
  uint32_t keyval;
  uint32_t modifier;
};

// An Alt key pressed while Shift is held reads as Meta.
constexpr ModifierKey kModifierKeys[] = {
    {GDK_KEY_Shift_L, kShiftModifier},     {GDK_KEY_Shift_R, kShiftModifier},
    {GDK_KEY_Alt_L, kAltModifier},         {GDK_KEY_Alt_R, kAltModifier},
    {GDK_KEY_Meta_L, kAltModifier},        {GDK_KEY_Meta_R, kAltModifier},
    {GDK_KEY_Control_L, kControlModifier}, {GDK_KEY_Control_R, kControlModifier},
};

// A key may be released under another value than it was pressed: with Shift, Alt reads as Meta.
void ForgetKey(const GdkEventKey& release) {
  KeysDown().Remove(release.keyval);
  for (const ModifierKey& key : kModifierKeys) {
    uint16_t keycode = 0;
    if (KeysDown().Lookup(key.keyval, keycode) && keycode == release.hardware_keycode) {
      KeysDown().Remove(key.keyval);
    }
  }
}

gint TrackKeysSnooper(GtkWidget*, GdkEventKey* event, gpointer) {
  if (event->type == GDK_KEY_PRESS) {
    KeysDown().SetValue(event->keyval, event->hardware_keycode);
  } else {
    ForgetKey(*event);
  }
  gModifiers = 0;
  for (const ModifierKey& key : kModifierKeys) {
    if (KeysDown().Contains(key.keyval)) gModifiers |= key.modifier;
  }
  return FALSE;
}

}  // namespace

uint32_t GetModifiers() { return gModifiers; }

void SetModifiers(uint32_t modifiers) { gModifiers = modifiers; }

uint32_t ModifiersFromGdkState(uint32_t state) {
  return (state & GDK_SHIFT_MASK ? kShiftModifier : 0) |
         (state & GDK_CONTROL_MASK ? kControlModifier : 0) |
         (state & GDK_MOD1_MASK ? kAltModifier : 0);
}

void StartTrackingKeys() { gtk_key_snooper_install(TrackKeysSnooper, nullptr); }

void ClearKeysDown() { KeysDown().RemoveAll(); }

}  // namespace vell
