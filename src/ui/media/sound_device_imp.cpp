/*
 * Plays sounds through the Open Sound System, with a new task for each start and the master mixer
 * for volume and pan. Play and PlayLooping both go through Start, which replaces the task, and
 * Stop drops it. The volume is read from the mixer when an object is made, and after that the
 * object's own value is what counts.
 */
#include <linux/soundcard.h>

#include <algorithm>
#include "ui/media/device_sound_task.h"
#include "ui/media/sound.h"
#include "ui/media/sound_device.h"

namespace vell {
namespace {

constexpr int32_t kMaxLevel = 100;

// Left goes in the low byte and right in the next: 50 and 100 give 50 + 25600 = 25650. Both must
// be within 0 to 100, or they would run into each other.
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
  // The louder side counts, so a mixer at 20 left and 80 right reads as 80.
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
    // Set directly, not through SetVolume, so that cloning leaves the mixer alone.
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
    // Only the side away from the pan is lowered: at volume 80, a pan of 25 gives left 80 * 75 /
    // 100 = 60 and right 80.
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
    // Emptied first, since the next line alone would make the new task while the old one still
    // existed.
    mTask.reset();
    mTask.reset(new DeviceSoundTask(*mFile, mOffset, looping));
  }

  FolderItemImpPtr mFile;
  int64_t mOffset = 0;
  int64_t mPan = 0;
  int64_t mVolume;
  DeviceSoundTaskPtr mTask;
};

}  // namespace

std::unique_ptr<SoundImp> NewDeviceSoundImp() { return std::make_unique<DeviceSoundImp>(); }

}  // namespace vell
