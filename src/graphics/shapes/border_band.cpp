#include "graphics/shapes/border_band.h"

#include <cmath>

namespace vell {
namespace {

struct Segment {
  ShapePoint from;
  ShapePoint to;
};

// The segment moved sideways; for a clockwise outline a positive distance is outwards.
Segment OffsetSegment(ShapePoint from, ShapePoint to, double distance) {
  const ShapePoint step = to - from;
  const double length = std::sqrt(DistanceSquared(from, to));
  const ShapePoint shift = length == 0 ? ShapePoint{2 * distance, -distance}
                                       : ShapePoint{step.y, -step.x} * (distance / length);
  return {from + shift, to + shift};
}

double Cross(ShapePoint a, ShapePoint b) { return a.x * b.y - a.y * b.x; }

// Where the lines of the two segments cross, or the end of the second if they are parallel.
ShapePoint Joint(const Segment& previous, const Segment& current) {
  constexpr double kParallelLimit = 1e-10;
  const ShapePoint before = previous.to - previous.from;
  const ShapePoint after = current.to - current.from;
  const double denominator = Cross(before, after);
  if (std::abs(denominator) < kParallelLimit) return current.to;
  return previous.from + before * (Cross(after, previous.from - current.from) / denominator);
}

// Adds a joint for each of the outline's first `count` edges, moved sideways. Gives the last edge.
Segment AppendJoints(Outline& joints, const Outline& outline, size_t count, Segment previous,
                     double distance) {
  for (size_t i = 0; i < count; ++i) {
    const Segment current = OffsetSegment(outline[i], outline[(i + 1) % outline.size()], distance);
    joints.push_back(Joint(previous, current));
    previous = current;
  }
  return previous;
}

Outline OffsetClosedOutline(const Outline& outline, double distance) {
  Outline joints;
  AppendJoints(joints, outline, outline.size(),
               OffsetSegment(outline.back(), outline.front(), distance), distance);
  joints.push_back(joints.front());
  return joints;
}

Outline OffsetArcOutline(const Outline& outline, double distance) {
  const size_t edges = outline.size() - 2;
  const ShapePoint center = outline.back();
  Outline joints;
  const Segment last = AppendJoints(joints, outline, edges, {center, outline.front()}, distance);
  joints.push_back(Joint(last, {outline[edges], center}));
  return joints;
}

Outline OffsetOpenOutline(const Outline& outline, double distance) {
  const Segment first = OffsetSegment(outline[0], outline[1], distance);
  Outline joints;
  const Segment last = AppendJoints(joints, outline, outline.size() - 2, first, distance);
  joints.front() = first.from;
  joints.push_back(last.to);
  return joints;
}

// Along one side and back along the other, so that what both enclose stays empty.
Outline Band(Outline (*offset)(const Outline&, double), const Outline& outline, double width) {
  Outline band = offset(outline, -width / 2);
  const Outline otherSide = offset(outline, width / 2);
  band.insert(band.end(), otherSide.rbegin(), otherSide.rend());
  return band;
}

}  // namespace

Outline ClosedBand(const Outline& outline, double width) {
  return Band(OffsetClosedOutline, outline, width);
}

Outline ArcBand(const Outline& outline, double width) {
  return Band(OffsetArcOutline, outline, width);
}

Outline CurveBand(const Outline& outline, double width) {
  return Band(OffsetOpenOutline, outline, width);
}

}  // namespace vell
