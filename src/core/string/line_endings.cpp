#include "core/string/line_endings.h"

#include <new>
#include <vector>

#include "core/encoding/character_tables.h"
#include "core/encoding/conversion.h"
#include "core/string/finder.h"
#include "core/string/string_ops.h"

namespace vell {
namespace {

// The text before, between and after the line endings, which are given as code units.
std::vector<std::string_view> SplitLines(StringRef source, char32_t carriageReturn,
                                         char32_t lineFeed) {
  const std::string_view bytes = source.View();
  const TextEncodingCode encoding = source.Encoding();
  const size_t unitSize = CodeUnitSize(encoding);

  std::vector<std::string_view> lines;
  size_t lineStart = 0;
  char32_t previous = 0;
  for (size_t offset = 0; offset + unitSize <= bytes.size(); offset += unitSize) {
    const char32_t unit = unitSize == 1 ? static_cast<uint8_t>(bytes[offset])
                                        : CodeUnitAt(bytes.substr(offset), encoding);
    if (unit == carriageReturn || unit == lineFeed) {
      const bool completesPair = unit == lineFeed && previous == carriageReturn;
      if (!completesPair) lines.push_back(bytes.substr(lineStart, offset - lineStart));
      lineStart = offset + unitSize;
    }
    previous = unit;
  }
  lines.push_back(bytes.substr(lineStart));
  return lines;
}

}  // namespace

string ReplaceLineEndings(StringRef source, StringRef replacement) try {
  const TextEncodingCode encoding = source.Encoding();
  const string carriageReturn = ConvertStringEncoding(string('\r'), encoding);
  const string lineFeed = ConvertStringEncoding(string('\n'), encoding);
  if (lineFeed.IsEmpty()) return string(source);

  const auto lines = SplitLines(source, CodeUnitAt(carriageReturn.View(), encoding),
                                CodeUnitAt(lineFeed.View(), encoding));
  if (lines.size() == 1) return string(source);

  const string ending = ConvertStringEncoding(LabelledForUseIn(replacement, encoding), encoding);
  return JoinAround(lines, encoding, ending == lineFeed ? lineFeed : ending);
} catch (const std::bad_alloc&) {
  return {};
}

}  // namespace vell
