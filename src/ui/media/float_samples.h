// The arithmetic that brings float samples to the device's 16 bits: their peak, and their scaling.
#pragma once

#include <cstdint>
#include <span>

namespace vell {

// The instructions that the arithmetic may use. Each gives the same results; the widest that the
// processor has is the fastest.
enum class SampleInstructions { kPortable, kAVX, kAVX512 };

SampleInstructions WidestSampleInstructions();

// The largest magnitude among the samples and `peak`. A NaN is passed over; an infinity counts.
float PeakOfSamples(std::span<const float> samples, float peak,
                    SampleInstructions instructions = WidestSampleInstructions());

// Each sample times `scale` into `shorts`, which holds as many, converted as Saturate<int16_t>
// would: truncated toward zero and stopped at the limits, and a NaN as 0.
void ScaleSamplesToShorts(std::span<const float> samples, double scale, int16_t* shorts,
                          SampleInstructions instructions = WidestSampleInstructions());

}  // namespace vell
