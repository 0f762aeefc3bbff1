#include "ui/media/device_sound_task.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <string>

#include "base/check.h"
#include "base/scoped_flag.h"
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
// The file is read eight blocks at a time, into buffers that the processor's second-level cache
// holds. That makes an eighth of the reads; and where the kernel copies with string instructions,
// the samples of a read of one block are left beyond the nearest caches, so that looking at them
// costs several times what finding their peak or scaling them does.
constexpr size_t kBlocksRead = 8;
constexpr size_t kReadSamples = kBlocksRead * kBlockSamples;

// Shared by every sound: they all run on the main thread, one at a time, and each scales what it
// reads into its own blocks at once.
std::array<float, kReadSamples> gFloatSamples;

}  // namespace

DeviceSoundTask::DeviceSoundTask(FolderItemImp& file, int64_t offset, bool looping)
    : BackgroundTask(1), mLooping(looping) {
  Open(file, offset);
}

DeviceSoundTask::~DeviceSoundTask() { Finish(); }

// Not again while a check that failed in it shows its dialog.
void DeviceSoundTask::Run() {
  if (!mReady || mRunning) return;
  {
    const ScopedFlag running(mRunning);
    Play();
  }
  if (mDiscarded || (!mReady && mDeleteWhenDone)) delete this;
}

void DeviceSoundTask::Discard() {
  if (!mRunning) {
    delete this;
    return;
  }
  mDiscarded = true;
  mReady = false;
}

void DeviceSoundTask::Play() {
  const int64_t count = NextBlock();
  if (count > 0) {
    const int16_t* block = &mSamples[static_cast<size_t>(mNextSample)];
    mNextSample += count;
    if (!WriteAll(block, static_cast<size_t>(count) * sizeof(int16_t))) End();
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
  const std::string path = file.Path().ToStdString();
  if (IsPipeOrDevice(path)) return;
  mStream = std::fopen(path.c_str(), "rb");
  if (!mStream || fseeko(mStream, offset, SEEK_SET) != 0) return;
  SoundFileInfo info;
  mDecoder = mLibrary->openDescriptor(fileno(mStream), kSoundFileRead, &info, 0);
  if (!mDecoder || info.channels <= 0 || info.channels > static_cast<int32_t>(kBlockSamples)) {
    return;
  }
  // libsndfile reads whole frames only.
  mChannels = info.channels;
  mBlock = static_cast<int64_t>(kBlockSamples - kBlockSamples % info.channels);
  mSamples.resize(static_cast<size_t>(mBlock) * kBlocksRead);
  mDevice = OpenDSPDevice(info.channels, info.sampleRate);
  const int32_t subtype = info.format & kSoundFileSubtypeMask;
  mIsFloat = subtype == kSoundFileFloat || subtype == kSoundFileDouble;
  if (mIsFloat) {
    const double peak = Peak(info.channels, subtype);
    mScale = SampleScale(peak < kSilentPeak ? 1.0 : kFloatPeakTarget / peak);
  }
  mReady = mDevice >= 0;
}

// The largest magnitude of any sample, known before the first block. A file that states it, in a
// PEAK chunk, is taken at its word. Otherwise it is what libsndfile calculates on request: for
// samples stored as doubles, libsndfile's own calculation, which keeps their precision; for floats,
// found in a single pass over the samples that it reads.
double DeviceSoundTask::Peak(int32_t channels, int32_t subtype) {
  double stated = 0;
  if (mLibrary->command(mDecoder, kSoundFileGetSignalMaximum, &stated, sizeof stated) &&
      std::isfinite(stated) && stated > 0) {
    return stated;
  }
  if (subtype == kSoundFileDouble) {
    double calculated = 0;
    mLibrary->command(mDecoder, kSoundFileCalculateSignalMaximum, &calculated, sizeof calculated);
    return calculated;
  }
  const auto size = static_cast<int64_t>(kReadSamples - kReadSamples % channels);
  float peak = 0;
  int64_t count;
  while ((count = WholeFrames(mLibrary->readFloat(mDecoder, gFloatSamples.data(), size))) > 0) {
    peak = PeakOfSamples(std::span(gFloatSamples.data(), static_cast<size_t>(count)), peak);
  }
  mLibrary->seek(mDecoder, 0, SEEK_SET);
  return peak;
}

// At the end of the samples libsndfile reads on into what follows them, and lets through the
// part of a frame that this makes, which would put every later sample on the wrong channel.
int64_t DeviceSoundTask::WholeFrames(int64_t count) const {
  return count > 0 ? count - count % mChannels : count;
}

// The samples of the next block, from mNextSample on: a block, less at the end of the file, 0 at
// the end, or -1 for a failure. The blocks are those that reading a block at a time would give.
int64_t DeviceSoundTask::NextBlock() {
  if (mNextSample == mSampleCount) {
    mNextSample = mSampleCount = 0;
    const auto size = static_cast<int64_t>(mSamples.size());
    if (!mIsFloat) {
      mSampleCount = WholeFrames(mLibrary->readShort(mDecoder, mSamples.data(), size));
    } else {
      mSampleCount = WholeFrames(mLibrary->readFloat(mDecoder, gFloatSamples.data(), size));
      if (mSampleCount > 0) {
        ScaleSamplesToShorts(std::span(gFloatSamples.data(), static_cast<size_t>(mSampleCount)),
                             mScale, mSamples.data());
      }
    }
    if (mSampleCount <= 0) {
      const int64_t result = mSampleCount;
      mSampleCount = 0;
      return result;
    }
  }
  return std::min(mBlock, mSampleCount - mNextSample);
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
