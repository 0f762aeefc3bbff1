// Changing the case of Strings, and ordering them.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/three_way.h"
#include "core/encoding/character_tables.h"
#include "core/encoding/conversion.h"
#include "core/encoding/unicode.h"
#include "core/string/case_mapping.h"
#include "core/string/string_ops.h"

namespace vell {
namespace {

// Maps a text of double-byte characters one character at a time, so that every character that
// keeps its case keeps its bytes. Null unless the characters, read one by one, make up `utf8`.
template <typename Map>
std::optional<string> MapEachCharacter(StringRef text, const LeadByteSet& leads,
                                       std::string_view utf8, Map& map) {
  const TextEncodingCode encoding = text.Encoding();
  std::string result;
  std::string readOneByOne;
  for (std::string_view rest = text.View(); !rest.empty();) {
    const std::string_view character = rest.substr(0, leads.CharLength(rest));
    rest.remove_prefix(character.size());
    const string code = ConvertStringEncodingExactly(string(character, encoding), kEncodingUTF8);
    const string mapped = MapUTF8(code.View(), std::ref(map));
    const string changed =
        mapped.View() == code.View() ? string() : ConvertStringEncodingExactly(mapped, encoding);
    result.append(changed.IsEmpty() ? character : changed.View());
    readOneByOne.append(code.View());
  }
  if (readOneByOne != utf8) return std::nullopt;
  return string(result, encoding);
}

// Maps by Unicode, by way of UTF-8 if need be. A String that cannot make that trip exactly is
// unchanged, and so is one without a letter to change: the trip may give other bytes for the same
// character, as for the duplicates of Shift-JIS, which is why the characters that keep their case
// then keep their bytes too.
template <typename Map>
string MapCharacters(StringRef text, Map map) {
  const TextEncodingCode encoding = text.Encoding();
  if (IsUTF16Encoding(encoding)) return MapUTF16(text.View(), map, encoding);
  if (encoding == kEncodingUTF8 || encoding == kEncodingASCII) {
    return MapUTF8(text.View(), map, encoding);
  }
  const string utf8 = ConvertStringEncodingExactly(text, kEncodingUTF8);
  if (utf8.Encoding() != kEncodingUTF8) return string(text);
  const string mapped = MapUTF8(utf8.View(), map);
  if (mapped.View() == utf8.View()) return string(text);
  const string converted = ConvertStringEncodingExactly(mapped, encoding);
  if (converted.IsEmpty()) return string(text);

  const LeadByteSet* leads = GetDoubleByteParseTable(encoding);
  if (!leads || encoding == kEncodingISO2022JP ||
      ConvertStringEncodingExactly(utf8, encoding).View() == text.View()) {
    return converted;
  }
  return MapEachCharacter(text, *leads, utf8.View(), map).value_or(converted);
}

using ByteMap = std::array<uint8_t, 256> SingleByteCharacterTable::*;

string ChangeCase(StringRef text, ByteMap byteMap, char32_t (*unicodeMap)(char32_t)) {
  if (text.Encoding() == kEncodingUnknown) return MapUTF8(text.View(), unicodeMap);
  const SingleByteCharacterTable* table = GetSingleByteCharacterTable(text.Encoding());
  if (!table) return MapCharacters(text, unicodeMap);

  return WriteString(text.Length(), text.Encoding(), [&](char* out) {
    for (const uint8_t byte : text.View()) *out++ = static_cast<char>((table->*byteMap)[byte]);
    return out;
  });
}

int32_t CompareCodePoints(char32_t a, char32_t b, CaseRule rule) {
  return rule == CaseRule::kIgnore ? CompareThreeWay(UnicodeToUpper(a), UnicodeToUpper(b))
                                   : CompareThreeWay(a, b);
}

std::string_view TakeUTF8Sequence(std::string_view& text) {
  const std::string_view sequence = text.substr(0, UTF8SequenceLength(text.front()));
  text.remove_prefix(sequence.size());
  return sequence;
}

int32_t CompareUTF8(std::string_view a, std::string_view b, CaseRule rule) {
  const int32_t byLength = CompareThreeWay(a.size(), b.size());
  while (!a.empty() && !b.empty()) {
    if (a.front() == b.front() && static_cast<uint8_t>(a.front()) < 0x80) {
      a.remove_prefix(1);
      b.remove_prefix(1);
      continue;
    }
    const std::string_view first = TakeUTF8Sequence(a);
    const std::string_view second = TakeUTF8Sequence(b);
    const char32_t firstCode = DecodeUTF8(first);
    const char32_t secondCode = DecodeUTF8(second);
    // Different malformed sequences can decode to one code.
    const int32_t order = firstCode == secondCode ? CompareBytes(first, second)
                                                  : CompareCodePoints(firstCode, secondCode, rule);
    if (order != 0) return order;
  }
  return byLength;
}

int32_t CompareUTF16(std::string_view a, std::string_view b, CaseRule rule) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t offset = 0; offset + sizeof(char16_t) <= common; offset += sizeof(char16_t)) {
    const int32_t order = CompareCodePoints(LoadUnaligned<char16_t>(&a[offset]),
                                            LoadUnaligned<char16_t>(&b[offset]), rule);
    if (order != 0) return order;
  }
  return CompareThreeWay(a.size() / sizeof(char16_t), b.size() / sizeof(char16_t));
}

