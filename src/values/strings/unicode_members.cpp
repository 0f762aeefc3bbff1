// The members of String that think in Unicode.

#include <string_view>
#include <vector>

#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/text/text_iterators.h"
#include "core/text/text_string.h"
#include "values/array/array.h"
#include "vell/text.h"

namespace vell {
namespace {

using namespace std::string_view_literals;

// Turns Strings into Text, or into arrays of their characters and code points. String_ToText picks
// the encoding to read by, looks its code up in a table of converter names and converts strictly,
// raising when the code has no entry. The other functions go through TextFromString instead and
// walk or measure the Text that it gives. Nothing is kept between calls, and the table is
// constant.
struct ConverterName {
  TextEncodingCode code;
  const char* name;
};

// ICU's data may lack some of these, most of the Mac scripts among them.
constexpr ConverterName kConverterNames[] = {
    {kEncodingUTF8, "utf-8"},
    {kEncodingUTF16LE, "utf-16le"},
    {kEncodingUTF16BE, "utf-16be"},
    {kEncodingUTF32, "utf-32"},
    {kEncodingUTF32LE, "utf-32le"},
    {kEncodingUTF32BE, "utf-32be"},
    {kEncodingUTF16, "utf-16"},
    {0, "macintosh"},
    {1, "x-mac-japanese"},
    {2, "x-mac-trad-chinese"},
    {3, "x-mac-korean"},
    {4, "x-mac-arabic"},
    {5, "x-mac-hebrew"},
    {6, "x-mac-greek"},
    {7, "x-mac-cyrillic"},
    {9, "x-mac-devanagari"},
    {10, "x-mac-gurmukhi"},
    {11, "x-mac-gujarati"},
    {12, "x-mac-oriya"},
    {13, "x-mac-bengali"},
    {14, "x-mac-tamil"},
    {15, "x-mac-telugu"},
    {16, "x-mac-kannada"},
    {17, "x-mac-malayalam"},
    {18, "x-mac-sinhalese"},
    {19, "x-mac-burmese"},
    {20, "x-mac-khmer"},
    {21, "x-mac-thai"},
    {22, "x-mac-laotian"},
    {23, "x-mac-georgian"},
    {24, "x-mac-armenian"},
    {25, "x-mac-simp-chinese"},
    {26, "x-mac-tibetan"},
    {27, "x-mac-mongolian"},
    {28, "x-mac-ethiopic"},
    {29, "x-mac-centraleurroman"},
    {30, "x-mac-vietnamese"},
    {31, "X-MAC-EXTARABIC"},
    {33, "x-mac-symbol"},
    {34, "x-mac-dingbats"},
    {35, "x-mac-turkish"},
    {36, "x-mac-croatian"},
    {37, "x-mac-icelandic"},
    {38, "x-mac-romanian"},
    {39, "x-mac-celtic"},
    {40, "x-mac-gaelic"},
    {0x201, "iso-8859-1"},
    {0x202, "iso-8859-2"},
    {0x203, "iso-8859-3"},
    {0x204, "iso-8859-4"},
    {0x205, "iso-8859-5"},
    {0x206, "iso-8859-6"},
    {0x207, "iso-8859-7"},
    {0x208, "iso-8859-8"},
    {0x209, "iso-8859-9"},
    {0x20A, "iso-8859-10"},
    {0x20D, "iso-8859-13"},
    {0x20E, "iso-8859-14"},
    {0x20F, "iso-8859-15"},
    {0x400, "cp437"},
    {0x405, "cp737"},
    {0x406, "cp775"},
    {0x410, "cp850"},
    {0x411, "cp851"},
    {0x412, "cp852"},
    {0x413, "cp855"},
    {0x414, "cp857"},
    {0x415, "cp860"},
    {0x416, "cp861"},
    {0x417, "cp862"},
    {0x418, "cp863"},
    {0x419, "cp864"},
    {0x41A, "cp865"},
    {0x41B, "cp866"},
    {0x41C, "cp869"},
    {0x41D, "cp874"},
    {0x420, "cp932"},
    {0x421, "cp936"},
    {0x422, "cp949"},
    {0x423, "cp950"},
    {0x500, "windows-1252"},
    {0x501, "windows-1250"},
    {0x502, "windows-1251"},
    {0x503, "windows-1253"},
    {0x504, "windows-1254"},
    {0x505, "windows-1255"},
    {0x506, "windows-1256"},
    {0x507, "windows-1257"},
    {0x508, "windows-1258"},
    {0x510, "windows-1361"},
    {0x600, "us-ascii"},
    {0xA01, "shift_jis"},
    {0xA02, "koi8-r"},
    {0xA04, "x-mac-roman-latin1"},
};

// ICU would read these two as big-endian when they have no byte-order mark.
TextEncodingCode EncodingToRead(StringRef value) {
  const std::string_view bytes = value.View();
  switch (value.Encoding()) {
    // Bytes without a known encoding are read as UTF-8, which is in the table, so such a string
    // never fails for want of a converter name.
    case kEncodingUnknown: return kEncodingUTF8;
    case kEncodingUTF16: {
      // The bytes FF FE 41 00 carry a mark and keep the plain UTF-16 code, whose converter reads
      // the mark. The bytes 41 00 alone have none and are read as little-endian, which gives the
      // letter A.
      const bool marked = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
      return marked ? kEncodingUTF16 : kEncodingUTF16LE;
    }
    case kEncodingUTF32: {
      // The sv suffix keeps the zero bytes in these literals. As plain C strings the first would
      // end after FF FE, and the second would be empty and so match any string.
      const bool marked =
          bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv);
      return marked ? kEncodingUTF32 : kEncodingUTF32LE;
    }
    default: return value.Encoding();
  }
}

// Gives nullopt in two cases. A code without an entry, such as 8, falls out of the loop and raises
// here; a code with an entry still depends on whether CheckEncodingName accepts its name. Callers
// have to test the result either way.
std::optional<TextEncodingImp> ConverterOrRaise(TextEncodingCode code) {
  for (const ConverterName& entry : kConverterNames) {
    if (entry.code == code) return CheckEncodingName(TextFromUTF8(entry.name));
  }
  RaiseExceptionWithMessage(UnsupportedFormatExceptionClass,
                            "The string's encoding is not supported in this conversion");
  return std::nullopt;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeText* String_ToText(stringStorage* value) {
  // A null string gives a null Text and no exception.
  if (!value) return nullptr;
  const std::optional<TextEncodingImp> encoding = ConverterOrRaise(EncodingToRead(value));
  if (!encoding) return nullptr;
  // With Lossy::kNo, bytes that do not fit the encoding make the conversion fail instead of being
  // replaced, and the caller gets an exception and null.
  return encoding->ConvertDataToText(StringRef(value).View(), Lossy::kNo).ValueOrRaise().Release();
}

RuntimeArray* String_Characters(stringStorage* value) {
  // Growing the vector can throw std::bad_alloc, so the walk and the making of the array both run
  // inside the wrapper.
  return RaisingIfOutOfMemory([value] {
    std::vector<string> characters;
    for (TextCharacterIterator walk(TextFromString(string(value))); !walk.AtEnd(); walk.Advance()) {
      characters.push_back(StringFromUTF16(walk.CurrentUnits()));
    }
    // The number of characters is known only when the walk ends, so they gather in the vector
    // first and the array is made from it in one go.
    return MakeArray(characters).Release();
  });
}

int64_t String_CharacterCount(stringStorage* value) {
  // The length is that of the Text and not of the bytes: C3 A9 under UTF-8 is two bytes but counts
  // as 1.
  return TextLength(TextFromString(string(value)));
}

RuntimeArray* String_Codepoints(stringStorage* value) {
  return RaisingIfOutOfMemory([value] {
    std::vector<int64_t> codePoints;
    for (TextCodepointIterator walk(TextFromString(string(value))); !walk.AtEnd(); walk.Advance()) {
      // The elements are widened to signed 64-bit integers, so U+00E9 becomes 233.
      codePoints.push_back(walk.Current());
    }
    return MakeArray(codePoints).Release();
  });
}
