// The language's Sound, and the back ends that play it: GStreamer where the system has it, else
// libsndfile into the Open Sound System device.
#pragma once

#include <cstdint>
#include <memory>

#include "core/object/class_decl.h"
#include "services/files/folder_item_imp.h"

namespace vell {

// One Sound object's playing. The volume goes from 0 to 100, the pan from -100 (left) to 100.
class SoundImp {
 public:
  virtual ~SoundImp() = default;

  // Of the same kind, file, volume and pan. No file gives one without a file.
  virtual std::unique_ptr<SoundImp> Clone() = 0;
  // Both start from the beginning. Without a file they do nothing.
  virtual void Play() = 0;
  virtual void PlayLooping() = 0;
  virtual bool IsPlaying() = 0;
  virtual void Stop() = 0;

  virtual void SetVolume(int64_t /*volume*/) {}
  virtual void SetPan(int64_t /*pan*/) {}
  virtual int64_t Volume() { return 100; }
  virtual int64_t Pan() { return 0; }

  // The sound's data starts `offset` bytes into the file.
  virtual void SetFile(FolderItemImpPtr file, int64_t offset) = 0;
};

// GStreamer's when it can be had, else the device's. Every Sound of a process gets the same kind.
std::unique_ptr<SoundImp> CreateSoundImp();
std::unique_ptr<SoundImp> NewGStreamerSoundImp();
std::unique_ptr<SoundImp> NewDeviceSoundImp();

struct SoundObject : RuntimeObject {
  std::unique_ptr<SoundImp> mImp;  // null when none could be made
};

extern ClassDecl<SoundObject> SoundClass;

}  // namespace vell
