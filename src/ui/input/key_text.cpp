#include "ui/input/key_text.h"

#include "core/encoding/conversion.h"

namespace vell {

string KeyText(uint8_t character) {
  const auto byte = static_cast<char>(character);
  return string(std::string_view(&byte, 1), GetKeyboardTextEncoding());
}

}  // namespace vell
