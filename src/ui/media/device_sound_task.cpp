#include "ui/media/device_sound_task.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/check.h"
#include "ui/media/sound_device.h"

namespace vell {

const SoundFileFunctions* SoundFiles() {
  static constinit RuntimeLibrary<SoundFileFunctions> sLibrary("libsndfile", "libsndfile.so.1");
  return sLibrary.Complete();
}

namespace {

constexpr size_t kBlockSamples = 4096;
// Float samples are scaled so that the loudest reaches this, a little below the limit.
constexpr double kFloatPeakTarget = 32700;
constexpr double kSilentPeak = 1e-10;

// Shared by every sound: they all run on the main thread, one at a time.
std::array<int16_t, kBlockSamples> gShortSamples;
std::array<float, kBlockSamples> gFloatSamples;

// Each float sample times the scale, converted as Saturate<int16_t> would: a NaN becomes 0, and
// the rest is limited to the range. The whole buffer is converted, whatever the block's length.
void ScaleSamples(double scale) {
  for (size_t i = 0; i < kBlockSamples; ++i) {
    const double value = std::clamp(gFloatSamples[i] * scale, -32768.0, 32767.0);
    gShortSamples[i] = static_cast<int16_t>(value == value ? static_cast<int32_t>(value) : 0);
  }
}

#if defined(__x86_64__)
// Four at a time, in the same arithmetic, for a processor with AVX, which the compiler does not
// assume. A NaN passes the limits, which give their second operand for it, and becomes the one
// integer whose low half is 0; every other result fits in its low half.
__attribute__((target("avx"))) __m128i ScaleFour(__m128 four, __m256d factor) {
  const __m256d value = _mm256_mul_pd(_mm256_cvtps_pd(four), factor);
  const __m256d limited =
      _mm256_min_pd(_mm256_set1_pd(32767.0), _mm256_max_pd(_mm256_set1_pd(-32768.0), value));
  return _mm256_cvttpd_epi32(limited);
}

__attribute__((target("avx"))) void ScaleSamplesFourAtATime(double scale) {
  const __m256d factor = _mm256_set1_pd(scale);
  // The low halves of four integers into the first eight bytes, and into the last eight.
  const __m128i first = _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i last = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 4, 5, 8, 9, 12, 13);
  for (size_t i = 0; i < kBlockSamples; i += 8) {
    const __m128i low = ScaleFour(_mm_loadu_ps(&gFloatSamples[i]), factor);
    const __m128i high = ScaleFour(_mm_loadu_ps(&gFloatSamples[i + 4]), factor);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&gShortSamples[i]),
                     _mm_or_si128(_mm_shuffle_epi8(low, first), _mm_shuffle_epi8(high, last)));
  }
}
#endif

void ScaleFloatBlock(double scale) {
#if defined(__x86_64__)
  static const bool sHasAVX = __builtin_cpu_supports("avx");
  if (sHasAVX) {
    ScaleSamplesFourAtATime(scale);
    return;
  }
#endif
  ScaleSamples(scale);
}

}  // namespace

DeviceSoundTask::DeviceSoundTask(FolderItemImp& file, int64_t offset, bool looping)
    : BackgroundTask(1), mLooping(looping) {
  Open(file, offset);
}

DeviceSoundTask::~DeviceSoundTask() { Finish(); }

void DeviceSoundTask::Run() {
  if (!mReady) return;
  const int64_t count = Read();
  if (count > 0) {
    if (!WriteAll(gShortSamples.data(), static_cast<size_t>(count) * sizeof(int16_t))) End();
    return;
  }
  if (count == 0 && mLooping) {
    mLibrary->seek(mDecoder, 0, SEEK_SET);
    return;
  }
  End();
}

void DeviceSoundTask::Open(FolderItemImp& file, int64_t offset) {
  mLibrary = SoundFiles();
  if (!mLibrary) return;
  mStream = std::fopen(file.Path().ToStdString().c_str(), "rb");
  if (!mStream || fseeko(mStream, offset, SEEK_SET) != 0) return;
  SoundFileInfo info;
  mDecoder = mLibrary->openDescriptor(fileno(mStream), kSoundFileRead, &info, 0);
  if (!mDecoder || info.channels <= 0 || info.channels > static_cast<int32_t>(kBlockSamples)) {
    return;
  }
  // libsndfile reads whole frames only.
  mBlock = static_cast<int64_t>(kBlockSamples - kBlockSamples % info.channels);
  mDevice = OpenDSPDevice(info.channels, info.sampleRate);
  const int32_t subtype = info.format & kSoundFileSubtypeMask;
  mIsFloat = subtype == kSoundFileFloat || subtype == kSoundFileDouble;
  if (mIsFloat) {
    const double peak = Peak();
    mScale = peak < kSilentPeak ? 1.0 : kFloatPeakTarget / peak;
  }
  mReady = mDevice >= 0;
}

// The largest magnitude of any sample, known before the first block. A file that states it, in a
// PEAK chunk, is taken at its word. Otherwise it is what libsndfile calculates on request, but
// found in a single pass over the samples that it reads as floats.
double DeviceSoundTask::Peak() {
  double stated = 0;
  if (mLibrary->command(mDecoder, kSoundFileGetSignalMaximum, &stated, sizeof stated) &&
      std::isfinite(stated) && stated > 0) {
    return stated;
  }
  // Lanes of their own, which the processor keeps apart.
  constexpr int64_t kLanes = 8;
  std::array<float, kLanes> peaks = {};
  int64_t count;
  while ((count = mLibrary->readFloat(mDecoder, gFloatSamples.data(), mBlock)) > 0) {
    int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
      for (int64_t lane = 0; lane < kLanes; ++lane) {
        peaks[lane] = std::max(peaks[lane], std::fabs(gFloatSamples[i + lane]));
      }
    }
    for (; i < count; ++i) peaks[0] = std::max(peaks[0], std::fabs(gFloatSamples[i]));
  }
  mLibrary->seek(mDecoder, 0, SEEK_SET);
  return *std::max_element(peaks.begin(), peaks.end());
}

// Samples in gShortSamples, 0 at the end, or -1 for a failure.
int64_t DeviceSoundTask::Read() {
  if (!mIsFloat) return mLibrary->readShort(mDecoder, gShortSamples.data(), mBlock);
  const int64_t count = mLibrary->readFloat(mDecoder, gFloatSamples.data(), mBlock);
  if (count > 0) ScaleFloatBlock(mScale);
  return count;
}

// A short or interrupted write goes on where it stopped; any other failure is reported once.
bool DeviceSoundTask::WriteAll(const void* bytes, size_t size) {
  const auto* next = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t written = gSoundDevice.write(mDevice, next, size);
    if (written < 0 && errno == EINTR) continue;
    if (!VELL_CHECK_AS(written > 0, "-1 != bytesWritten")) return false;
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void DeviceSoundTask::End() {
  mReady = false;
  Finish();
  if (mDeleteWhenDone) delete this;
}

void DeviceSoundTask::Finish() {
  if (mDevice >= 0) CloseDSPDevice();
  mDevice = -1;
  if (mDecoder) mLibrary->close(mDecoder);
  mDecoder = nullptr;
  if (mStream) std::fclose(mStream);
  mStream = nullptr;
}

}  // namespace vell
