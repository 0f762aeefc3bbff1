#include "ui/media/float_samples.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__x86_64__)
// GCC 12's AVX-512 functions start their results from a deliberately unset vector, which its own
// warnings then find wherever they are inlined.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

#include "base/saturate.h"

namespace vell {
namespace {

// Always inlined, so that a vector function that finishes its tail with them stays in its own
// instructions: a call into plain SSE code while the upper halves of the registers are in use is
// slow.
[[gnu::always_inline]] inline float PortablePeak(std::span<const float> samples, float peak) {
  // Lanes of their own, which the processor keeps apart.
  constexpr size_t kLanes = 8;
  std::array<float, kLanes> peaks;
  peaks.fill(peak);
  size_t i = 0;
  for (; i + kLanes <= samples.size(); i += kLanes) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      peaks[lane] = std::max(peaks[lane], std::fabs(samples[i + lane]));
    }
  }
  for (; i < samples.size(); ++i) peaks[0] = std::max(peaks[0], std::fabs(samples[i]));
  return *std::max_element(peaks.begin(), peaks.end());
}

[[gnu::always_inline]] inline void PortableScale(std::span<const float> samples, double scale,
                                                 int16_t* shorts) {
  for (size_t i = 0; i < samples.size(); ++i) shorts[i] = Saturate<int16_t>(samples[i] * scale);
}

#if defined(__x86_64__)
// The compiler assumes neither AVX nor AVX-512, so each function that uses them says so. The
// processor's own maximum gives its second operand where either is a NaN, which is the running peak
// here, as std::max(peak, sample) does.

__attribute__((target("avx"))) __m256 MagnitudesOfEight(const float* samples) {
  return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), _mm256_loadu_ps(samples));
}

__attribute__((target("avx"))) float PeakAVX(std::span<const float> samples, float peak) {
  __m256 first = _mm256_set1_ps(peak), second = first, third = first, fourth = first;
  size_t i = 0;
  for (; i + 32 <= samples.size(); i += 32) {
    first = _mm256_max_ps(MagnitudesOfEight(&samples[i]), first);
    second = _mm256_max_ps(MagnitudesOfEight(&samples[i + 8]), second);
    third = _mm256_max_ps(MagnitudesOfEight(&samples[i + 16]), third);
    fourth = _mm256_max_ps(MagnitudesOfEight(&samples[i + 24]), fourth);
  }
  std::array<float, 8> lanes;
  _mm256_storeu_ps(lanes.data(),
                   _mm256_max_ps(_mm256_max_ps(first, second), _mm256_max_ps(third, fourth)));
  return PortablePeak(samples.subspan(i), PortablePeak(lanes, peak));
}

__attribute__((target("avx512f"))) __m512 MagnitudesOfSixteen(const float* samples) {
  return _mm512_abs_ps(_mm512_loadu_ps(samples));
}

__attribute__((target("avx512f"))) float PeakAVX512(std::span<const float> samples, float peak) {
  __m512 first = _mm512_set1_ps(peak), second = first, third = first, fourth = first;
  size_t i = 0;
  for (; i + 64 <= samples.size(); i += 64) {
    first = _mm512_max_ps(MagnitudesOfSixteen(&samples[i]), first);
    second = _mm512_max_ps(MagnitudesOfSixteen(&samples[i + 16]), second);
    third = _mm512_max_ps(MagnitudesOfSixteen(&samples[i + 32]), third);
    fourth = _mm512_max_ps(MagnitudesOfSixteen(&samples[i + 48]), fourth);
  }
  std::array<float, 16> lanes;
  _mm512_storeu_ps(lanes.data(),
                   _mm512_max_ps(_mm512_max_ps(first, second), _mm512_max_ps(third, fourth)));
  return PortablePeak(samples.subspan(i), PortablePeak(lanes, peak));
}

// In the same arithmetic as Saturate: each sample becomes a double, is multiplied and limited, and
// is truncated. A NaN passes the limits, which give their second operand for it, and becomes the
// one integer whose low half is 0; every other result fits in its low half.
__attribute__((target("avx"))) __m128i ScaleFour(__m128 four, __m256d factor) {
  const __m256d value = _mm256_mul_pd(_mm256_cvtps_pd(four), factor);
  const __m256d limited =
      _mm256_min_pd(_mm256_set1_pd(32767.0), _mm256_max_pd(_mm256_set1_pd(-32768.0), value));
  return _mm256_cvttpd_epi32(limited);
}

__attribute__((target("avx"))) void ScaleAVX(std::span<const float> samples, double scale,
                                             int16_t* shorts) {
  const __m256d factor = _mm256_set1_pd(scale);
  // The low halves of four integers into the first eight bytes, and into the last eight.
  const __m128i first = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i last = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 4, 5, 8, 9, 12, 13);
  size_t i = 0;
  for (; i + 8 <= samples.size(); i += 8) {
    const __m128i low = ScaleFour(_mm_loadu_ps(&samples[i]), factor);
    const __m128i high = ScaleFour(_mm_loadu_ps(&samples[i + 4]), factor);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&shorts[i]),
                     _mm_or_si128(_mm_shuffle_epi8(low, first), _mm_shuffle_epi8(high, last)));
  }
  PortableScale(samples.subspan(i), scale, shorts + i);
}

