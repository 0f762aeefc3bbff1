/*
 * Translates a classic encoding between its code, its fields, its name and its place in the
 * Encodings module, by searching constant tables. The path from a position to a name leads through
 * all of them: the listed code is split into fields, and the fields select the name. The way back
 * has no index of its own, so PositionOfEncodingName walks that path for one position after
 * another until a name matches. There is no mutable state, but the order of the rows in two of the
 * tables carries meaning.
 */
#include "core/encoding/encoding_names.h"

#include <algorithm>
#include <iterator>

#include "core/encoding/conversion.h"

namespace vell {
namespace {

// A row's index in kUnicodeFormats is its format number, equal to bits 26 to 31 of the code:
// kEncodingUTF16BE is 0x10000100, and 0x10000100 >> 26 is 4, its index. Moving a row would change
// what DecomposeTextEncoding and ComposeTextEncoding answer.
struct UnicodeFormat {
  // kEncodingUnknown marks a format that has a name but no code, as in the UTF-7 row.
  TextEncodingCode code;
  const char* name;
};

// By format number.
constexpr UnicodeFormat kUnicodeFormats[] = {
    {kEncodingUTF16, "UTF-16"},     {kEncodingUnknown, "UTF-7"},    {kEncodingUTF8, "UTF-8"},
    {kEncodingUTF32, "UTF-32"},     {kEncodingUTF16BE, "UTF-16BE"}, {kEncodingUTF16LE, "UTF-16LE"},
    {kEncodingUTF32BE, "UTF-32BE"}, {kEncodingUTF32LE, "UTF-32LE"},
};

// Several bases share one name, Shift_JIS for instance standing at 0x001, 0x420 and 0xA01, so a
// name alone does not lead back to one base.
struct BaseName {
  // Compared with the whole base field. The last row, keyed by the full kEncodingUTF8, therefore
  // matches only fields whose base holds that complete value, which DecomposeTextEncoding does not
  // produce.
  uint32_t base;
  const char* name;
};

// Applications compare these names, so their spelling stays as it is.
constexpr BaseName kBaseNames[] = {
    {0x000, "Macintosh"},
    {0x001, "Shift_JIS"},
    {0x002, "Big5"},
    {0x003, "EUC-KR"},
    {0x004, "X-MAC-ARABIC"},
    {0x005, "X-MAC-HEBREW"},
    {0x006, "X-MAC-GREEK"},
    {0x007, "X-MAC-CYRILLIC"},
    {0x009, "X-MAC-DEVANAGARI"},
    {0x00A, "X-MAC-GURMUKHI"},
    {0x00B, "X-MAC-GUJARATI"},
    {0x00C, "X-MAC-ORIYA"},
    {0x00D, "X-MAC-BENGALI"},
    {0x00E, "X-MAC-TAMIL"},
    {0x00F, "X-MAC-TELUGU"},
    {0x010, "X-MAC-KANNADA"},
    {0x011, "X-MAC-MALAYALAM"},
    {0x012, "X-MAC-SINHALESE"},
    {0x013, "X-MAC-BURMESE"},
    {0x014, "X-MAC-KHMER"},
    {0x015, "TIS-620"},
    {0x016, "X-MAC-LAOTIAN"},
    {0x017, "X-MAC-GEORGIAN"},
    {0x018, "X-MAC-ARMENIAN"},
    {0x019, "GB2312"},
    {0x01A, "X-MAC-TIBETAN"},
    {0x01B, "X-MAC-MONGOLIAN"},
    {0x01C, "X-MAC-ETHIOPIC"},
    {0x01D, "X-MAC-CE"},
    {0x01E, "X-MAC-VIETNAMESE"},
    {0x01F, "X-MAC-EXTARABIC"},
    {0x021, "Adobe-Symbol-Encoding"},
    {0x022, "X-MAC-DINGBATS"},
    {0x023, "X-MAC-TURKISH"},
    {0x024, "X-MAC-CROATIAN"},
    {0x025, "X-MAC-ICELANDIC"},
    {0x026, "X-MAC-ROMANIAN"},
    {0x027, "MacCeltic"},
    {0x028, "MacGaelic"},
    {0x029, "X-MAC-GLYPHS"},
    {0x08C, "X-MAC-FARSI"},
    {0x0EC, "X-MAC-INTUIT"},
    {0x201, "ISO-8859-1"},
    {0x202, "ISO-8859-2"},
    {0x203, "ISO-8859-3"},
    {0x204, "ISO-8859-4"},
    {0x205, "ISO-8859-5"},
    {0x206, "ISO-8859-6"},
    {0x207, "ISO-8859-7"},
    {0x208, "ISO-8859-8-I"},
    {0x209, "ISO-8859-9"},
    {0x20A, "ISO-8859-10"},
    {0x20D, "ISO-8859-13"},
    {0x20E, "ISO-8859-14"},
    {0x20F, "ISO-8859-15"},
    {0x400, "cp437"},
    {0x405, "cp737"},
    {0x406, "cp775"},
    {0x410, "cp850"},
    {0x411, "DOSGreek1"},
    {0x412, "cp852"},
    {0x413, "DOSCyrillic"},
    {0x414, "cp857"},
    {0x415, "DOSPortugese"},
    {0x416, "cp861"},
    {0x417, "DOS-862"},
    {0x418, "DOSCanadianFrench"},
    {0x419, "cp864"},
    {0x41A, "DOSNordic"},
    {0x41B, "cp866"},
    {0x41C, "IBM869"},
    {0x41D, "TIS-620"},
    {0x420, "Shift_JIS"},
    {0x421, "GBK"},
    {0x422, "EUC-KR"},
    {0x423, "Big5"},
    {0x500, "Windows-1252"},
    {0x501, "Windows-1250"},
    {0x502, "Windows-1251"},
    {0x503, "Windows-1253"},
    {0x504, "Windows-1254"},
    {0x505, "Windows-1255"},
    {0x506, "Windows-1256"},
    {0x507, "Windows-1257"},
    {0x508, "Windows-1258"},
    {0x510, "Johab"},
    {0x600, "US-ASCII"},
    {0x622, "JIS_X0208_90"},
    {0x630, "GB_2312_80"},
    {0x631, "GBK_95"},
    {0x640, "KSC_5601_87"},
    {0x820, "ISO_2022_JP"},
    {0x830, "ISO_2022_CN"},
    {0x840, "ISO_2022_KR"},
    {0x920, "EUC_JP"},
    {0x930, "EUC_CN"},
    {0x931, "EUC_TW"},
    {0x940, "EUC_KR"},
    {0xA01, "Shift_JIS"},
    {0xA02, "KOI8-R"},
    {0xA03, "Big5"},
    {0xA04, "ISO-8859-1"},
    {0xA05, "HZ_GB_2312"},
    {0xB01, "ISO-8859-1"},
    {0xC01, "EBCDIC_LatinCore"},
    {0xC02, "EBCDIC_CP037"},
    {kEncodingUTF8, "UTF-8"},
};

// Compiled applications know the members of the Encodings module by their place in this list.
// clang-format off
constexpr TextEncodingCode kListedEncodings[] = {
    kEncodingUTF8, kEncodingUTF16, kEncodingUTF32,
    0x000, 0x001, 0x002, 0x003, 0x004, 0x005, 0x006, 0x007, 0x009, 0x00A, 0x00B, 0x00C, 0x00D,
    0x00E, 0x00F, 0x010, 0x011, 0x012, 0x013, 0x014, 0x015, 0x016, 0x017, 0x018, 0x019, 0x01A,
    0x01B, 0x01C, 0x01D, 0x01E, 0x01F, 0x021, 0x022, 0x023, 0x024, 0x025, 0x026, 0x027, 0x028,
    0x201, 0x202, 0x203, 0x204, 0x205, 0x206, 0x207, 0x208, 0x209, 0x20A, 0x20D, 0x20E, 0x20F,
    0x400, 0x405, 0x406, 0x410, 0x411, 0x412, 0x413, 0x414, 0x415, 0x416, 0x417, 0x418, 0x419,
    0x41A, 0x41B, 0x41C, 0x41D, 0x420, 0x421, 0x422, 0x423, 0x500, 0x500, 0x501, 0x502, 0x503,
    0x504, 0x505, 0x506, 0x507, 0x508, 0x510, 0x600, 0xA01, 0xA02, 0xA04,
    kEncodingUTF16BE, kEncodingUTF16LE, kEncodingUTF32BE, kEncodingUTF32LE,
    GetSystemTextEncoding(),
};
// clang-format on
static_assert(std::size(kListedEncodings) == kSystemEncodingPosition);

// Not null for positions 1 to 96, because each listed code has a row in one of the two name
// tables. Outside them the unknown encoding finds no row and the result is null.
const char* NameAtPosition(int64_t position) {
  // Answered before the lookup, which would give "UTF-8" here and make the last position
  // indistinguishable by name from the first.
  if (position == kSystemEncodingPosition) return "System Default";
  return InternetName(DecomposeTextEncoding(EncodingAtPosition(position)));
}

}  // namespace

EncodingFields DecomposeTextEncoding(TextEncodingCode code) {
  const auto* found = std::ranges::find(kUnicodeFormats, code, &UnicodeFormat::code);
  // The unknown code needs its own test because the search does find it, in the UTF-7 row. Without
  // the test 0xFFFF would come apart as {0x100, 0, 1}. By contrast kEncodingUTF8 is found at index
  // 2 and gives {0x100, 0, 2}.
  if (code == kEncodingUnknown || found == std::end(kUnicodeFormats)) return {code, 0, 0};
  return {kUnicodeBase, 0, static_cast<uint32_t>(found - kUnicodeFormats)};
}

TextEncodingCode ComposeTextEncoding(const EncodingFields& fields) {
  // Outside Unicode the format is ignored as well as the variant.
  if (fields.base != kUnicodeBase) return fields.base;
  return fields.format < std::size(kUnicodeFormats) ? kUnicodeFormats[fields.format].code
                                                    : kEncodingUnknown;
}

const char* InternetName(const EncodingFields& fields) {
  if (fields.base == kUnicodeBase) {
    // Format 1 still yields "UTF-7" here although ComposeTextEncoding has no code for it. The
    // bound keeps formats from 8 upwards out of the table.
    return fields.format < std::size(kUnicodeFormats) ? kUnicodeFormats[fields.format].name
                                                      : nullptr;
  }
  const auto* found = std::ranges::find(kBaseNames, fields.base, &BaseName::base);
  return found == std::end(kBaseNames) ? nullptr : found->name;
}

TextEncodingCode EncodingAtPosition(int64_t position) {
  // Both bounds are tested on the 64-bit value before it becomes an index, so zero and negative
  // positions end here too.
  if (position < 1 || position > kSystemEncodingPosition) return kEncodingUnknown;
  return kListedEncodings[position - 1];
}

// For "Shift_JIS" the candidates are positions 5, 73 and 89. The first of them that iconv can
// convert is returned; if it can convert none, the answer is 5.
int64_t PositionOfEncodingName(const string& name) {
  int64_t firstMatch = 0;
  for (int64_t position = 1; position <= kSystemEncodingPosition; ++position) {
    if (name != string(NameAtPosition(position), kEncodingASCII)) continue;
    if (IconvNameForEncoding(EncodingAtPosition(position))) return position;
    // Set once, so that later matches do not displace the first one as the fallback.
    if (firstMatch == 0) firstMatch = position;
  }
  return firstMatch;
}

}  // namespace vell
