// The language's search, field and replace functions for use inside the library, and a few small
// jobs built on them. Those without a B ignore case.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/string/string.h"
#include "core/string/string_ops.h"

namespace vell {

// The 1-based position of a 0-based index, without overflow.
constexpr int64_t OneBased(int64_t index) { return index == INT64_MAX ? index : index + 1; }

// The 0-based index of the first match at or after `start`; -1 when there is none.
int64_t inStrZeroBased(int64_t start, StringRef source, StringRef find,
                       SearchUnits units = SearchUnits::kCharacters);
int64_t inStrBZeroBased(int64_t start, StringRef source, StringRef find);

// Every String contains the empty one.
bool stringContains(StringRef source, StringRef find);

inline int64_t countFields(StringRef source, StringRef separator) {
  return GetStringOps().CountFields(source, separator);
}

inline int64_t countFieldsB(StringRef source, StringRef separator) {
  return GetStringOps().CountFieldsB(source, separator);
}

// The index is 1-based.
inline string nthField(StringRef source, StringRef separator, int64_t index) {
  return GetStringOps().NthField(source, separator, index);
}

inline string replaceFirst(StringRef source, StringRef find, StringRef replacement) {
  return GetStringOps().Replace(source, find, replacement);
}

inline string replaceAll(StringRef source, StringRef find, StringRef replacement) {
  return GetStringOps().ReplaceAll(source, find, replacement);
}

inline string replaceAllB(StringRef source, StringRef find, StringRef replacement) {
  return GetStringOps().ReplaceAllB(source, find, replacement);
}

// The fields of the source; none when it is empty.
std::vector<string> splitToVector(StringRef source, StringRef separator);

// The fields of the source's UTF-8 form between occurrences of one character.
std::vector<string> splitToVectorAtChar(StringRef source, char32_t separator);

// A caption without its mnemonic markers: "&x" gives "x" and "&&" gives "&". The mnemonic is the
// code of the last marked character, or 0.
string stripAmpersandsCopy(StringRef caption, uint32_t* mnemonic = nullptr);
inline void stripAmpersands(string& caption, uint32_t* mnemonic = nullptr) {
  caption = stripAmpersandsCopy(caption, mnemonic);
}

// The first two fields of every record that has two. A text without the record separator gives
// no pair at all.
std::vector<std::pair<string, string>> splitKeyValuePairs(StringRef text, StringRef keySeparator,
                                                          StringRef recordSeparator);

}  // namespace vell
