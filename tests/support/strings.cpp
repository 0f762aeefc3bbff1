/*
 * Converts text with GLib to get expected values, and unpacks the library's own strings into the
 * same comparable form. Both ways turn empty text into no bytes marked as ASCII, so the two sides
 * compare equal.
 */
#include "tests/support/strings.h"

#include <glib.h>

#include <algorithm>
#include <map>

#include "tests/support/runtime.h"
#include "vell/string.h"

namespace test {
namespace {

// The byte order is spelled out because iconv's plain "UTF-16" would add a byte order mark. An
// encoding without a row here makes at() throw.
const std::map<uint32_t, const char*> kCharsets = {
    {kMacRoman, "MACINTOSH"},
    {0x1D, "MAC-CENTRALEUROPE"},
    {0x7, "MAC-CYRILLIC"},
    {0x202, "ISO-8859-2"},
    {0x205, "ISO-8859-5"},
    {0x20F, "ISO-8859-15"},
    {0x41B, "IBM866"},
    {0x421, "GBK"},
    {0x422, "UHC"},
    {kWindows1252, "WINDOWS-1252"},
    {0x501, "WINDOWS-1250"},
    {kWindows1251, "WINDOWS-1251"},
    {0x505, "WINDOWS-1255"},
    {kJohab, "JOHAB"},  // Korean, whose second bytes take in the ASCII letters
    {kASCII, "ASCII"},
    {kISO2022JP, "ISO-2022-JP"},
    {kEUCJP, "EUC-JP"},
    {kShiftJIS, "WINDOWS-31J"},
    {kKOI8R, "KOI8-R"},
    {kEBCDIC, "IBM037"},
    {kUTF8, "UTF-8"},
    {kUTF16, "UTF-16LE"},
    {kUTF16BE, "UTF-16BE"},
    {kUTF16LE, "UTF-16LE"},
    {kUTF32, "UTF-32LE"},
    {kUTF32BE, "UTF-32BE"},
};

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Labelled& value) {
  return stream << testing::PrintToString(value.bytes) << " in 0x" << std::hex << value.encoding;
}

Labelled TakeLabelled(stringStorage* result) {
  const String text = Own(result);
  if (!text) return {"", kASCII};
  const uint8_t* end = text->mBuffer + 1 + text->mLength;
  // Empty text must come as nil, not as a record of length 0. For 300 bytes the leading length
  // byte holds 255, the text starts at offset 1, and offsets 301 to 304 must be zero.
  EXPECT_GT(text->mLength, 0u);
  EXPECT_EQ(text->mBuffer[0], std::min(text->mLength, 255u));
  EXPECT_EQ(std::count(end, end + 4, 0), 4);
  return {Bytes(text), text->mEncoding};
}

Labelled In(uint32_t encoding, std::string_view utf8) {
  if (utf8.empty()) return {"", kASCII};
  gsize length = 0;
  g_autofree gchar* bytes = g_convert(utf8.data(), static_cast<gssize>(utf8.size()),
                                      kCharsets.at(encoding), "UTF-8", nullptr, &length, nullptr);
  EXPECT_TRUE(bytes) << utf8 << " cannot be written in " << kCharsets.at(encoding);
  // The explicit length keeps zero bytes: "A" in UTF-16LE is 0x41 0x00, two bytes.
  return {bytes ? std::string(bytes, length) : "", encoding};
}

}  // namespace test
