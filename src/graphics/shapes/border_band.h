// A thick border is not stroked: it is the area between two copies of an outline, moved to either
// side and mitred at the joints. Each function gives that area as one polygon.
#pragma once

#include "graphics/shapes/outline.h"

namespace vell {

// A hollow ring all around an outline that is not empty.
Outline ClosedBand(const Outline& outline, double width);

// These run along what GetArcPoints and GetCurvePoints give, without the closing point. The ends
// of the first are cut along the radii, those of the second square.
Outline ArcBand(const Outline& outline, double width);
Outline CurveBand(const Outline& outline, double width);

}  // namespace vell
