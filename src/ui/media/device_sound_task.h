// One playing of a sound file on the sound device.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "core/loop/background_task.h"
#include "services/files/folder_item_imp.h"
#include "ui/media/float_samples.h"
#include "ui/media/sndfile_library.h"

namespace vell {

// Writes the sound to the device, a block at each run, until its end; a looping one starts again.
// The device's blocking write paces it. Not ready when libsndfile, the file or the device cannot
// be had, nor once it has ended.
class DeviceSoundTask final : public BackgroundTask {
 public:
  DeviceSoundTask(FolderItemImp& file, int64_t offset, bool looping);
  ~DeviceSoundTask() override;

  bool IsReady() const { return mReady; }

  // For a task that its back end gave up: it ends itself at its end.
  void DeleteWhenDone() { mDeleteWhenDone = true; }

  // Deletes the task, or, while it is in its Run, has it deleted when that returns: a failed write
  // is reported in a dialog whose loop runs the application's handlers meanwhile.
  void Discard();
  struct Discarder {
    void operator()(DeviceSoundTask* task) const { task->Discard(); }
  };

  void Run() override;

 private:
  void Play();
  void Open(FolderItemImp& file, int64_t offset);
  double Peak(int32_t channels, int32_t subtype);
  int64_t WholeFrames(int64_t count) const;
  int64_t NextBlock();
  bool WriteAll(const void* bytes, size_t size);
  void End();
  void Finish();

  const SoundFileFunctions* mLibrary = nullptr;
  int mDevice = -1;
  bool mDeleteWhenDone = false;
  bool mRunning = false;
  bool mDiscarded = false;
  FILE* mStream = nullptr;
  bool mReady = false;
  bool mLooping;
  bool mIsFloat = false;
  SNDFILE_tag* mDecoder = nullptr;
  int64_t mChannels = 1;
  int64_t mBlock = 0;  // samples, whole frames
  // Several blocks, read at once and handed out one at a time.
  std::vector<int16_t> mSamples;
  int64_t mSampleCount = 0;
  int64_t mNextSample = 0;
  SampleScale mScale{1};
};

using DeviceSoundTaskPtr = std::unique_ptr<DeviceSoundTask, DeviceSoundTask::Discarder>;

}  // namespace vell
