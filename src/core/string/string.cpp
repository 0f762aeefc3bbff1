#include "core/string/string.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "base/bytes.h"
#include "base/check.h"
#include "core/encoding/character_tables.h"
#include "core/encoding/conversion.h"
#include "core/encoding/unicode.h"

namespace vell {
namespace {

constexpr std::string_view kSpaceAndTab = " \t";

string JoinBytes(std::string_view first, std::string_view second, TextEncodingCode encoding) {
  return WriteString(first.size() + second.size(), encoding, [&](char* out) {
    return std::ranges::copy(second, std::ranges::copy(first, out).out).out;
  });
}

bool Overlaps(std::string_view whole, std::string_view part) {
  const std::less_equal<const char*> inOrder;
  return inOrder(whole.data(), part.data()) && inOrder(part.data(), whole.data() + whole.size());
}

std::string_view WithoutLeadingBlanks(std::string_view bytes) {
  return bytes.substr(std::min(bytes.find_first_not_of(kSpaceAndTab), bytes.size()));
}

std::string_view WithoutTrailingBlanks(std::string_view bytes) {
  return bytes.substr(0, bytes.find_last_not_of(kSpaceAndTab) + 1);
}

}  // namespace

string::string(std::string_view bytes, TextEncodingCode encoding) {
  AssignBytes(bytes.data(), bytes.size(), encoding);
}

string::string(const char* text, TextEncodingCode encoding) {
  if (text) AssignBytes(text, std::strlen(text), encoding);
}

string::string(char byte) { AssignBytes(&byte, 1, kEncodingASCII); }

string string::FromPascalBuffer(const uint8_t* buffer) {
  return buffer ? string(ViewBytes(buffer + 1, buffer[0]), kEncodingASCII) : string();
}

char* string::Allocate(uint64_t length) {
  Adopt(NewStringStorage(length));
  return mRecord ? reinterpret_cast<char*>(mRecord->mBuffer) + 1 : nullptr;
}

void string::AssignBytes(const void* bytes, uint64_t length, TextEncodingCode encoding) {
  if (bytes) return Adopt(NewStringStorage(ViewBytes(bytes, length), encoding));
  stringStorage* record = NewStringStorage(length);
  if (record) record->mEncoding = encoding;
  Adopt(record);
}

void string::AssignCopy(StringRef source) {
  AssignBytes(source.CString(), source.Length(), source.Encoding());
}

void string::AssignWString(const wchar_t* characters, uint64_t count) {
  static_assert(sizeof(wchar_t) == CodeUnitSize(kEncodingUTF32LE));
  AssignBytes(characters, std::min(count, kMaxStringLength) * sizeof(wchar_t), kEncodingUTF32LE);
}

void string::SetEncoding(TextEncodingCode encoding) {
  if (!mRecord || mRecord->mEncoding == encoding) return;
  mRecord->mEncoding = encoding;
  mRecord->mCharCount = 0;
}

string string::WithEncoding(TextEncodingCode encoding) const {
  return Encoding() == encoding ? *this : string(View(), encoding);
}

const uint8_t* string::PString() const {
  return mRecord ? mRecord->mBuffer : static_cast<const uint8_t*>(Data());
}

const char16_t* string::UTF16Chars() const {
  const bool isUTF16 = Encoding() == kEncodingUTF16 || Encoding() == kEncodingUTF16LE;
  if (!mRecord || !VELL_CHECK_AS(isUTF16, "0")) return u"";
  return static_cast<const char16_t*>(Data());
}

bool string::IsPrivate() const { return mRecord && std::atomic_ref(mRecord->mRefCount) == 1; }

uint8_t* string::GetWritableByte(int64_t position) {
  static thread_local uint8_t sScratch;
  if (!mRecord) {
    VELL_CHECK_AS(position == 0, "!pos");
    return &sScratch;
  }
  const bool inside = position >= 0 && position < mRecord->mLength;
  if (!VELL_CHECK_AS(inside, "not (pos < 0 || pos >= Length())")) return &sScratch;

  if (!IsPrivate()) AssignCopy(*this);
  if (!mRecord) return &sScratch;
  mRecord->mCharCount = 0;
  return mRecord->mBuffer + 1 + position;
}

string string::ToUTF8() const { return ConvertStringEncoding(*this, kEncodingUTF8); }

string string::ToUTF16() const {
  if (Encoding() != kEncodingUnknown) return ConvertStringEncoding(*this, kEncodingUTF16);
  return IconvConvert(View(), GetSystemTextEncoding(), kEncodingUTF16);
}

bool string::IsASCII() const { return !IsUnicodeBase(Encoding()) && AllBytesAreASCII(View()); }

string& string::Append(StringRef other) {
  if (other.IsEmpty()) return *this;
  if (!mRecord) {
    AssignCopy(other);
    return *this;
  }
  const TextEncodingCode shared = CombineEncodings(Encoding(), other.Encoding(), false);
  if (shared == kEncodingUnknown && Encoding() != kEncodingUnknown) {
    return *this = Concatenate(*this, other);
  }
  AppendBytes(other.View()).SetEncoding(shared);
  return *this;
}

string& string::AppendBytes(std::string_view bytes) {
  if (bytes.empty()) return *this;
  if (!IsPrivate() || Overlaps(View(), bytes)) {
    return *this = JoinBytes(View(), bytes, mRecord ? Encoding() : kEncodingUnknown);
  }
  const uint64_t oldLength = Length();
  mRecord = ResizeStringStorage(mRecord, oldLength + bytes.size());
  if (mRecord) std::memcpy(mRecord->mBuffer + 1 + oldLength, bytes.data(), bytes.size());
  return *this;
}

string string::Left(int64_t count) const { return Mid(0, count); }

string string::Right(int64_t count) const {
  return count < 1 ? string() : MidFrom(static_cast<int64_t>(Length()) - count);
}

string string::Mid(int64_t start, int64_t count) const {
  if (count < 1) return {};
  if (start < 0) return Mid(0, count + start);
  if (static_cast<uint64_t>(start) >= Length()) return {};
  return Substring(*this, View().substr(start, count));
}

string string::MidFrom(int64_t start) const { return Mid(std::max<int64_t>(start, 0), INT64_MAX); }

int32_t string::Compare(StringRef other) const {
  if (mRecord == other.Get()) return 0;
  return WithCompatibleBytes(*this, other,
                             [](auto a, auto b, TextEncodingCode) { return CompareBytes(a, b); });
}

int32_t string::CompareIgnoringCase(StringRef other) const {
  if (mRecord == other.Get()) return 0;
  return WithCompatibleBytes(*this, other, CompareIgnoringASCIICase);
}

bool string::operator==(const char* text) const { return text && EqualsIgnoringCase(View(), text); }

string Concatenate(StringRef first, StringRef second) {
  if (first.IsEmpty()) return string(second);
  if (second.IsEmpty()) return string(first);
  return WithCompatibleBytes(first, second, JoinBytes);
}

string Substring(StringRef text, std::string_view part) {
  if (part.empty()) return {};
  return part.size() == text.Length() ? string(text) : string(part, text.Encoding());
}

string TrimLeadingSpacesAndTabs(StringRef text) {
  return Substring(text, WithoutLeadingBlanks(text.View()));
}

string TrimTrailingSpacesAndTabs(StringRef text) {
  return Substring(text, WithoutTrailingBlanks(text.View()));
}

string TrimSpacesAndTabs(StringRef text) {
  return Substring(text, WithoutLeadingBlanks(WithoutTrailingBlanks(text.View())));
}

string StringFromCodePoint(uint64_t codePoint, TextEncodingCode encoding) {
  const string character = WriteString(EncodedUTF8Length(codePoint), kEncodingUTF8,
                                       [=](char* out) { return EncodeUTF8(codePoint, out); });
  return ConvertStringEncoding(character, encoding);
}

}  // namespace vell
