#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "graphics/drawing/graphics.h"
#include "graphics/shapes/outline.h"

namespace vell {

// Draws shapes through a Graphics, and leaves both as it found them. One is made for each drawing.
class ShapePlotter {
 public:
  // The shapes' (0, 0) lies at `origin`; they are drawn as if they had been moved by `shift`.
  ShapePlotter(Graphics& graphics, Point origin, ShapePoint shift = {});

  // Null draws nothing.
  void DrawObject(const Object2D* shape);

 private:
  using BandMaker = Outline (*)(const Outline& outline, double width);

  void DrawGroup(const Group2D& group);
  void DrawOvalShape(const OvalShape& oval);
  void DrawStringShape(const StringShape& shape);
  void DrawPixmapShape(const PixmapShape& pixmap);
  void DrawPixmapImage(const PixmapShape& pixmap, Drawable& image);
  void DrawClosedShape(const Object2D& shape, const Outline& outline);
  void DrawClosedBorder(const Object2D& shape, const Outline& outline);
  void DrawOpenShape(const Object2D& shape, const Outline& outline, BandMaker makeBand);

  void FillPolygon(const Outline& polygon);
  void DrawLines(ShapePoint start, std::span<const ShapePoint> points);
  void UseFill(const Object2D& shape);
  void UseBorder(const Object2D& shape);
  void ApplyTextStyle(const StringShape& shape);
  void RotateAbout(double angle, ShapePoint center);

  // In the coordinates of the Graphics.
  Point Placed(ShapePoint point) const;

  // Text and pictures keep to whole points of the origin, which keeps them sharp.
  ShapePoint WholeOrigin() const;

  Graphics& mGraphics;
  ShapePoint mOrigin;
  ShapePoint mShift;
  std::vector<const Group2D*> mOpenGroups;  // outermost first
  size_t mRepeatedGroups = 0;               // how often a group was drawn inside itself
};

// The plotter of vector pictures.
void PlotGroup(Graphics& graphics, RuntimeObject* group, Point origin);

}  // namespace vell
