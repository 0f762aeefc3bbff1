#include "ui/input/compose.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ui/gtk/gtk.h"

namespace vell {
namespace {

// The key values of a sequence, padded with zeros.
using Keys = std::array<uint16_t, 4>;

struct Sequence {
  Keys keys;
  uint16_t codePoint;
};

constexpr Sequence kSequences[] = {
#include "ui/input/compose_table.inc"
};

constexpr uint32_t kLastLatin1Keyval = 0xFF;
constexpr uint32_t kFirstFunctionKeyval = 0xFF00;
constexpr uint32_t kLastFunctionKeyval = 0xFFFF;

// The keys of the sequence under way.
Keys gTyped = {};
size_t gTypedCount = 0;

bool StartsSequence(uint32_t keyval) {
  return keyval == GDK_KEY_Multi_key ||
         (keyval >= GDK_KEY_dead_grave && keyval <= GDK_KEY_dead_belowdot);
}

std::optional<uint32_t> PlainCharacter(uint32_t keyval) {
  if (keyval == GDK_KEY_Caps_Lock || keyval == GDK_KEY_Num_Lock || keyval == GDK_KEY_Scroll_Lock) {
    return std::nullopt;
  }
  const bool isFunctionKey = keyval >= kFirstFunctionKeyval && keyval <= kLastFunctionKeyval;
  if (keyval <= kLastLatin1Keyval || keyval == GDK_KEY_ISO_Left_Tab || isFunctionKey) {
    return KeyvalToCharacter(keyval);
  }
  const uint32_t codePoint = gdk_keyval_to_unicode(keyval);
  return codePoint != 0 ? std::optional(codePoint) : std::nullopt;
}

// The first sequence that begins with what was typed and then `keyval`, or null.
const Sequence* FindContinuation(uint32_t keyval) {
  if (keyval == 0 || keyval > std::numeric_limits<uint16_t>::max()) return nullptr;
  Keys keys = gTyped;
  keys[gTypedCount] = keyval;
  const Sequence* found = std::ranges::lower_bound(kSequences, keys, {}, &Sequence::keys);
  const bool matches =
      found != std::end(kSequences) &&
      std::equal(keys.begin(), keys.begin() + gTypedCount + 1, found->keys.begin());
  return matches ? found : nullptr;
}

void EndSequence() {
  gTyped = {};
  gTypedCount = 0;
}

}  // namespace

std::optional<uint32_t> ComposeKey(const GdkEventKey& event) {
  const bool isPress = event.type == GDK_KEY_PRESS;
  if (gTypedCount == 0) {
    if (!StartsSequence(event.keyval)) return PlainCharacter(event.keyval);
    if (isPress) gTyped[gTypedCount++] = event.keyval;
    return std::nullopt;
  }

  const Sequence* sequence = FindContinuation(event.keyval);
  const size_t length = gTypedCount + 1;
  if (sequence && (length == gTyped.size() || sequence->keys[length] == 0)) {
    if (isPress) EndSequence();
    return sequence->codePoint;
  }
  if (!isPress) return std::nullopt;
  if (sequence) {
    gTyped[gTypedCount++] = event.keyval;
  } else {
    gdk_beep();
    EndSequence();
  }
  return std::nullopt;
}

uint8_t KeyvalToCharacter(uint32_t keyval) {
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return '0' + (keyval - GDK_KEY_KP_0);
  switch (keyval) {
    case GDK_KEY_ISO_Left_Tab: return kTabCharacter;
    case GDK_KEY_KP_Enter: return kEnterCharacter;
    case GDK_KEY_Home:
    case GDK_KEY_Begin:
    case GDK_KEY_KP_Home:
    case GDK_KEY_KP_Begin: return 1;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return 4;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return 11;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return 12;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return 28;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return 29;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return 30;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return 31;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return 127;
    case GDK_KEY_KP_Space: return ' ';
    case GDK_KEY_KP_Multiply: return '*';
    case GDK_KEY_KP_Add: return '+';
    case GDK_KEY_KP_Separator: return '|';
    case GDK_KEY_KP_Subtract: return '-';
    case GDK_KEY_KP_Decimal: return '.';
    case GDK_KEY_KP_Divide: return '/';
    case GDK_KEY_KP_Equal: return '=';
    // The low bytes of BackSpace, Tab, Return and Escape are their ASCII codes.
    default: return static_cast<uint8_t>(keyval);
  }
}

}  // namespace vell
