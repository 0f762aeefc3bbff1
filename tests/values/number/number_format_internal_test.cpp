/*
 * Checks FormatDoubleSignificant against the C library's printf, in fixed and in scientific
 * notation. Both tests build one list of doubles, hand-picked ones first and random ones after,
 * and run it through several digit counts. The helpers reshape printf's text into the form
 * expected of the formatter, so a mismatch may lie in either. Constant seeds make a failing value
 * come back on the next run.
 */
#include "values/number/number_format.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "tests/support/runtime.h"

namespace test {
namespace {

// What printf gives with as many decimals as the digits leave beside the whole part, without
// trailing zeros.
std::string Printed(int digits, double value) {
  // Divides by ten until the rest is below 1, so 123456.5 gives 6 and 0.05 gives 0. An infinity
  // would never leave this loop, so pass finite values only.
  int whole = 0;
  for (double rest = std::fabs(value); rest >= 1; rest /= 10) ++whole;
  char text[512];
  // With 7 digits, 123456.5 keeps 7 - 6 = 1 decimal; with 2 the difference is negative, and the
  // whole part is still printed in full.
  std::snprintf(text, sizeof text, "%.*f", std::max(digits - whole, 0), value);
  std::string printed = text;
  // Without a point the zeros belong to the whole part: "100" must not shrink to "1".
  if (printed.find('.') != std::string::npos) {
    printed.erase(printed.find_last_not_of('0') + 1);
    if (printed.back() == '.') printed.pop_back();
  }
  // A small negative value can round to "-0", which is expected without its sign.
  if (printed.find_first_not_of("-0") == std::string::npos) return "0";
  return printed;
}

// What printf gives with one digit before the point, and the exponent without its leading zeros.
std::string PrintedScientific(int digits, double value) {
  char text[512];
  // The digit before the point counts too, hence one decimal fewer. Negative zero is replaced, as
  // printf would show its sign.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value == 0 ? 0 : value);
  std::string printed = text;
  if (printed.ends_with("nan")) return "NaN";
  // An infinity has no 'e': npos + 1 wraps to 0 and the text stays as it is. "2.5e-05" becomes
  // "2.5e-5", while "9.5e+00" loses both zeros and ends in "e+".
  if (const size_t sign = printed.find('e') + 1; sign != 0) {
    printed.erase(sign + 1, printed.find_first_not_of('0', sign + 1) - sign - 1);
  }
  return printed;
}

TEST(FormatDoubleSignificant, RoundsAsPrintfDoesInScientificNotation) {
  std::mt19937_64 random(11);
  std::vector<double> values = {0.0,      -0.0,      1,      -1,    9.5,
                                0.5,      2.5e-5,    1e-320, 1e300, 1e100,
                                INFINITY, -INFINITY, NAN,    -NAN,  9.9999999999999995e22};
  std::uniform_int_distribution<uint64_t> bits;
  // Arbitrary bit patterns reach subnormals, huge exponents and NaNs, which a uniform range of
  // values would hardly touch.
  for (int i = 0; i < 50000; ++i) values.push_back(std::bit_cast<double>(bits(random)));
  for (const int digits : {1, 2, 7, 15, 17, 20}) {
    for (const double value : values) {
      ASSERT_EQ(vell::FormatDoubleSignificant(vell::Notation::kScientific, digits, value).View(),
                PrintedScientific(digits, value))
          << digits << " digits of " << value;
    }
  }
}

TEST(FormatDoubleSignificant, RoundsAsPrintfDoesInFixedNotation) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-5, 15);
  std::vector<double> values = {
      0.0,   -0.0,         0.5,      1,    100,   0.1,        1e6,    123456.5,
      -2.25, 0.000015,     1e15 - 1, 4.35, 0.05,  999999.95,  1.005,  2.675,
      1e-5,  9.9999999995, 2.5,      3.5,  0.125, 1e15 - 0.5, 5e-324, 2.2250738585072014e-308};
  // Bit patterns of positive doubles rise with their values, so this range yields doubles from 0
  // to 1e16.
  std::uniform_int_distribution<uint64_t> bits(0, std::bit_cast<uint64_t>(1e16));
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, exponent(random));
    values.push_back((i % 2 ? -1 : 1) * magnitude);
    values.push_back(std::round(magnitude * 100) / 100);
    // Odd steps end in .5, an exact tie wherever no decimal is left.
    values.push_back(static_cast<double>(i) * 0.5);
    values.push_back(std::bit_cast<double>(bits(random)));
  }
  for (const int digits : {0, 1, 2, 3, 5, 7, 10, 14, 15, 16, 17, 20}) {
    for (const double value : values) {
      ASSERT_EQ(vell::FormatDoubleSignificant(vell::Notation::kFixed, digits, value).View(),
                Printed(digits, value))
          << digits << " digits of " << value;
    }
  }
}

}  // namespace
}  // namespace test
