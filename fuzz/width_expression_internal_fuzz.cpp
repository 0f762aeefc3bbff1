// Input: a list box's ColumnWidths, width expressions split by commas, and the width of the list
// before them. Every column must get a width that is a number, no expression may be read as two
// kinds, and a value written back as the list box writes it must read back as the same kind with
// the same value to the digits that it keeps.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ui/listbox/width_expression.h"

namespace {

using namespace vell;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The fields as ColumnWidths gives them to the columns: blanks and tabs around each are dropped.
std::vector<string> Fields(std::string_view widths) {
  std::vector<string> fields;
  for (;;) {
    const size_t comma = widths.find(',');
    std::string_view field = widths.substr(0, comma);
    const size_t first = field.find_first_not_of(" \t");
    field = first == field.npos ? std::string_view()
                                : field.substr(first, field.find_last_not_of(" \t") - first + 1);
    fields.emplace_back(field, kEncodingUTF8);
    if (comma == widths.npos) return fields;
    widths.remove_prefix(comma + 1);
  }
}

void CheckRewritten(WidthKind kind, double value) {
  if (kind != WidthKind::kPoints && kind != WidthKind::kPercent) return;
  if (!std::isfinite(value)) return;
  string text = FormatWidthNumber(value);
  if (kind == WidthKind::kPercent) text = Concatenate(text, string("%", kEncodingASCII));
  double again = 0;
  const WidthKind reread = ParseWidthExpression(text, again);
  Require(reread == kind || (kind == WidthKind::kPoints && !std::isfinite(again)));
  // Seven significant digits, or below 1 seven decimals.
  Require(std::fabs(again - value) <= std::max(std::fabs(value) * 1e-6, 1e-7));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto total = static_cast<Points>(input.ConsumeIntegralInRange<int32_t>(0, 100000));
  const std::string widths = input.ConsumeRemainingBytesAsString();
  const std::vector<string> fields = Fields(widths);

  double remaining = total;
  double shares = 0;
  for (size_t index = 0; index < fields.size(); ++index) {
    double value = -1;
    const WidthKind kind = ParseWidthExpression(fields[index], value);
    Require(kind == ClassifyWidthExpression(fields[index]));
    Require(value >= 0);
    CheckRewritten(kind, value);
    const Points width = EvaluateWidthExpression(
        total, fields[index], remaining, static_cast<int64_t>(fields.size() - index), shares);
    Require(width >= 0 && std::isfinite(width));
  }
  Require(!std::isnan(remaining));
  return 0;
}
