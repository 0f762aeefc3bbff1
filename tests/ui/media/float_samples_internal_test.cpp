// The peak and the scaling of float samples, on every kind of instructions that this processor has.

#include "ui/media/float_samples.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "tests/support/runtime.h"

namespace vell {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::vector<SampleInstructions> EveryKindHere() {
  std::vector<SampleInstructions> kinds;
  for (const SampleInstructions kind :
       {SampleInstructions::kPortable, SampleInstructions::kAVX, SampleInstructions::kAVX512}) {
    if (kind <= WidestSampleInstructions()) kinds.push_back(kind);
  }
  return kinds;
}

// Longer than a few of the widest vectors, with a tail that none fills.
constexpr size_t kLength = 4 * 64 + 13;

struct Scaled {
  float sample;
  int16_t twice;
};

// Each one times 2.
constexpr Scaled kTwice[] = {
    {0.25f, 0},
    {-0.75f, -1},
    {1234.567f, 2469},
    {-1234.567f, -2469},
    {16383.5f, 32767},
    {16383.75f, 32767},
    {16384.0f, 32767},
    {1e30f, 32767},
    {-16383.75f, -32767},
    {-16384.0f, -32768},
    {-16384.25f, -32768},
    {-1e30f, -32768},
    {kInfinity, 32767},
    {-kInfinity, -32768},
    {kNaN, 0},
    {-kNaN, 0},
    {std::bit_cast<float>(0x7F800001u), 0},
    {-0.0f, 0},
    {1e-40f, 0},
};

TEST(FloatSamples, ScaleTruncatedAndLimitedInEveryLane) {
  for (const SampleInstructions kind : EveryKindHere()) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Each value at every place: in each lane of a vector and in the tail.
    for (const Scaled& value : kTwice) {
      SCOPED_TRACE(value.sample);
      for (size_t at = 0; at < kLength; ++at) {
        std::vector<float> samples(kLength, 3.0f);
        samples[at] = value.sample;
        std::vector<int16_t> shorts(kLength + 1, 99);
        ScaleSamplesToShorts(samples, SampleScale(2), shorts.data(), kind);
        ASSERT_EQ(shorts[at], value.twice) << at;
        ASSERT_EQ(shorts[at == 0 ? 1 : 0], 6);
        ASSERT_EQ(shorts[kLength], 99) << "written past the end";
      }
    }
    // An infinite peak gives a scale of 0, under which every sample is silent.
    std::vector<int16_t> shorts(4);
    ScaleSamplesToShorts(std::vector{kInfinity, -kInfinity, 1.0f, kNaN}, SampleScale(0),
                         shorts.data(), kind);
    EXPECT_THAT(shorts, testing::Each(0));
  }
}

// Any bits, NaNs and infinities included, products just either side of a whole number, and the
// floats on either side of each limit: every kind gives what the same arithmetic on doubles gives,
// whether or not the samples themselves can be limited at that scale.
TEST(FloatSamples, EveryKindScalesAlike) {
  std::mt19937 random(28);
  const struct {
    double factor;
    bool limitsSamples;
  } kScales[] = {{1.0, true},  {0.0163, true}, {32700 / 0.7071, true}, {3.3e14, true},
                 {0.0, false}, {-2.0, false},  {1e-40, false},         {1e45, false}};
  for (const auto& [factor, limitsSamples] : kScales) {
    SCOPED_TRACE(factor);
    const SampleScale scale(factor);
    EXPECT_EQ(scale.SampleLimits().has_value(), limitsSamples);
    std::vector<float> samples;
    for (size_t i = 0; i < 64 * 1024; ++i) {
      const auto bits = static_cast<uint32_t>(random());
      const double product = static_cast<double>(bits % 66000) - 33000.0 + (i % 4) * 0.25 - 1e-7;
      samples.push_back(i % 2 ? std::bit_cast<float>(bits) : static_cast<float>(product / factor));
    }
    for (const double limit : {32767.0, 32768.0, -32768.0, -32769.0}) {
      float sample = static_cast<float>(limit / factor);
      for (int step = 0; step < 8; ++step) sample = std::nextafter(sample, 0.0f);
      for (int step = 0; step < 16; ++step) {
        samples.push_back(sample);
        sample = std::nextafter(sample, kInfinity * static_cast<float>(limit));
      }
    }
    std::vector<int16_t> expected(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      const double product = static_cast<double>(samples[i]) * factor;
      expected[i] = std::isnan(product)   ? 0
                    : product >= 32767.0  ? 32767
                    : product <= -32768.0 ? -32768
                                          : static_cast<int16_t>(std::trunc(product));
    }
    for (const SampleInstructions kind : EveryKindHere()) {
      SCOPED_TRACE(static_cast<int>(kind));
      std::vector<int16_t> shorts(samples.size());
      ScaleSamplesToShorts(samples, scale, shorts.data(), kind);
      ASSERT_EQ(shorts, expected);
    }
  }
}

TEST(FloatSamples, PeakIsTheLargestMagnitudePassingOverNaN) {
  for (const SampleInstructions kind : EveryKindHere()) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Among smaller samples, or among NaNs that come before and after it in its lane.
    for (const float others : {0.125f, -kNaN}) {
      for (size_t at = 0; at < kLength; ++at) {
        std::vector<float> samples(kLength, others);
        samples[(at + 1) % kLength] = kNaN;
        samples[at] = -0.5f;
        ASSERT_EQ(PeakOfSamples(samples, 0, kind), 0.5f) << at;
        ASSERT_EQ(PeakOfSamples(samples, 0.75f, kind), 0.75f) << at;
        samples[at] = -kInfinity;
        ASSERT_EQ(PeakOfSamples(samples, 0, kind), kInfinity) << at;
      }
    }
    EXPECT_EQ(PeakOfSamples(std::vector(kLength, -kNaN), 0.25f, kind), 0.25f);
    EXPECT_EQ(PeakOfSamples({}, 0.25f, kind), 0.25f);
  }
}

}  // namespace
}  // namespace vell
