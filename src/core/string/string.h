// The classic String: counted bytes that carry the code of their encoding. Nil is the empty String.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "base/bytes.h"
#include "core/encoding/encoding_code.h"
#include "core/string/string_storage.h"

namespace vell {

// A borrowed String, for parameters: a raw record and a `string` both convert to it for free.
class StringRef {
 public:
  constexpr StringRef(stringStorage* record = nullptr) : mRecord(record) {}

  stringStorage* Get() const { return mRecord; }
  uint64_t Length() const { return mRecord ? mRecord->mLength : 0; }
  bool IsEmpty() const { return Length() == 0; }
  TextEncodingCode Encoding() const { return mRecord ? mRecord->mEncoding : kEncodingASCII; }

  // The contents, never null, with four zero bytes after them.
  const char* CString() const {
    return mRecord ? reinterpret_cast<const char*>(mRecord->mBuffer) + 1 : kNoContents;
  }
  std::string_view View() const { return {CString(), Length()}; }

  // Whether both hold the same bytes, whatever their encodings. A short String is compared a word
  // at a time: the four zeros after its contents may be read, and are the same in both.
  bool HasSameBytes(StringRef other) const {
    const uint64_t length = Length();
    if (other.Length() != length) return false;
    const char* const mine = CString();
    const char* const theirs = other.CString();
    if (length > 2 * sizeof(uint64_t)) return std::memcmp(mine, theirs, length) == 0;
    if (length > sizeof(uint64_t)) {
      return SameWordAt<uint64_t>(mine, theirs, 0) &&
             SameWordAt<uint64_t>(mine, theirs, length - sizeof(uint64_t));
    }
    const uint64_t last = length > sizeof(uint32_t) ? length - sizeof(uint32_t) : 0;
    return SameWordAt<uint32_t>(mine, theirs, 0) && SameWordAt<uint32_t>(mine, theirs, last);
  }

 private:
  alignas(char32_t) static constexpr char kNoContents[4] = {};

  template <typename Word>
  static bool SameWordAt(const char* a, const char* b, uint64_t offset) {
    return LoadUnaligned<Word>(a + offset) == LoadUnaligned<Word>(b + offset);
  }

  stringStorage* mRecord;
};

// Owns one reference on a String record.
//
// Positions are 0-based and, like counts, in bytes; core/string/string_ops.h works in characters.
// A result that equals an operand shares its record, and one that cannot be allocated is Nil.
// Beware that `==` ignores ASCII case, as the language does for names.
class string {
 public:
  string() = default;

  // Adds a reference to a borrowed record. AdoptString takes one over instead.
  explicit string(stringStorage* record) : mRecord(record) { RetainStringStorage(mRecord); }
  explicit string(StringRef text) : string(text.Get()) {}

  // Copies the bytes and labels them; nothing is converted.
  string(std::string_view bytes, TextEncodingCode encoding);
  // The same for a C string, which may be null.
  string(const char* text, TextEncodingCode encoding);
  // One byte, labelled ASCII.
  explicit string(char byte);
  // The bytes that follow a length byte, labelled ASCII; Nil for null.
  static string FromPascalBuffer(const uint8_t* buffer);

  string(const string& other) : string(other.mRecord) {}
  string(string&& other) noexcept : mRecord(other.Release()) {}
  ~string() { ReleaseStringStorage(mRecord); }

  string& operator=(const string& other) {
    if (mRecord != other.mRecord) Adopt(other.Retain());
    return *this;
  }
  string& operator=(string&& other) noexcept {
    Adopt(other.Release());
    return *this;
  }

  operator StringRef() const { return mRecord; }

  // The record, borrowed.
  stringStorage* Get() const { return mRecord; }
  // The record with a new reference for the caller.
  [[nodiscard]] stringStorage* Retain() const {
    RetainStringStorage(mRecord);
    return mRecord;
  }
  // Hands this handle's reference to the caller and becomes Nil.
  [[nodiscard]] stringStorage* Release() { return std::exchange(mRecord, nullptr); }
  // Drops the present record and takes over the caller's reference on another.
  void Adopt(stringStorage* record) { ReleaseStringStorage(std::exchange(mRecord, record)); }

