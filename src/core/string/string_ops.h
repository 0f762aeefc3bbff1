// The primitives behind the language's String functions. Usable from any thread.
//
// Positions are 1-based and 0 means "not found". Ranges are clipped, never refused. Text is not
// validated: an operation counts characters as the String's label says and trusts the bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/string/string.h"
#include "core/string/string_char_iterator.h"

namespace vell {

// Receives the fields of a split in order; an empty field is Nil.
using FieldReceiver = std::function<void(string field)>;
// Given the number of fields of a split, gives room for that many records, or null for none.
using FieldRoom = std::function<stringStorage**(size_t count)>;

enum class CaseRule { kExact, kIgnore };
enum class TrimEnds { kLeft, kRight, kBoth };

// Orders two runs of UTF-8 by character as the String comparison does: -1, 0 or 1.
int32_t CompareUTF8Text(std::string_view a, std::string_view b, CaseRule rule);

// The operations that count and match bytes, whatever the encoding.
class StringOpsBase {
 public:
  int64_t LenB(StringRef text) const { return text.Length(); }
  string MidB(StringRef text, int64_t start, int64_t count) const;
  string MidBFrom(StringRef text, int64_t start) const;
  string LeftB(StringRef text, int64_t count) const;
  string RightB(StringRef text, int64_t count) const;

  // One byte of unknown encoding.
  string ChrB(uint8_t byte) const;
  int64_t AscB(StringRef text) const;

  // -1, 0 or 1.
  int32_t CompareBytes(StringRef a, StringRef b) const;

  // An empty `find` gives `start` back, unless the source is empty too.
  int64_t InStrB(StringRef source, StringRef find, int64_t start) const;
  int64_t CountFieldsB(StringRef source, StringRef separator) const;
  string NthFieldB(StringRef source, StringRef separator, int64_t index) const;
  // An empty separator gives single bytes of unknown encoding.
  void SplitB(StringRef source, StringRef separator, const FieldReceiver& receive) const;
  // The same fields, counted first and written into their room, each with its reference.
  void SplitB(StringRef source, StringRef separator, const FieldRoom& room) const;
  // The replacement's bytes are inserted as they are.
  string ReplaceB(StringRef source, StringRef find, StringRef replacement) const;
  // The pieces and the replacement are brought to one encoding, as in a join.
  string ReplaceAllB(StringRef source, StringRef find, StringRef replacement) const;
};

// Adds the operations that work in the characters of a String's encoding. Every search among them
// ignores case, and finds nothing that the source's encoding cannot express.
class StringOpsClassic : public StringOpsBase {
 public:
  // Counted once for each record. A surrogate pair counts as two, and a String of unknown
  // encoding in bytes, although it is cut as UTF-8.
  uint64_t Len(StringRef text) const;
  string Mid(StringRef text, int64_t start, int64_t count) const;
  string MidFrom(StringRef text, int64_t start) const;
  string Left(StringRef text, int64_t count) const;
  string Right(StringRef text, int64_t count) const;
  string Trim(StringRef text, TrimEnds ends) const;

  // One Unicode character in the encoding; kEncodingUnknown picks ASCII or UTF-8.
  string Chr(int64_t codePoint, TextEncodingCode encoding) const;
  // The code of the first character in the String's own encoding.
  int64_t Asc(StringRef text) const;
  int64_t AscAt(StringRef text, int64_t position) const;
  // Moves a 0-based byte offset back to the start of the character that holds it.
  int64_t CharBoundary(StringRef text, int64_t offset) const;
  // Walks `count` characters from `start`; a negative count walks to the end.
  StringCharIterator NewCharIterator(StringRef text, int64_t start = 1, int64_t count = -1) const;

  string Lowercase(StringRef text) const;
  string Uppercase(StringRef text) const;
  string Titlecase(StringRef text) const;

  // Orders by characters in a common encoding: -1, 0 or 1.
  int32_t Compare(StringRef a, StringRef b, CaseRule rule) const;

  // Positions count characters in UTF-8 and ASCII, units in kEncodingUTF16 and bytes in every
  // other encoding. An empty `find` gives `start` back, unless the source is empty too.
  int64_t InStr(StringRef source, StringRef find, int64_t start) const;
  int64_t CountFields(StringRef source, StringRef separator) const;
  string NthField(StringRef source, StringRef separator, int64_t index) const;
  // An empty separator gives the characters.
  void Split(StringRef source, StringRef separator, const FieldReceiver& receive) const;
  void Split(StringRef source, StringRef separator, const FieldRoom& room) const;
  string Replace(StringRef source, StringRef find, StringRef replacement) const;
  string ReplaceAll(StringRef source, StringRef find, StringRef replacement) const;
  // The items with the separator between them, in an encoding that holds them all.
  string Join(std::span<stringStorage* const> items, StringRef separator) const;
  string Join(std::span<const string> items, StringRef separator) const;

  // Copies the text, converted unless `encoding` is unknown, and fills the rest of the buffer with
  // zeros; what does not fit is cut off. Returns the bytes copied, or without a buffer those
  // needed.
  int64_t GetBytes(StringRef text, void* buffer, int64_t size, TextEncodingCode encoding) const;
};

inline const StringOpsClassic& GetStringOps() {
  static constexpr StringOpsClassic kOps;
  return kOps;
}

// Joins pieces of text in one encoding, at least one, with a String between them that counts as
// an item of the join: the result's encoding holds both.
string JoinAround(std::span<const std::string_view> pieces, TextEncodingCode encoding,
                  StringRef filling);

// What the positions of FindNoCase count in a UTF-8 or ASCII source.
enum class SearchUnits { kCharacters, kBytes };

// InStr with a choice of units.
int64_t FindNoCase(int64_t start, StringRef source, StringRef find, SearchUnits units);

}  // namespace vell
