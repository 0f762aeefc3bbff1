#pragma once

#include <concepts>
#include <cstdint>
#include <numbers>

namespace vell {

// Angles are in radians.
inline constexpr double kFullTurn = 2 * std::numbers::pi;

// A length or coordinate in one unit. It is made from a number and computes as a double, without
// any rounding, but it neither turns into a length of another unit nor adds to one.
template <typename Unit>
struct Length {
  constexpr Length() = default;
  constexpr Length(double number) : value(number) {}
  template <typename OtherUnit>
  Length(Length<OtherUnit>) = delete;

  constexpr operator double() const { return value; }

  constexpr Length& operator+=(Length other) { return *this = value + other.value; }
  constexpr Length& operator-=(Length other) { return *this = value - other.value; }

  double value = 0.0;
};

// Device-independent units, in which panes and drawing are measured.
using Points = Length<struct PointUnit>;

// Device pixels.
using Pixels = Length<struct PixelUnit>;

void operator+(std::same_as<Points> auto, std::same_as<Pixels> auto) = delete;
void operator+(std::same_as<Pixels> auto, std::same_as<Points> auto) = delete;
void operator-(std::same_as<Points> auto, std::same_as<Pixels> auto) = delete;
void operator-(std::same_as<Pixels> auto, std::same_as<Points> auto) = delete;

// For counts and sizes; a position, which may be negative, converts by itself.
constexpr Pixels ToPixels(uint64_t count) { return static_cast<double>(count); }

// A position. Coordinates grow to the right and downwards.
struct Point {
  Points x;
  Points y;

  bool operator==(const Point&) const = default;
};

struct PixelsPoint {
  Pixels x;
  Pixels y;
};

}  // namespace vell
