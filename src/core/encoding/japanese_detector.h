#pragma once

#include <string_view>

#include "core/encoding/encoding_code.h"

namespace vell {

// ISO-2022-JP, EUC-JP or Shift-JIS, by the first bytes that only one of them allows;
// kEncodingUnknown when there are none such.
TextEncodingCode DetectJapaneseEncoding(std::string_view bytes);

}  // namespace vell
