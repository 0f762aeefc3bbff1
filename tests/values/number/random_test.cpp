/*
 * Pins the sequences of two generators: the rnd and srnd functions, which share one state between
 * calls, and the Random object, which carries its own. Expected values depend on the order of the
 * calls, since a draw moves the state on; inserting one shifts what follows.
 */
#include "tests/support/runtime.h"
#include "vell/arithmetic.h"

// The pinned draws come from a separate implementation in Python.
namespace test {
namespace {

Object Seeded(double seed) {
  Object random = New("Random");
  RandomSeedSetter(random, 0, seed);
  return random;
}

// Elements of a braced list are evaluated left to right, so the draws land in the order in which
// they were made.
std::vector<double> Draw(RuntimeObject* random) {
  return {RandomNumber(random), RandomNumber(random), RandomNumber(random)};
}

TEST(Rnd, KeepsItsSequence) {
  // The result of srnd tells of the state before the call: 0 here, and 177938712 once four draws
  // have followed. This first expectation needs a generator that nothing has touched.
  EXPECT_EQ(srnd(123456789.9), 0);
  // Dividing by 1048576, a power of two, is exact, so the draws can be compared without a
  // tolerance.
  for (const double step : {972028, 305320, 984571, 729368}) EXPECT_EQ(rnd(), step / 1048576);
  EXPECT_EQ(srnd(0), 177938712);
  EXPECT_LT(rnd(), 1);
  EXPECT_NE(srnd(0), 0);
}

TEST(Rnd, KeepsThirtyOneBitsOfASeedFromBeyondItsRange) {
  const struct {
    double seed;
    int steps[4];
    double last;
  } kCases[] = {
      {1e12, {376918, 734155, 539968, 226104}, 1753445176},
      {-1e12, {671657, 620210, 376219, 709183}, 1782239807},
      {0x1p40 + 3, {281182, 16302, 404695, 252082}, 1776539826},
  };
  for (const auto& row : kCases) {
    srnd(row.seed);
    for (const double step : row.steps) EXPECT_EQ(rnd(), step / 1048576) << row.seed;
    // Seeding again returns the state that the four draws left behind.
    EXPECT_EQ(srnd(row.seed), row.last);
  }
}

TEST(Random, KeepsItsSequence) {
  const Object random = Seeded(4000000042);
  EXPECT_EQ(RandomSeedGetter(random, 0), 4000000042);
  EXPECT_EQ(RandomNumber(random), 0.71983388);
  EXPECT_EQ(RandomNumber(random), 0.84900455);
  EXPECT_EQ(RandomNumberLessThan(random, 1000), 496);
  EXPECT_EQ(RandomNumberInRangeMinMax(random, -10, 10), 8);
  EXPECT_NEAR(RandomGaussian(random), -1.0287555579130452, 1e-12);
  EXPECT_EQ(RandomNumber(Seeded(-5)), 0.80711944);
}

TEST(Random, GaussianKeepsItsSequenceThroughWedgesAndTails) {
  const Object random = Seeded(7);
  double sum = 0;
  double squares = 0;
  // Two sums stand in for 20000 pinned values; a single different draw would shift them. The
  // squares average close to 1.
  for (int i = 0; i < 20000; ++i) {
    const double value = RandomGaussian(random);
    sum += value;
    squares += value * value;
  }
  EXPECT_NEAR(sum, -124.34266176, 1e-6);
  EXPECT_NEAR(squares, 20303.94503045, 1e-6);
}

TEST(Random, StartsFromTheClockSeedThatItsSeedPropertyShows) {
  const Object random = New("Random");
  const double seed = RandomSeedGetter(random, 0);
  EXPECT_EQ(Draw(random), Draw(Seeded(seed)));
}

TEST(Random, RandomizeSeedChangesOnlyTheSeedProperty) {
  const Object randomized = Seeded(1);
  const Object untouched = Seeded(1);
  EXPECT_EQ(Draw(randomized), Draw(untouched));

  // Both objects stand after their third draw. Had this call restarted the sequence, the next
  // three draws would differ.
  RandomizeSeed(randomized);
  EXPECT_NE(RandomSeedGetter(randomized, 0), 1);
  EXPECT_EQ(Draw(randomized), Draw(untouched));
}

TEST(Random, InRangeCoversTheWidestRanges) {
  const Object random = Seeded(3);
  int negatives = 0;
  for (int i = 0; i < 1000; ++i) {
    // From -1 to INT64_MAX there are 2^63 + 1 values, more than a signed 64-bit width can hold;
    // the full range below has 2^64.
    EXPECT_GE(RandomNumberInRangeMinMax(random, -1, INT64_MAX), -1);
    EXPECT_EQ(RandomNumberInRangeMinMax(random, 5, 5), 5);
    negatives += RandomNumberInRangeMinMax(random, INT64_MIN, INT64_MAX) < 0;
  }
  // Half of the full range is negative, so about 500 of 1000 draws should be.
  EXPECT_NEAR(negatives, 500, 100);
}

}  // namespace
}  // namespace test
