// The arithmetic that brings float samples to the device's 16 bits: their peak, and their scaling.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vell {

// The instructions that the arithmetic may use. Each gives the same results; the widest that the
// processor has is the fastest.
enum class SampleInstructions { kPortable, kAVX, kAVX512 };

SampleInstructions WidestSampleInstructions();

// The largest magnitude among the samples and `peak`. A NaN is passed over; an infinity counts.
float PeakOfSamples(std::span<const float> samples, float peak,
                    SampleInstructions instructions = WidestSampleInstructions());

// A factor for samples, with what the widest instructions need of it found once.
class SampleScale {
 public:
  explicit SampleScale(double factor);

  double Factor() const { return mFactor; }

  // The samples beyond which a product reaches a limit, where limiting the samples themselves
  // gives what limiting their products would: the largest whose product truncates to 32767 and the
  // smallest whose product truncates to -32768. None where the products of neighbouring floats
  // there lie a whole number or more apart, or no float reaches a limit.
  struct Limits {
    float lowest;
    float highest;
  };
  const std::optional<Limits>& SampleLimits() const { return mLimits; }

 private:
  double mFactor;
  std::optional<Limits> mLimits;
};

// Each sample times the factor into `shorts`, which holds as many, converted as Saturate<int16_t>
// would: truncated toward zero and stopped at the limits, and a NaN as 0.
void ScaleSamplesToShorts(std::span<const float> samples, const SampleScale& scale, int16_t* shorts,
                          SampleInstructions instructions = WidestSampleInstructions());

}  // namespace vell
