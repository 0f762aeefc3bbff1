#include "ui/menus/shortcut.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "base/c_handle.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

constexpr uint32_t kFunctionKeyCount = GDK_KEY_F35 - GDK_KEY_F1 + 1;

struct NamedKey {
  uint32_t value;
  const char* name;
  const char* aliases[4];
};

constexpr NamedKey kNamedKeys[] = {
    {GDK_KEY_Insert, "Ins", {"Insert"}},
    {GDK_KEY_BackSpace, "Bksp", {"Backspace", "Bsp"}},
    {GDK_KEY_Delete, "Del", {"Delete"}},
    {GDK_KEY_KP_Enter, "Enter", {}},
    {GDK_KEY_Return, "Return", {}},
    {GDK_KEY_Escape, "Esc", {"Escape"}},
    {GDK_KEY_Left, "Left Arrow", {"Left", "LeftArrow"}},
    {GDK_KEY_Right, "Right Arrow", {"Right", "RightArrow"}},
    {GDK_KEY_Up, "Up Arrow", {"Up", "UpArrow"}},
    {GDK_KEY_Down, "Down Arrow", {"Down", "DownArrow"}},
    {GDK_KEY_Page_Up, "Page Up", {"PgUp", "Pg Up", "PageUp"}},
    {GDK_KEY_Page_Down, "Page Down", {"PgDn", "Pg Dn", "PageDown", "PageDn"}},
    {GDK_KEY_Tab, "Tab", {}},
};

const NamedKey* FindNamedKey(const string& name) {
  const auto isName = [&](const char* each) { return each && name == each; };
  for (const NamedKey& key : kNamedKeys) {
    if (isName(key.name) || std::any_of(key.aliases, std::end(key.aliases), isName)) return &key;
  }
  return nullptr;
}

// A character that UTF-8 takes several bytes for counts as one, as a one-byte character does.
bool IsOneCharacter(const string& utf8) {
  const std::string_view text = utf8.View();
  return !text.empty() && g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) &&
         g_utf8_next_char(text.data()) == text.data() + text.size();
}

uint32_t KeyValueOfCharacter(const string& utf8) {
  const gunichar character = g_utf8_get_char(utf8.CString());
  return character < 0x80 ? character : gdk_unicode_to_keyval(character);
}

// Neither the first nor the last byte is a separator, so that "Ctrl+-" can name the minus key.
string KeyPartOf(const string& text) {
  const std::string_view withoutLast = text.View().substr(0, text.Length() - 1);
  const size_t separator = withoutLast.find_last_of("-+");
  if (separator == std::string_view::npos || separator == 0) return text;
  return text.MidFrom(static_cast<int64_t>(separator) + 1);
}

uint32_t FunctionKeyValue(std::string_view name) {
  if (!name.starts_with('F')) return 0;
  name.remove_prefix(std::min(name.find_first_not_of(" \t+", 1), name.size()));
  uint32_t number = 0;
  std::from_chars(name.data(), name.data() + name.size(), number);
  return number >= 1 && number <= kFunctionKeyCount ? GDK_KEY_F1 + number - 1 : 0;
}

// The words count wherever they stand in the text.
uint32_t ModifiersNamedIn(const string& text) {
  const CHandle<gchar, g_free> lowered(g_ascii_strdown(text.CString(), -1));
  const auto hasAny =
      [all = std::string_view(lowered.get())](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
          return all.find(word) != std::string_view::npos;
        });
      };
  const bool isAlternate = hasAny({"alternatemenumodifier"});
  uint32_t modifiers = 0;
  if (hasAny({"ctrl", "control", "cmd", "command", "menumodifier"})) modifiers |= GDK_CONTROL_MASK;
  if (hasAny({"shift", "shft"}) || isAlternate) modifiers |= GDK_SHIFT_MASK;
  if (hasAny({"option"}) || (hasAny({"alt"}) && !isAlternate)) modifiers |= GDK_MOD1_MASK;
  return modifiers;
}

}  // namespace

// A byte is the character that its encoding makes of it: 0x8E in Mac Roman is an "é".
Shortcut ParseMenuShortcut(const string& commandKey) {
  const string text = commandKey.ToUTF8();
  if (IsOneCharacter(text)) return {text, KeyValueOfCharacter(text), GDK_CONTROL_MASK};
  if (commandKey.Length() == 1) return {commandKey, commandKey[0], GDK_CONTROL_MASK};
  if (text.IsEmpty()) return {};

  const string name = KeyPartOf(text);
  const uint32_t modifiers = ModifiersNamedIn(text);
  if (IsOneCharacter(name)) return {name, KeyValueOfCharacter(name), modifiers};
  if (const NamedKey* key = FindNamedKey(name)) {
    return {string(key->name, kEncodingASCII), key->value, modifiers};
  }
  return {name, FunctionKeyValue(name.View()), modifiers};
}

}  // namespace vell
