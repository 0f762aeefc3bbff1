#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "vell/text.h"

namespace vell {

// A Text record is a header, whose second 32-bit word counts its UTF-16 units, followed by the
// units: for a reader that must check the bytes before it trusts them, as the debugger does with
// the addresses that it is sent.
inline constexpr size_t kTextRecordHeaderSize = 12;
inline constexpr size_t kTextRecordLengthOffset = 4;

// Holds one reference to a Text. The empty Text is the null pointer, so an empty handle is a
// perfectly good value.
class TextHandle {
 public:
  TextHandle() = default;
  // Adds a reference: for arguments, which are borrowed.
  TextHandle(RuntimeText* text) : mText(text) { LockText(mText); }
  // The Text of a UTF-8 literal.
  template <size_t N>
  TextHandle(const char (&literal)[N]) : TextHandle(FromLiteral(literal)) {}
  TextHandle(const TextHandle& other) : TextHandle(other.mText) {}
  TextHandle(TextHandle&& other) noexcept : mText(other.Release()) {}
  ~TextHandle() { UnlockText(mText); }

  TextHandle& operator=(TextHandle other) noexcept {
    std::swap(mText, other.mText);
    return *this;
  }

  // Takes over a reference that the caller owns.
  static TextHandle Adopt(RuntimeText* text) {
    TextHandle handle;
    handle.mText = text;
    return handle;
  }

  RuntimeText* Get() const { return mText; }
  // A new reference for the caller; the handle keeps its own.
  [[nodiscard]] RuntimeText* Retain() const {
    LockText(mText);
    return mText;
  }
  // Hands the handle's own reference to the caller.
  [[nodiscard]] RuntimeText* Release() { return std::exchange(mText, nullptr); }

  bool IsEmpty() const { return mText == nullptr; }
  explicit operator bool() const { return mText != nullptr; }

  // The UTF-16 code units, which a zero follows. Never null, even for the empty Text.
  std::u16string_view Units() const;
  const char16_t* UTF16Buffer() const { return Units().data(); }
  // The number of code units, in the type that ICU takes. No Text is too long for it.
  int32_t UnitCount() const { return static_cast<int32_t>(Units().size()); }

  static void LockText(RuntimeText* text) {
    if (text) RuntimeLockText(text);
  }
  static void UnlockText(RuntimeText* text) {
    if (text) RuntimeUnlockText(text);
  }

 private:
  static TextHandle FromLiteral(const char* literal);

  RuntimeText* mText = nullptr;
};

// A copy of the code units. `characterCount` is 0 when the caller has not counted them.
TextHandle CreateTextFromUTF16(std::u16string_view units, uint32_t characterCount = 0);

// Malformed input gives the empty Text.
TextHandle TextFromUTF8(std::string_view bytes);
TextHandle TextFromWString(const wchar_t* characters);
TextHandle TextFromCodePoint(uint32_t codePoint);

// Empty when there is a lone surrogate.
std::string TextToUTF8(const TextHandle& text);

// printf in the "C" locale, with the result read as UTF-8.
[[gnu::format(printf, 1, 2)]] TextHandle FormatText(const char* format, ...);

// Shares the other operand's record when one is empty.
TextHandle TextConcat(const TextHandle& a, const TextHandle& b);
inline TextHandle operator+(const TextHandle& a, const TextHandle& b) { return TextConcat(a, b); }

// The number of characters (extended grapheme clusters), counted once for each record.
int64_t TextLength(const TextHandle& text);

// Told of every Text just before it is freed, on whichever thread dropped it.
using TextReleaseHook = void (*)(RuntimeText* text);
void SetTextReleaseHook(TextReleaseHook hook);

}  // namespace vell