// Sixteen samples limited as floats, and their products in double precision truncated.
__attribute__((target("avx512f"))) __m512i ScaleSixteen(__m512 sixteen, __m512 lowest,
                                                        __m512 highest, __m512d factor) {
  const __m512d limited = _mm512_castps_pd(_mm512_min_ps(highest, _mm512_max_ps(lowest, sixteen)));
  const __m512d low = _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_castpd512_pd256(limited)));
  const __m512d high = _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(limited, 1)));
  return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(_mm512_mul_pd(low, factor))),
                            _mm512_cvttpd_epi32(_mm512_mul_pd(high, factor)), 1);
}

// Thirty-two at a time: the samples are limited before they are multiplied, which halves the work
// of limiting, and one instruction takes the low halves of the integers.
__attribute__((target("avx512f,avx512bw"))) void ScaleAVX512(std::span<const float> samples,
                                                             const SampleScale& scale,
                                                             const SampleScale::Limits& limits,
                                                             int16_t* shorts) {
  const __m512d factor = _mm512_set1_pd(scale.Factor());
  const __m512 lowest = _mm512_set1_ps(limits.lowest);
  const __m512 highest = _mm512_set1_ps(limits.highest);
  const __m512i lowHalves =
      _mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30, 28, 26,
                       24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
  size_t i = 0;
  for (; i + 32 <= samples.size(); i += 32) {
    const __m512i first = ScaleSixteen(_mm512_loadu_ps(&samples[i]), lowest, highest, factor);
    const __m512i second = ScaleSixteen(_mm512_loadu_ps(&samples[i + 16]), lowest, highest, factor);
    _mm512_storeu_si512(&shorts[i], _mm512_permutex2var_epi16(first, lowHalves, second));
  }
  PortableScale(samples.subspan(i), scale.Factor(), shorts + i);
}
#endif

// The largest float whose product with `factor` stays below `bound`, where its product is within 1
// of `bound`.
std::optional<float> LargestBelow(double bound, double factor) {
  const double guess = bound / factor;
  if (!(guess >= std::numeric_limits<float>::min() && guess < std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  constexpr float kUp = std::numeric_limits<float>::infinity();
  float sample = static_cast<float>(guess);
  while (sample * factor >= bound) sample = std::nextafter(sample, 0.0f);
  while (std::nextafter(sample, kUp) * factor < bound) sample = std::nextafter(sample, kUp);
  if (!(sample * factor >= bound - 1)) return std::nullopt;
  return sample;
}

// What the processor has of the instructions asked for.
SampleInstructions Usable(SampleInstructions instructions) {
  return std::min(instructions, WidestSampleInstructions());
}

}  // namespace

SampleScale::SampleScale(double factor) : mFactor(factor) {
  // A product is limited to 32767 from 32768 on, and to -32768 from -32769 on.
  const std::optional<float> highest = LargestBelow(32768, factor);
  const std::optional<float> lowest = LargestBelow(32769, factor);
  if (highest && lowest) mLimits = Limits{-*lowest, *highest};
}

SampleInstructions WidestSampleInstructions() {
#if defined(__x86_64__)
  // The scaling also takes AVX-512's instructions on words, which nearly every processor with
  // AVX-512 has.
  static const SampleInstructions sWidest =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
          ? SampleInstructions::kAVX512
      : __builtin_cpu_supports("avx") ? SampleInstructions::kAVX
                                      : SampleInstructions::kPortable;
  return sWidest;
#else
  return SampleInstructions::kPortable;
#endif
}

float PeakOfSamples(std::span<const float> samples, float peak, SampleInstructions instructions) {
  switch (Usable(instructions)) {
#if defined(__x86_64__)
    case SampleInstructions::kAVX512: return PeakAVX512(samples, peak);
    case SampleInstructions::kAVX: return PeakAVX(samples, peak);
#endif
    default: return PortablePeak(samples, peak);
  }
}

void ScaleSamplesToShorts(std::span<const float> samples, const SampleScale& scale, int16_t* shorts,
                          SampleInstructions instructions) {
  switch (Usable(instructions)) {
#if defined(__x86_64__)
    case SampleInstructions::kAVX512:
      if (const std::optional<SampleScale::Limits>& limits = scale.SampleLimits()) {
        return ScaleAVX512(samples, scale, *limits, shorts);
      }
      [[fallthrough]];
    case SampleInstructions::kAVX: return ScaleAVX(samples, scale.Factor(), shorts);
#endif
    default: return PortableScale(samples, scale.Factor(), shorts);
  }
}

}  // namespace vell
