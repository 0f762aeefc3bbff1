#include "ui/window/window_keys.h"

#include <string>
#include <utility>

#include "ui/input/compose.h"
#include "ui/input/modifiers.h"
#include "ui/menus/menu_choice.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

constexpr uint32_t kLastOneByteCharacter = 0xFF;

// A key's name in shortcuts. The twin is the other key value that GDK gives the same key: its
// keypad copy, or the Tab that Shift turns into ISO_Left_Tab.
struct NamedKey {
  uint32_t keyval;
  uint32_t twin;
  const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {GDK_KEY_Insert, GDK_KEY_KP_Insert, "Ins"},
    {GDK_KEY_Delete, GDK_KEY_KP_Delete, "Del"},
    {GDK_KEY_BackSpace, GDK_KEY_BackSpace, "Bksp"},
    {GDK_KEY_Return, GDK_KEY_Return, "Return"},
    {GDK_KEY_KP_Enter, GDK_KEY_KP_Enter, "Enter"},
    {GDK_KEY_Left, GDK_KEY_KP_Left, "Left Arrow"},
    {GDK_KEY_Up, GDK_KEY_KP_Up, "Up Arrow"},
    {GDK_KEY_Right, GDK_KEY_KP_Right, "Right Arrow"},
    {GDK_KEY_Down, GDK_KEY_KP_Down, "Down Arrow"},
    {GDK_KEY_Page_Up, GDK_KEY_KP_Page_Up, "Page Up"},
    {GDK_KEY_Page_Down, GDK_KEY_KP_Page_Down, "Page Down"},
    {GDK_KEY_Tab, GDK_KEY_ISO_Left_Tab, "Tab"},
    {GDK_KEY_Escape, GDK_KEY_Escape, "Esc"},
};

// A key that has been composed into a character.
struct Keystroke {
  uint32_t character;
  uint32_t keyval;
  uint32_t modifiers;
  uint32_t unshiftedKeyval = 0;   // what the key gives without Shift, if Shift made it another one
  uint32_t firstGroupKeyval = 0;  // what it gives in the keyboard's first layout, if another is on
};

bool IsModifierKey(uint32_t keyval) {
  return (keyval >= GDK_KEY_Shift_L && keyval <= GDK_KEY_Hyper_R) ||
         keyval == GDK_KEY_Mode_switch || keyval == GDK_KEY_ISO_Level3_Shift;
}

// The event of a modifier key carries the state from before it; the key tracking knows better.
// A released Alt key is up, whatever that state says.
uint32_t RecordModifiers(const GdkEventKey& event) {
  if (!IsModifierKey(event.keyval)) SetModifiers(ModifiersFromGdkState(event.state));
  const bool isAlt = event.keyval == GDK_KEY_Alt_L || event.keyval == GDK_KEY_Alt_R;
  if (isAlt && event.type == GDK_KEY_PRESS) SetModifiers(GetModifiers() | kAltModifier);
  return GetModifiers();
}

TabDirection DirectionOf(uint32_t modifiers) {
  return modifiers & kShiftModifier ? TabDirection::kBackward : TabDirection::kForward;
}

bool SendKeyDown(SubPane& pane, const Keystroke& key) {
  if (key.character > kLastOneByteCharacter) {
    return pane.UnicodeKeyDown(key.character, key.keyval, key.modifiers);
  }
  return pane.KeyDown(key.character, key.keyval, key.modifiers);
}

// The entry or text view of a pane, if the user can type into it.
GtkWidget* FindEditableText(GtkWidget* widget) {
  if (GTK_IS_ENTRY(widget))
    return gtk_editable_get_editable(GTK_EDITABLE(widget)) ? widget : nullptr;
  if (!GTK_IS_SCROLLED_WINDOW(widget)) return nullptr;
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget));
  return GTK_IS_TEXT_VIEW(view) && gtk_text_view_get_editable(GTK_TEXT_VIEW(view)) ? view : nullptr;
}

