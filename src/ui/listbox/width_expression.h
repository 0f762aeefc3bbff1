// The text by which an application gives a list box column its width: a number of points ("120"),
// a percentage of the row area ("25%"), or a share of what the other columns leave ("2*"; "*" and
// the empty text are one share).
#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "graphics/geometry/units.h"

namespace vell {

enum class WidthKind : int32_t { kPoints = 0, kPercent = 1, kShare = 2, kInvalid = 3 };

// The kind is decided by the last byte, the value is the text's leading number, at least 0.
WidthKind ParseWidthExpression(const string& text, double& value);
WidthKind ClassifyWidthExpression(const string& text);

// One column of a layout over `total` points, from left to right. `remaining` is what the columns
// so far have left of the total, `columnsLeft` counts this one and those after it, and the weights
// of shares are added to `shareSum`: a share is given its width once the sum is known, and counts 0
// here. An expression that cannot be read takes an equal part of what is left.
Points EvaluateWidthExpression(Points total, const string& text, double& remaining,
                               int64_t columnsLeft, double& shareSum);

// A number as a width expression writes it: up to seven significant digits.
string FormatWidthNumber(double value);

}  // namespace vell
