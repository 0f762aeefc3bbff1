/*
 * Gives the language runtime its floating-point maths functions, nearly all by handing the
 * argument to the C library. Arc cosine and arc sine check their domain before the call. Maximum
 * and minimum share Extreme, which settles the two fixed arguments first and then runs through the
 * array, so the two differ just in the comparison they pass.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "values/array/array.h"
#include "vell/arithmetic.h"

namespace vell {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Between the first two values a NaN makes the second win; after that, NaNs change nothing.
template <typename Compare>
double Extreme(Compare beats, RuntimeArray* more, double a, double b) {
  // If b is NaN, it becomes best and stays, since no later comparison with it succeeds.
  double best = beats(a, b) ? a : b;
  for (const double value : ArrayToVector<double>(more)) {
    if (beats(value, best)) best = value;
  }
  return best;
}

}  // namespace
}  // namespace vell

using namespace vell;

double RuntimeACos(double value) { return std::fabs(value) > 1 ? kNaN : std::acos(value); }
double RuntimeASin(double value) { return std::fabs(value) > 1 ? kNaN : std::asin(value); }
double RuntimeATan(double value) { return std::atan(value); }
double RuntimeATan2(double y, double x) { return std::atan2(y, x); }
double RuntimeCos(double value) { return std::cos(value); }
double RuntimeSin(double value) { return std::sin(value); }
double RuntimeTan(double value) { return std::tan(value); }
double RuntimeExp(double value) { return std::exp(value); }
double RuntimeLog(double value) { return std::log(value); }
double RuntimeSqrt(double value) { return std::sqrt(value); }
double RuntimePow(double base, double exponent) { return std::pow(base, exponent); }
double RuntimeCeil(double value) { return std::ceil(value); }
double RuntimeFloor(double value) { return std::floor(value); }
double RuntimeRound(double value) { return std::round(value); }

// Not fabs: a negative zero keeps its sign.
double RuntimeAbs(double value) { return value < 0 ? -value : value; }

// NaN fails both comparisons and gives 0, as do both zeros.
int64_t RuntimeSign(double value) {
  if (value < 0) return -1;
  return value > 0 ? 1 : 0;
}

double RuntimeMax(RuntimeArray* more, double a, double b) {
  return Extreme(std::greater(), more, a, b);
}

double RuntimeMin(RuntimeArray* more, double a, double b) {
  return Extreme(std::less(), more, a, b);
}