// Whether the focus pane's widget types the key, so that the window must leave it to GTK.
bool IsTypedByWidget(SubPane& pane, Window& window, const Keystroke& key) {
  GtkWidget* widget = pane.GetWidget();
  if (GTK_IS_COMBO_BOX(widget)) {
    return key.character != kTabCharacter && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget));
  }
  GtkWidget* text = FindEditableText(widget);
  if (!text) return false;
  switch (key.character) {
    case kTabCharacter: return pane.AcceptsTabKey(DirectionOf(key.modifiers));
    case kEscapeCharacter: return !window.FindCancelButton();
    case kEnterCharacter: return !window.FindDefaultButton();
    case kReturnCharacter: return GTK_IS_TEXT_VIEW(text) || !window.FindDefaultButton();
    default: return true;
  }
}

// GTK hands a key typed in a popover to the popover, then to the window that holds it and on the
// way up from the focused widget to the popover again. Only the first is dispatched.
bool IsDeliveredAgain(const GdkEventKey& event) {
  struct Delivery {
    const GdkEventKey* event;
    uint32_t time;
    uint32_t keyval;
    uint16_t keycode;
    bool operator==(const Delivery&) const = default;
  };
  static Delivery sLast{};
  const Delivery delivery{&event, event.time, event.keyval, event.hardware_keycode};
  return std::exchange(sLast, delivery) == delivery;
}

bool ShowContextualMenuForFocus(Window& window) {
  const Rect bounds = GetFocusPane() ? GetFocusPane()->GetBounds() : Rect{};
  return window.ContextualMenuAt(bounds.left, bounds.top);
}

// What the key gives without Shift, such as the "1" of a "!"; 0 without Shift, or when Shift only
// made a capital of a letter.
uint32_t UnshiftedKeyval(const GdkEventKey& event) {
  if (!(event.state & GDK_SHIFT_MASK)) return 0;
  GdkDisplay* display = event.window ? gdk_window_get_display(event.window) : nullptr;
  GdkKeymap* keymap = gdk_keymap_get_for_display(display ? display : gdk_display_get_default());
  guint keyval = 0;
  const auto state = GdkModifierType(event.state & ~GDK_SHIFT_MASK);
  if (!gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, state, event.group,
                                           &keyval, nullptr, nullptr, nullptr) ||
      gdk_keyval_to_lower(keyval) == gdk_keyval_to_lower(event.keyval)) {
    return 0;
  }
  return keyval;
}

// What the key gives in the keyboard's first layout, such as the "n" of a Cyrillic "т" key; 0 while
// that layout is on, or when it gives the same there.
uint32_t FirstGroupKeyval(const GdkEventKey& event) {
  if (event.group == 0) return 0;
  GdkDisplay* display = event.window ? gdk_window_get_display(event.window) : nullptr;
  GdkKeymap* keymap = gdk_keymap_get_for_display(display ? display : gdk_display_get_default());
  guint keyval = 0;
  if (!gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode,
                                           GdkModifierType(event.state), 0, &keyval, nullptr,
                                           nullptr, nullptr) ||
      keyval == event.keyval) {
    return 0;
  }
  return keyval;
}

string NameOfOtherKeyval(uint32_t keyval, const string& name) {
  const uint32_t character = gdk_keyval_to_unicode(keyval);
  if (!character) return string();
  const string other = ShortcutKeyName(keyval, character);
  return other == name ? string() : other;
}

ShortcutOutcome OfferToMenus(const Keystroke& key) {
  Window* window = GetFrontmostMenuBarWindow();
  if (!window) return ShortcutOutcome::kNotOurs;
  const string name = ShortcutKeyName(key.keyval, key.character);
  return HandleMenuShortcutKey(name, NameOfOtherKeyval(key.unshiftedKeyval, name),
                               NameOfOtherKeyval(key.firstGroupKeyval, name), key.modifiers,
                               *window);
}

