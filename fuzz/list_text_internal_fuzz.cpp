// Input: the text of a list box's Content, a column or a row. Its fields, joined again by the tabs
// and line feeds that separated them, must give the text back, and lines and places must count
// the separators before each field.

#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/listbox/list_text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string joined;
  int64_t line = 0;
  int64_t index = 0;
  bool sawLast = false;
  vell::ListTextFields fields(text);
  for (vell::ListTextField field; fields.Next(field);) {
    Require(!sawLast);
    Require(field.line == line && field.index == index);
    Require(field.text.find_first_of("\t\n") == std::string_view::npos);
    Require(!(field.isLast && field.endsLine));
    joined += field.text;
    sawLast = field.isLast;
    if (field.isLast) continue;
    joined += field.endsLine ? '\n' : '\t';
    if (field.endsLine) {
      ++line;
      index = 0;
    } else {
      ++index;
    }
  }
  Require(sawLast);
  Require(joined == text);
  return 0;
}
