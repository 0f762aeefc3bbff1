#include "ui/listbox/width_expression.h"

#include <cmath>

#include "base/saturate.h"
#include "values/number/number_format.h"
#include "vell/number.h"

namespace vell {

WidthKind ParseWidthExpression(const string& text, double& value) {
  if (text.IsEmpty()) {
    value = 1;
    return WidthKind::kShare;
  }
  // What Val reads as no number ("NaN") or as an infinity ("Inf", "1e999") counts as nothing, as a
  // negative number does: neither could be added to the widths or the shares and taken off again.
  const double number = StringVal(text.Get());
  value = std::isfinite(number) && number > 0 ? number : 0;
  switch (text[text.Length() - 1]) {
    case '%': return WidthKind::kPercent;
    case '*':
      if (text.Length() == 1) value = 1;
      return WidthKind::kShare;
    default: break;
  }
  const uint8_t last = text[text.Length() - 1];
  return last >= '0' && last <= '9' ? WidthKind::kPoints : WidthKind::kInvalid;
}

WidthKind ClassifyWidthExpression(const string& text) {
  double value = 0;
  return ParseWidthExpression(text, value);
}

Points EvaluateWidthExpression(Points total, const string& text, double& remaining,
                               int64_t columnsLeft, double& shareSum) {
  const double equalPart = columnsLeft > 0 ? remaining / static_cast<double>(columnsLeft) : 0;
  const int32_t fallback = std::max(Saturate<int32_t>(equalPart), 0);
  double value = 0;
  double width = 0;
  switch (ParseWidthExpression(text, value)) {
    case WidthKind::kPoints: width = Saturate<int32_t>(value); break;
    case WidthKind::kPercent: width = Saturate<int32_t>(total * (value / 100)); break;
    case WidthKind::kShare: shareSum += value; break;
    case WidthKind::kInvalid: width = fallback; break;
  }
  remaining -= width;
  return width;
}

string FormatWidthNumber(double value) {
  return FormatDoubleSignificant(Notation::kAutomatic, 7, value);
}

}  // namespace vell
