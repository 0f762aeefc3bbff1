/*
 * Sorts a key press into a kind and the text it stands for. Editing keys are found by key value in
 * a table and give a fixed character; other keys are judged by whether GDK has a printable
 * character for their value, and the modifiers then decide whether they count as typing.
 */
#include "ui/gtk/gtk.h"
#include "ui/input/compose.h"
#include "ui/input/key_text.h"
#include "ui/input/modifiers.h"
#include "ui/textedit/edit_control.h"

namespace vell {
namespace {

constexpr uint32_t kShortcutModifiers = kControlModifier | kAltModifier | kSuperModifier;
constexpr uint8_t kBackspaceCharacter = 8;
constexpr uint8_t kDeleteCharacter = 127;

struct EditingKey {
  uint32_t keyval;
  EditKey::Kind kind;
  uint8_t character;
};

constexpr EditingKey kEditingKeys[] = {
    {GDK_KEY_BackSpace, EditKey::Kind::kBackspace, kBackspaceCharacter},
    {GDK_KEY_Delete, EditKey::Kind::kDelete, kDeleteCharacter},
    {GDK_KEY_KP_Delete, EditKey::Kind::kDelete, kDeleteCharacter},
    {GDK_KEY_Tab, EditKey::Kind::kTab, kTabCharacter},
    {GDK_KEY_ISO_Left_Tab, EditKey::Kind::kTab, kTabCharacter},
    {GDK_KEY_KP_Tab, EditKey::Kind::kTab, kTabCharacter},
    {GDK_KEY_Return, EditKey::Kind::kReturn, kReturnCharacter},
    {GDK_KEY_ISO_Enter, EditKey::Kind::kReturn, kReturnCharacter},
    {GDK_KEY_KP_Enter, EditKey::Kind::kEnter, kEnterCharacter},
    {GDK_KEY_Escape, EditKey::Kind::kEscape, kEscapeCharacter},
};

// Zero counts as a control code, which matters because GDK answers 0 for a key value that has no
// character, as with F5.
bool IsControlCode(uint32_t code) { return code < 32 || (code >= 127 && code < 160); }

}  // namespace

// The key's own value decides whether it types, not the code that stands for it: F5's low byte,
// for one, would read as a letter.
EditKey ClassifyEditKey(uint32_t character, uint32_t keyCode, uint32_t modifiers) {
  EditKey key{.keyCode = keyCode, .modifiers = modifiers};
  for (const EditingKey& editing : kEditingKeys) {
    if (keyCode != editing.keyval) continue;
    key.text = KeyText(editing.character);
    // Tab with Shift, Control, Alt or Super becomes kOther, yet keeps the tab as its text.
    const bool isShiftedTab = editing.kind == EditKey::Kind::kTab &&
                              (modifiers & (kShortcutModifiers | kShiftModifier)) != 0;
    key.kind = isShiftedTab ? EditKey::Kind::kOther : editing.kind;
    return key;
  }
  if (!IsControlCode(gdk_keyval_to_unicode(keyCode))) {
    key.text = StringFromCodePoint(character);
    // With Control, Alt or Super held the text is still filled in, but the kind stays at its
    // default.
    if ((modifiers & kShortcutModifiers) == 0) key.kind = EditKey::Kind::kCharacter;
  } else if (character < 32) {
    key.text = KeyText(static_cast<uint8_t>(character));
  }
  return key;
}

}  // namespace vell
