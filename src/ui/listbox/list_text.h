// The text by which an application fills a list box at once: lines end at a line feed and the
// cells of a line are separated by tabs.
#pragma once

#include <cstdint>
#include <string_view>

namespace vell {

struct ListTextField {
  std::string_view text;
  int64_t line = 0;
  // The field's place in its line, from 0.
  int64_t index = 0;
  // A line feed follows the field; otherwise a tab does, or the text ends.
  bool endsLine = false;
  bool isLast = false;
};

// Reads the fields of a text in order. An empty text is one empty field, and a line feed at the
// end is followed by an empty last line.
class ListTextFields {
 public:
  explicit ListTextFields(std::string_view bytes) : mBytes(bytes) {}

  bool Next(ListTextField& field) {
    if (mDone) return false;
    const size_t end = mBytes.find_first_of("\t\n", mStart);
    field.text = mBytes.substr(mStart, end == std::string_view::npos ? end : end - mStart);
    field.line = mLine;
    field.index = mIndex;
    field.isLast = end == std::string_view::npos;
    field.endsLine = !field.isLast && mBytes[end] == '\n';
    mDone = field.isLast;
    mStart = end + 1;
    if (field.endsLine) {
      ++mLine;
      mIndex = 0;
    } else {
      ++mIndex;
    }
    return true;
  }

 private:
  std::string_view mBytes;
  size_t mStart = 0;
  int64_t mLine = 0;
  int64_t mIndex = 0;
  bool mDone = false;
};

}  // namespace vell
