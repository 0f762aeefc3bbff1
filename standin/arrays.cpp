/*
 * Converts between runtime arrays of String or Text and C++ vectors of byte strings, keeping the
 * order. Strings asks the array for its element type and reads everything but Text as String, so
 * other arrays must not be passed.
 */
#include "standin/arrays.h"

namespace standin {

std::vector<std::string> Strings(RuntimeArray* array) {
  std::vector<std::string> result;
  if (array->methodTable->ElementTypeCode(array) == kArrayOfText) {
    for (const Text& text : Elements<Text>(array)) result.push_back(Bytes(text));
  } else {
    for (const String& string : Elements<String>(array)) result.push_back(Bytes(string));
  }
  return result;
}

Array<String> StringArray(const std::vector<std::string>& elements) {
  Array<String> array;
  for (const std::string& element : elements) array.Append(Str(element));
  return array;
}

Array<Text> TextArray(const std::vector<std::string>& elements) {
  Array<Text> array;
  for (const std::string& element : elements) array.Append(Txt(element));
  return array;
}

}  // namespace standin
