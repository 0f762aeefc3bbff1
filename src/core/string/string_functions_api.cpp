// The language's String functions, as far as they need nothing but Strings.
#include "core/encoding/conversion.h"
#include "core/string/byte_coding.h"
#include "core/string/finder.h"
#include "core/string/string_functions.h"
#include "core/string/string_ops.h"
#include "vell/string_functions.h"

using namespace vell;

int64_t StringDBCSLen(stringStorage* text) { return GetStringOps().Len(text); }

int64_t StringLen(stringStorage* text) { return GetStringOps().LenB(text); }

stringStorage* StringDBCSLeft(stringStorage* text, int64_t count) {
  return GetStringOps().Left(text, count).Release();
}

stringStorage* StringLeft(stringStorage* text, int64_t count) {
  return GetStringOps().LeftB(text, count).Release();
}

stringStorage* StringDBCSRight(stringStorage* text, int64_t count) {
  return GetStringOps().Right(text, count).Release();
}

stringStorage* StringRight(stringStorage* text, int64_t count) {
  return GetStringOps().RightB(text, count).Release();
}

stringStorage* StringDBCSMid2(stringStorage* text, int64_t start) {
  return GetStringOps().MidFrom(text, start).Release();
}

stringStorage* StringMid2(stringStorage* text, int64_t start) {
  return GetStringOps().MidBFrom(text, start).Release();
}

stringStorage* StringDBCSMid3(stringStorage* text, int64_t start, int64_t count) {
  return GetStringOps().Mid(text, start, count).Release();
}

stringStorage* StringMid3(stringStorage* text, int64_t start, int64_t count) {
  return GetStringOps().MidB(text, start, count).Release();
}

int64_t StringDBCSAsc(stringStorage* text) { return GetStringOps().Asc(text); }

int64_t StringAsc(stringStorage* text) { return GetStringOps().AscB(text); }

stringStorage* StringDBCSChr(int64_t codePoint) {
  return GetStringOps().Chr(codePoint, kEncodingUnknown).Release();
}

stringStorage* StringChr(int64_t value) {
  return GetStringOps().ChrB(static_cast<uint8_t>(value)).Release();
}

stringStorage* StringLCase(stringStorage* text) { return GetStringOps().Lowercase(text).Release(); }

stringStorage* StringUCase(stringStorage* text) { return GetStringOps().Uppercase(text).Release(); }

stringStorage* StringTitleCase(stringStorage* text) {
  return GetStringOps().Titlecase(text).Release();
}

stringStorage* runTrim(stringStorage* text) {
  return GetStringOps().Trim(text, TrimEnds::kBoth).Release();
}

stringStorage* runLTrim(stringStorage* text) {
  return GetStringOps().Trim(text, TrimEnds::kLeft).Release();
}

stringStorage* runRTrim(stringStorage* text) {
  return GetStringOps().Trim(text, TrimEnds::kRight).Release();
}

int64_t StringStrCompare(stringStorage* a, stringStorage* b, int64_t mode) {
  // Nil comes before every String, even one that holds no bytes.
  if (a == b) return 0;
  if (!a || !b) return a ? 1 : -1;
  constexpr int64_t kByBytes = 0;
  if (mode == kByBytes) return GetStringOps().CompareBytes(a, b);
  return GetStringOps().Compare(a, b, CaseRule::kExact);
}

int32_t RuntimeStringCompare(stringStorage* a, stringStorage* b) {
  // Nil comes before every String, even one that holds no bytes.
  if (a == b) return 0;
  if (!a || !b) return a ? 1 : -1;
  return GetStringOps().Compare(a, b, CaseRule::kIgnore);
}

int64_t StringInStr(int32_t start, stringStorage* source, stringStorage* find) {
  return GetStringOps().InStr(source, find, start);
}

int64_t StringDBCSInStr(int64_t start, stringStorage* source, stringStorage* find) {
  return GetStringOps().InStr(source, find, start);
}

int64_t StringExtendsInStr(stringStorage* source, int32_t start, stringStorage* find) {
  return GetStringOps().InStr(source, find, start);
}

int64_t StringInStrB(int64_t start, stringStorage* source, stringStorage* find) {
  return GetStringOps().InStrB(source, find, start);
}

int64_t StringExtendsInStrB(stringStorage* source, int64_t start, stringStorage* find) {
  return GetStringOps().InStrB(source, find, start);
}

int64_t StringCountFields(stringStorage* source, stringStorage* separator) {
  return countFields(source, separator);
}

int64_t StringCountFieldsB(stringStorage* source, stringStorage* separator) {
  return countFieldsB(source, separator);
}

stringStorage* StringNthField(stringStorage* source, stringStorage* separator, int64_t index) {
  return nthField(source, separator, index).Release();
}

stringStorage* StringNthFieldB(stringStorage* source, stringStorage* separator, int64_t index) {
  return GetStringOps().NthFieldB(source, separator, index).Release();
}

stringStorage* StringReplace(stringStorage* source, stringStorage* find,
                             stringStorage* replacement) {
  return replaceFirst(source, find, replacement).Release();
}

stringStorage* StringReplaceB(stringStorage* source, stringStorage* find,
                              stringStorage* replacement) {
  return GetStringOps().ReplaceB(source, find, replacement).Release();
}

stringStorage* StringReplaceAll(stringStorage* source, stringStorage* find,
                                stringStorage* replacement) {
  return replaceAll(source, find, replacement).Release();
}

stringStorage* StringReplaceAllB(stringStorage* source, stringStorage* find,
                                 stringStorage* replacement) {
  return replaceAllB(source, find, replacement).Release();
}

bool StringIsEmpty(stringStorage* text) { return StringRef(text).IsEmpty(); }

stringStorage* StringMiddle(stringStorage* text, int64_t start) {
  return StringDBCSMid2(text, OneBased(start));
}

stringStorage* StringMiddleWithLength(stringStorage* text, int64_t start, int64_t count) {
  return StringDBCSMid3(text, OneBased(start), count);
}

stringStorage* StringMiddleBytes(stringStorage* text, int64_t start) {
  return StringMid2(text, OneBased(start));
}

stringStorage* StringMiddleBytesWithLength(stringStorage* text, int64_t start, int64_t count) {
  return StringMid3(text, OneBased(start), count);
}

int64_t StringIndexOfBytes(stringStorage* text, int64_t start, stringStorage* find) {
  return inStrBZeroBased(start, text, find);
}

stringStorage* StringLastField(stringStorage* text, stringStorage* separator) {
  const string source = ConvertStringEncoding(text, kEncodingUTF8);
  const string pattern = ConvertStringEncoding(separator, kEncodingUTF8);
  const Finder finder = Finder::IgnoringCase(source, pattern);

  // The last match may overlap the one before it.
  size_t fieldStart = source.Length();
  for (size_t match = finder.Find(0); match != Finder::kNotFound; match = finder.Find(match + 1)) {
    fieldStart = match + finder.MatchLength();
  }
  return source.MidFrom(fieldStart).Release();
}

stringStorage* StringExtends_DecodeBase64(stringStorage* text) {
  return DecodeBase64String(text).Release();
}
