#include <linux/soundcard.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "base/check.h"
#include "base/saturate.h"
#include "core/loop/background_task.h"
#include "ui/media/sndfile_library.h"
#include "ui/media/sound.h"
#include "ui/media/sound_device.h"

namespace vell {

const SoundFileFunctions* SoundFiles() {
  static constinit RuntimeLibrary<SoundFileFunctions> sLibrary("libsndfile");
  return sLibrary.Complete();
}

namespace {

constexpr size_t kBlockSamples = 4096;
// Float samples are scaled so that the loudest reaches this, a little below the limit.
constexpr double kFloatPeakTarget = 32700;
constexpr double kSilentPeak = 1e-10;
constexpr int32_t kMaxLevel = 100;

// Shared by every sound, which all run on the main thread, one at a time.
std::array<int16_t, kBlockSamples> gShortSamples;
std::array<float, kBlockSamples> gFloatSamples;

// Writes a sound to the device, a block at each run, until its end. The device's blocking write
// paces it. It ends itself at the end if its back end has gone meanwhile.
class DeviceSoundTask final : public BackgroundTask {
 public:
  DeviceSoundTask(FolderItemImp& file, int64_t offset, bool looping)
      : BackgroundTask(1), mLooping(looping) {
    Open(file, offset);
  }

  ~DeviceSoundTask() override { Finish(); }

  bool IsReady() const { return mReady; }
  void DeleteWhenDone() { mDeleteWhenDone = true; }

  void Run() override {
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

 private:
  void Open(FolderItemImp& file, int64_t offset) {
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
      // The whole file is scanned once, here, not before every block.
      double peak = 0;
      mLibrary->command(mDecoder, kSoundFileCalculateSignalMaximum, &peak, sizeof(peak));
      mScale = peak < kSilentPeak ? 1.0 : kFloatPeakTarget / peak;
    }
    mReady = mDevice >= 0;
  }

  // Samples in gShortSamples, 0 at the end, or -1 for a failure.
  int64_t Read() {
    if (!mIsFloat) return mLibrary->readShort(mDecoder, gShortSamples.data(), mBlock);
    const int64_t count = mLibrary->readFloat(mDecoder, gFloatSamples.data(), mBlock);
    for (int64_t i = 0; i < count; ++i) {
      gShortSamples[i] = Saturate<int16_t>(gFloatSamples[i] * mScale);
    }
    return count;
  }

  // A short or interrupted write goes on where it stopped; any other failure is reported once.
  bool WriteAll(const void* bytes, size_t size) {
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

  void End() {
    mReady = false;
    Finish();
    if (mDeleteWhenDone) delete this;
  }

  void Finish() {
    if (mDevice >= 0) CloseDSPDevice();
    mDevice = -1;
    if (mDecoder) mLibrary->close(mDecoder);
    mDecoder = nullptr;
    if (mStream) std::fclose(mStream);
    mStream = nullptr;
  }

  const SoundFileFunctions* mLibrary = nullptr;
  int mDevice = -1;
  bool mDeleteWhenDone = false;
  FILE* mStream = nullptr;
  bool mReady = false;
  bool mLooping;
  bool mIsFloat = false;
  SNDFILE_tag* mDecoder = nullptr;
  int64_t mBlock = 0;
  double mScale = 1;
};

int PackLevels(int64_t left, int64_t right) { return static_cast<int>(left | (right << 8)); }

void WriteMixerLevels(int64_t left, int64_t right) {
  const int mixer = OpenMixerDevice();
  if (mixer < 0) return;
  int levels = PackLevels(left, right);
  gSoundDevice.ioctl(mixer, SOUND_MIXER_WRITE_VOLUME, &levels);
  CloseMixerDevice();
}

int64_t ReadMixerVolume() {
  const int mixer = OpenMixerDevice();
  int levels = 0;
  if (mixer < 0 || gSoundDevice.ioctl(mixer, SOUND_MIXER_READ_VOLUME, &levels) == -1) {
    return kMaxLevel;
  }
  return std::max(levels & 0xFF, (levels >> 8) & 0xFF);
}

// Its volume and pan are the master mixer's, and so every sound's on the system.
class DeviceSoundImp final : public SoundImp {
 public:
  DeviceSoundImp() : mVolume(ReadMixerVolume()) {}

  ~DeviceSoundImp() override {
    // A sound that plays is left to finish, and then ends itself.
    if (mTask && mTask->IsReady()) mTask.release()->DeleteWhenDone();
  }

  std::unique_ptr<SoundImp> Clone() override {
    auto clone = std::make_unique<DeviceSoundImp>();
    if (mFile) clone->mFile = mFile->Clone();
    clone->mOffset = mOffset;
    clone->mPan = mPan;
    clone->mVolume = mVolume;
    return clone;
  }

  void Play() override { Start(false); }
  void PlayLooping() override { Start(true); }
  bool IsPlaying() override { return mTask && mTask->IsReady(); }
  void Stop() override { mTask.reset(); }

  void SetVolume(int64_t volume) override {
    mVolume = std::clamp<int64_t>(volume, 0, kMaxLevel);
    WriteMixerLevels(mVolume, mVolume);
  }

  void SetPan(int64_t pan) override {
    mPan = std::clamp<int64_t>(pan, -kMaxLevel, kMaxLevel);
    int64_t left = mVolume;
    int64_t right = mVolume;
    if (mPan >= 0) {
      left = mVolume * (kMaxLevel - mPan) / kMaxLevel;
    } else {
      right = mVolume * (kMaxLevel + mPan) / kMaxLevel;
    }
    WriteMixerLevels(left, right);
  }

  int64_t Volume() override { return mVolume; }
  int64_t Pan() override { return mPan; }

  void SetFile(FolderItemImpPtr file, int64_t offset) override {
    mFile = std::move(file);
    mOffset = offset;
  }

 private:
  void Start(bool looping) {
    if (!SoundFiles() || !mFile) return;
    mTask.reset();
    mTask = std::make_unique<DeviceSoundTask>(*mFile, mOffset, looping);
  }

  FolderItemImpPtr mFile;
  int64_t mOffset = 0;
  int64_t mPan = 0;
  int64_t mVolume;
  std::unique_ptr<DeviceSoundTask> mTask;
};

}  // namespace

std::unique_ptr<SoundImp> NewDeviceSoundImp() { return std::make_unique<DeviceSoundImp>(); }

}  // namespace vell
