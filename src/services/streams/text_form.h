#pragma once

#include <string>
#include <string_view>

#include "core/encoding/text_encoding.h"
#include "services/streams/file_stream.h"

namespace vell {

// How an encoding of the newer API lies in a file that is read or written piece by piece. Left to
// itself, "UTF-16" would put a byte-order mark before every piece, and expect one there.
struct TextForm {
  // For writing into an empty file.
  static TextForm OfNewFile(const TextEncodingImp& encoding);
  // Consults the mark at the file's start if the encoding has one. The position stays.
  static ErrorOr<TextForm> OfFile(FileIOStreamPOSIXImp& file, const TextEncodingImp& encoding);

  bool EndsLine(std::string_view unit) const { return unit == lineFeed || unit == carriageReturn; }

  // Converts any piece, and neither adds nor removes a mark.
  TextEncodingImp encoding = UTF8Encoding();
  // One code unit each.
  std::string carriageReturn = "\r";
  std::string lineFeed = "\n";
  // Empty unless the encoding begins a file with it.
  std::string mark;
};

}  // namespace vell