int32_t CompareByWeight(std::string_view a, std::string_view b,
                        const SingleByteCharacterTable& table, CaseRule rule) {
  const auto weight = [&](uint8_t byte) {
    return SortWeight(rule == CaseRule::kIgnore ? table.upper[byte] : byte);
  };
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (const int32_t order = CompareThreeWay(weight(a[i]), weight(b[i]))) return order;
  }
  return CompareThreeWay(a.size(), b.size());
}

int32_t CompareIn(TextEncodingCode encoding, std::string_view a, std::string_view b,
                  CaseRule rule) {
  if (encoding == kEncodingUTF8 || encoding == kEncodingASCII) return CompareUTF8(a, b, rule);
  if (encoding == kEncodingUTF16) return CompareUTF16(a, b, rule);
  if (const SingleByteCharacterTable* table = GetSingleByteCharacterTable(encoding)) {
    return CompareByWeight(a, b, *table, rule);
  }
  if (rule == CaseRule::kExact) return CompareBytes(a, b);
  return CompareThreeWay(CompareIgnoringASCIICase(a, b, encoding), 0);
}

}  // namespace

int32_t CompareUTF8Text(std::string_view a, std::string_view b, CaseRule rule) {
  return CompareUTF8(a, b, rule);
}

string StringOpsClassic::Lowercase(StringRef text) const {
  return ChangeCase(text, &SingleByteCharacterTable::lower, UnicodeToLower);
}

string StringOpsClassic::Uppercase(StringRef text) const {
  return ChangeCase(text, &SingleByteCharacterTable::upper, UnicodeToUpper);
}

string StringOpsClassic::Titlecase(StringRef text) const {
  return MapCharacters(text, [beginsWord = true](char32_t code) mutable {
    return std::exchange(beginsWord, IsWhitespace(code)) ? UnicodeToUpper(code)
                                                         : UnicodeToLower(code);
  });
}

int32_t StringOpsBase::CompareBytes(StringRef a, StringRef b) const {
  return vell::CompareBytes(a.View(), b.View());
}

int32_t StringOpsClassic::Compare(StringRef a, StringRef b, CaseRule rule) const {
  if (a.Get() == b.Get()) return 0;
  // An empty String sorts first even against bytes that make no character in their encoding.
  if (a.IsEmpty() || b.IsEmpty()) return CompareThreeWay(a.Length(), b.Length());
  return WithCompatibleBytes(a, b, [rule](auto first, auto second, TextEncodingCode encoding) {
    return CompareIn(encoding, first, second, rule);
  });
}

}  // namespace vell
