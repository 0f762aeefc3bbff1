#include "core/string/string_functions.h"

#include "core/encoding/conversion.h"

namespace vell {

int64_t inStrZeroBased(int64_t start, StringRef source, StringRef find, SearchUnits units) {
  return FindNoCase(OneBased(start), source, find, units) - 1;
}

int64_t inStrBZeroBased(int64_t start, StringRef source, StringRef find) {
  return GetStringOps().InStrB(source, find, OneBased(start)) - 1;
}

bool stringContains(StringRef source, StringRef find) {
  return find.IsEmpty() || FindNoCase(1, source, find, SearchUnits::kBytes) > 0;
}

std::vector<string> splitToVector(StringRef source, StringRef separator) {
  std::vector<string> fields;
  GetStringOps().Split(source, separator,
                       [&](string field) { fields.push_back(std::move(field)); });
  return fields;
}

std::vector<string> splitToVectorAtChar(StringRef source, char32_t separator) {
  return splitToVector(ConvertStringEncoding(source, kEncodingUTF8),
                       StringFromCodePoint(separator));
}

string stripAmpersandsCopy(StringRef caption, uint32_t* mnemonic) {
  if (mnemonic) *mnemonic = 0;
  const string ampersand('&');
  std::vector<string> parts = splitToVector(caption, ampersand);
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].IsEmpty()) {
      // The marker was doubled or last; the part after a doubled one is plain text.
      parts[i++] = ampersand;
    } else if (mnemonic) {
      *mnemonic = static_cast<uint32_t>(GetStringOps().Asc(parts[i]));
    }
  }
  return GetStringOps().Join(parts, {});
}

std::vector<std::pair<string, string>> splitKeyValuePairs(StringRef text, StringRef keySeparator,
                                                          StringRef recordSeparator) {
  if (keySeparator.IsEmpty() || recordSeparator.IsEmpty()) return {};
  const std::vector<string> records = splitToVector(text, recordSeparator);
  if (records.size() < 2) return {};

  std::vector<std::pair<string, string>> pairs;
  for (const string& record : records) {
    const std::vector<string> fields = splitToVector(record, keySeparator);
    if (fields.size() > 1) pairs.emplace_back(fields[0], fields[1]);
  }
  return pairs;
}

}  // namespace vell
