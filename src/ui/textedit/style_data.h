// The style data of a styled text area: one record for each character, in text order.
//
//   flags     1 byte: 1 bold, 2 italic, 4 underline, 8 a font name follows, 16 a colour follows
//   font      1 byte of length and the name's bytes, where the font differs from the character
//             before (the first is compared with "System")
//   colour    red, green and blue, where the colour is not black
//   size      1 byte: the low eight bits of the whole points, 0 where the size is 0 or less, or no
//             number, which shows the theme's size
//
// The bytes are labelled UTF-8 although they are none.
#pragma once

#include <cstdint>
#include <string>

#include "core/string/string.h"
#include "ui/textedit/style_run.h"
#include "values/color/color.h"

namespace vell {

class StyleDataWriter {
 public:
  // Records for `count` characters of one style.
  void Append(const CharacterStyle& style, int64_t count);
  string Finish();

 private:
  std::string mBytes;
  string mFont = string("System", kEncodingASCII);
};

// Where style data gives characters a style. Each range is [from, to) and not empty.
class StyleDataTarget {
 public:
  virtual void SetBold(int64_t from, int64_t to) = 0;
  virtual void SetItalic(int64_t from, int64_t to) = 0;
  virtual void SetUnderline(int64_t from, int64_t to) = 0;
  virtual void SetFont(int64_t from, int64_t to, const string& name) = 0;
  virtual void SetColor(int64_t from, int64_t to, RGBAColor color) = 0;
  virtual void SetSize(int64_t from, int64_t to, float size) = 0;

 protected:
  ~StyleDataTarget() = default;
};

// Reads records for at most `characters` characters, as far as the bytes go, and answers how
// many it read. Characters before the first font name get none, and those without a colour none.
int64_t ReadStyleData(StringRef data, int64_t characters, StyleDataTarget& target);
// The same count, for a text that takes no styles.
int64_t CountStyleData(StringRef data, int64_t characters);

}  // namespace vell
