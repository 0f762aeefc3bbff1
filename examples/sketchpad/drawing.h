// What a drawing is made of, and how it looks.
#pragma once

#include <cstdint>
#include <vector>

#include "standin/values.h"

namespace sketchpad {

// All measures are in points, and colours are 0xRRGGBB.
inline constexpr int kPaperWidth = 720;
inline constexpr int kPaperHeight = 520;
inline constexpr uint32_t kPaperColor = 0xFFFFFF;
inline constexpr int kMinPenWidth = 1;
inline constexpr int kMaxPenWidth = 32;

// A stroke may leave the paper, but no coordinate is further from 0 than this.
inline constexpr int kMaxCoordinate = 10'000;

enum class Tool { kPen, kLine, kRectangle, kOval, kEraser };

struct Style {
  Tool tool = Tool::kPen;
  uint32_t color = 0x000000;
  int width = 4;
  bool isFilled = false;  // Matters to rectangles and ovals.

  bool IsFreehand() const { return tool == Tool::kPen || tool == Tool::kEraser; }
  bool operator==(const Style&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

// What one drag of the mouse leaves. It has at least one point.
struct Stroke {
  Style style;
  std::vector<Point> points;

  bool operator==(const Stroke&) const = default;
};

// Oldest first.
using Drawing = std::vector<Stroke>;

// `g` is any Graphics: that of a canvas, of a Picture or of a printed page.
void Paint(RuntimeObject* g, const Stroke& stroke);
void Paint(RuntimeObject* g, const Drawing& drawing);

// A Picture of the paper with the drawing on it.
standin::Object Render(const Drawing& drawing);

}  // namespace sketchpad
