#include "ui/input/key_codes.h"

#include <gdk/gdk.h>

#include <algorithm>

#include "ui/gtk/x11.h"

namespace vell {
namespace {

constexpr uint32_t kLastVirtualKey = 127;

// A key without a name of its own goes by that of its key symbol.
struct VirtualKey {
  uint32_t code;
  uint32_t keysym;
  const char* name = nullptr;
};

constexpr VirtualKey kVirtualKeys[] = {
    {0, GDK_KEY_A},
    {1, GDK_KEY_S},
    {2, GDK_KEY_D},
    {3, GDK_KEY_F},
    {4, GDK_KEY_H},
    {5, GDK_KEY_G},
    {6, GDK_KEY_Z},
    {7, GDK_KEY_X},
    {8, GDK_KEY_C},
    {9, GDK_KEY_V},
    {11, GDK_KEY_B},
    {12, GDK_KEY_Q},
    {13, GDK_KEY_W},
    {14, GDK_KEY_E},
    {15, GDK_KEY_R},
    {16, GDK_KEY_Y},
    {17, GDK_KEY_T},
    {18, GDK_KEY_1},
    {19, GDK_KEY_2},
    {20, GDK_KEY_3},
    {21, GDK_KEY_4},
    {22, GDK_KEY_6},
    {23, GDK_KEY_5},
    {24, GDK_KEY_equal},
    {25, GDK_KEY_9},
    {26, GDK_KEY_7},
    {27, GDK_KEY_minus},
    {28, GDK_KEY_8},
    {29, GDK_KEY_0},
    {30, GDK_KEY_bracketright},
    {31, GDK_KEY_O},
    {32, GDK_KEY_U},
    {33, GDK_KEY_bracketleft},
    {34, GDK_KEY_I},
    {35, GDK_KEY_P},
    {36, GDK_KEY_Return, "Enter"},
    {37, GDK_KEY_L},
    {38, GDK_KEY_J},
    {39, GDK_KEY_apostrophe},
    {40, GDK_KEY_K},
    {41, GDK_KEY_semicolon},
    {42, GDK_KEY_backslash},
    {43, GDK_KEY_comma},
    {44, GDK_KEY_slash},
    {45, GDK_KEY_N},
    {46, GDK_KEY_M},
    {47, GDK_KEY_period},
    {48, GDK_KEY_Tab, "Tab"},
    {49, GDK_KEY_space, "Space"},
    {50, GDK_KEY_grave},
    {51, GDK_KEY_BackSpace, "Backspace"},
    {52, 0, "Enter"},
    {53, GDK_KEY_Escape, "Esc"},
    {55, GDK_KEY_Super_L, "Win"},
    {56, GDK_KEY_Shift_L, "Shift"},
    {57, GDK_KEY_Caps_Lock, "CapsLock"},
    {58, GDK_KEY_Alt_L, "Alt"},
    {59, GDK_KEY_Control_L, "Control"},
    {60, GDK_KEY_Shift_R, "Shift(R)"},
    {61, GDK_KEY_Alt_R, "Alt(R)"},
    {62, GDK_KEY_Control_R, "Control(R)"},
    {63, 0, "Fn"},
    {65, GDK_KEY_KP_Decimal, "KP."},
    {67, GDK_KEY_KP_Multiply, "KP*"},
    {69, GDK_KEY_KP_Add, "KP+"},
    {71, GDK_KEY_Num_Lock, "NumLock"},
    {75, GDK_KEY_KP_Divide, "KP/"},
    {76, GDK_KEY_KP_Enter, "Enter"},
    {78, GDK_KEY_KP_Subtract, "KP-"},
    {81, GDK_KEY_KP_Equal},
    {82, GDK_KEY_KP_0, "KP0"},
    {83, GDK_KEY_KP_1, "KP1"},
    {84, GDK_KEY_KP_2, "KP2"},
    {85, GDK_KEY_KP_3, "KP3"},
    {86, GDK_KEY_KP_4, "KP4"},
    {87, GDK_KEY_KP_5, "KP5"},
    {88, GDK_KEY_KP_6, "KP6"},
    {89, GDK_KEY_KP_7, "KP7"},
    {91, GDK_KEY_KP_8, "KP8"},
    {92, GDK_KEY_KP_9, "KP9"},
    {96, GDK_KEY_F5, "F5"},
    {97, GDK_KEY_F6, "F6"},
    {98, GDK_KEY_F7, "F7"},
    {99, GDK_KEY_F3, "F3"},
    {100, GDK_KEY_F8, "F8"},
    {101, GDK_KEY_F9, "F9"},
    {103, GDK_KEY_F11, "F11"},
    {105, GDK_KEY_Sys_Req, "PrintScreen"},
    {107, GDK_KEY_Scroll_Lock, "ScrollLock"},
    {109, GDK_KEY_F10, "F10"},
    {111, GDK_KEY_F12, "F12"},
    {113, GDK_KEY_Pause, "Pause/Break"},
    {114, GDK_KEY_Insert, "Insert"},
    {115, GDK_KEY_Home, "Home"},
    {116, GDK_KEY_Page_Up, "PageUp"},
    {117, GDK_KEY_Delete, "Delete"},
    {118, GDK_KEY_F4, "F4"},
    {119, GDK_KEY_End, "End"},
    {120, GDK_KEY_F2, "F2"},
    {121, GDK_KEY_Page_Down, "PageDown"},
    {122, GDK_KEY_F1, "F1"},
    {123, GDK_KEY_Left, "Left"},
    {124, GDK_KEY_Right, "Right"},
    {125, GDK_KEY_Down, "Down"},
    {126, GDK_KEY_Up, "Up"},
};

VirtualKey FindKey(uint32_t keyCode) {
  if (keyCode > kLastVirtualKey) return {keyCode, keyCode};
  const auto* key = std::ranges::find(kVirtualKeys, keyCode, &VirtualKey::code);
  return key == std::end(kVirtualKeys) ? VirtualKey{keyCode, 0} : *key;
}

}  // namespace

uint32_t KeyNameKeysym(uint32_t keyCode) { return FindKey(keyCode).keysym; }

uint32_t AsyncKeyDownKeysym(uint32_t keyCode) {
  const uint32_t keysym = KeyNameKeysym(keyCode);
  return keysym != 0 ? keysym : kNoKeysym;
}

string KeyCodeName(uint32_t keyCode) {
  const VirtualKey key = FindKey(keyCode);
  if (key.name) return string(key.name, kEncodingASCII);
  return string(gdk_keyval_name(key.keysym), kEncodingUTF8);
}

bool IsKeyDown(uint32_t keyCode) {
  const uint32_t keysym = AsyncKeyDownKeysym(keyCode);
  return keysym != kNoKeysym && IsKeysymDown(keysym);
}

}  // namespace vell