bool DispatchKeyDown(Window& window, const Keystroke& key) {
  const ShortcutOutcome shortcut = OfferToMenus(key);
  if (shortcut == ShortcutOutcome::kDelivered || window.IsClosing()) return true;

  if (SubPane* focus = GetFocusPane(); focus && focus != &window) {
    const EventScope scope(*focus);
    if (SendKeyDown(*focus, key) || scope.Closed() || window.IsClosing()) return true;
    // Where a handler has sent the focus, GTK would type the key, or Tab move the focus on again,
    // without a word to the pane that has it now.
    if (GetFocusPane() && GetFocusPane() != focus) return true;
    if (IsTypedByWidget(*focus, window, key)) return false;
  }
  if (SendKeyDown(window, key) || window.IsClosing()) return true;
  return shortcut == ShortcutOutcome::kUnnoticed ||
         HandleWindowNavigationKey(window, key.character, key.modifiers);
}

bool MoveFocus(Window& window, TabDirection direction) {
  SubPane* focus = GetFocusPane();
  if (focus && GetPaneWindow(focus) != &window) return false;
  const bool isBackward = focus && direction == TabDirection::kBackward;
  SubPane* target = isBackward ? window.PreviousFocusPane(focus) : window.NextFocusPane(focus);
  if (!target || target == focus) return false;

  target->SetFocus();
  return true;
}

bool PushIfAny(SubPane* button) {
  if (!button) return false;
  const EventScope scope(*button);
  button->Push();
  return true;
}

}  // namespace

gboolean OnWindowKeyPressEvent(GtkWidget*, GdkEventKey* event, Window* window) {
  if (IsDeliveredAgain(*event)) return FALSE;
  const uint32_t modifiers = RecordModifiers(*event);
  const EventScope scope(*window);
  if (scope.Closed()) return TRUE;
  if (SubPane* focus = GetFocusPane()) {
    const EventScope focusScope(*focus);
    if (focus->UnfilteredKeyDown(event->keyval, modifiers) || focusScope.Closed()) return TRUE;
  }
  if (scope.Closed()) return TRUE;
  if (IsModifierKey(event->keyval)) return FALSE;
  if (event->keyval == GDK_KEY_F10 && modifiers == kShiftModifier) {
    if (ShowContextualMenuForFocus(*window) || scope.Closed()) return TRUE;
  }

  const std::optional<uint32_t> character = ComposeKey(*event);
  if (!character) return FALSE;
  return DispatchKeyDown(*window, {*character, event->keyval, modifiers, UnshiftedKeyval(*event),
                                   FirstGroupKeyval(*event)});
}

gboolean OnWindowKeyReleaseEvent(GtkWidget*, GdkEventKey* event, Window* window) {
  const uint32_t modifiers = RecordModifiers(*event);
  if (IsModifierKey(event->keyval)) return FALSE;
  const std::optional<uint32_t> character = ComposeKey(*event);
  if (!character) return FALSE;

  SubPane& target = GetFocusPane() ? *GetFocusPane() : *window;
  const EventScope scope(target);
  return scope.Closed() || target.KeyUp(*character, event->keyval, modifiers) || scope.Closed();
}

string ShortcutKeyName(uint32_t keyval, uint32_t character) {
  for (const NamedKey& key : kNamedKeys) {
    if (keyval == key.keyval || keyval == key.twin) return string(key.name, kEncodingASCII);
  }
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F35) {
    return string("F" + std::to_string(keyval - GDK_KEY_F1 + 1), kEncodingASCII);
  }
  return StringFromCodePoint(character);
}

bool HandleWindowNavigationKey(Window& window, uint32_t character, uint32_t modifiers) {
  switch (character) {
    case kTabCharacter:
      if (modifiers & (kSuperModifier | kAltModifier | kControlModifier)) return false;
      return MoveFocus(window, DirectionOf(modifiers));
    case kEscapeCharacter: return PushIfAny(window.FindCancelButton());
    case kReturnCharacter:
    case kEnterCharacter: return PushIfAny(window.FindDefaultButton());
    default: return false;
  }
}

}  // namespace vell