  // Becomes a private record of unknown encoding and returns its unwritten contents for the
  // caller to fill. Null, and Nil, when the length is 0 or cannot be had.
  char* Allocate(uint64_t length);
  // Copies the bytes, which may be this String's own. Null leaves the contents unwritten.
  void AssignBytes(const void* bytes, uint64_t length, TextEncodingCode encoding);
  void AssignCopy(StringRef source);
  // Labelled kEncodingUTF32LE.
  void AssignWString(const wchar_t* characters, uint64_t count);

  uint64_t Length() const { return Ref().Length(); }
  bool IsEmpty() const { return Ref().IsEmpty(); }
  // ASCII for Nil.
  TextEncodingCode Encoding() const { return Ref().Encoding(); }
  // Relabels the record in place, for all its holders: only for a String that was just made.
  void SetEncoding(TextEncodingCode encoding);
  // The same bytes under another label, copied if the label differs.
  string WithEncoding(TextEncodingCode encoding) const;

  // The contents, never null, with four zero bytes after them.
  const char* CString() const { return Ref().CString(); }
  const void* Data() const { return CString(); }
  std::string_view View() const { return Ref().View(); }
  // A length byte and the first 255 bytes at most.
  const uint8_t* PString() const;
  // The contents of a little-endian UTF-16 String; any other is reported and reads as empty.
  const char16_t* UTF16Chars() const;
  // Unchecked; the byte at Length() is 0.
  uint8_t operator[](uint64_t index) const { return mRecord ? mRecord->mBuffer[1 + index] : 0; }
  // Makes the record private first if it is shared or static.
  uint8_t* GetWritableByte(int64_t position);

  // Bytes of unknown encoding stay as they are, label included.
  string ToUTF8() const;
  // Bytes of unknown encoding are read in the system encoding.
  string ToUTF16() const;
  // The bytes of ToUTF8().
  std::string ToStdString() const { return std::string(ToUTF8().View()); }
  // Whether no byte is 0x80 or above. Never true of kEncodingUTF16.
  bool IsASCII() const;

  // Gets the text of Concatenate(*this, other). An unshared String grows in place.
  string& Append(StringRef other);
  // Appends bytes under the present label, which is kEncodingUnknown if this was Nil.
  string& AppendBytes(std::string_view bytes);
  string& AppendCString(const char* text) { return AppendBytes(text); }

  string Left(int64_t count) const;
  string Right(int64_t count) const;
  // The part of the range that lies inside the String.
  string Mid(int64_t start, int64_t count) const;
  string MidFrom(int64_t start) const;

  // Orders by bytes once both are in one encoding: negative, 0 or positive.
  int32_t Compare(StringRef other) const;
  int32_t CompareIgnoringCase(StringRef other) const;
  bool operator==(const string& other) const { return CompareIgnoringCase(other) == 0; }
  bool operator==(const char* text) const;

 private:
  StringRef Ref() const { return mRecord; }
  bool IsPrivate() const;

  stringStorage* mRecord = nullptr;
};

// A handle that takes over the caller's reference, as on the result of an entry point.
inline string AdoptString(stringStorage* record) {
  string result;
  result.Adopt(record);
  return result;
}

// The String that `write(first)` puts into room for `capacity` bytes; it returns the end of what it
// wrote. Nil, without a call, when the room cannot be had.
template <typename Write>
string WriteString(uint64_t capacity, TextEncodingCode encoding, Write write) {
  string result;
  char* const first = result.Allocate(capacity);
  if (!first) return {};
  const auto length = static_cast<uint64_t>(write(first) - first);
  result.SetEncoding(encoding);
  if (length < capacity) result.Adopt(ResizeStringStorage(result.Release(), length));
  return result;
}

// The text of both, in an encoding that holds both.
string Concatenate(StringRef first, StringRef second);
inline string operator+(const string& first, const string& second) {
  return Concatenate(first, second);
}

// A part of `text.View()` as a String with the same encoding.
string Substring(StringRef text, std::string_view part);

string TrimLeadingSpacesAndTabs(StringRef text);
string TrimTrailingSpacesAndTabs(StringRef text);
string TrimSpacesAndTabs(StringRef text);

// One character; Nil from 0x200000 up.
string StringFromCodePoint(uint64_t codePoint, TextEncodingCode encoding = kEncodingUTF8);

}  // namespace vell
