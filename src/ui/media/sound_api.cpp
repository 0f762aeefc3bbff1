/*
 * Passes the runtime's Sound calls to the back end that the object's constructor made. ImpOf
 * checks the object and finds that back end; without one, calls do nothing or answer 0, false or
 * null. Volume and pan are brought into range here, before a back end sees them.
 */
#include <algorithm>

#include "ui/media/gstreamer_library.h"
#include "ui/media/sound.h"
#include "vell/media.h"

namespace vell {

ClassDecl<SoundObject> SoundClass("Sound");

std::unique_ptr<SoundImp> CreateSoundImp() {
  return InitializeGStreamer() ? NewGStreamerSoundImp() : NewDeviceSoundImp();
}

namespace {

SoundImp* ImpOf(RuntimeObject* self) {
  const SoundObject* sound = RecordOrRaise<SoundObject>(self);
  return sound ? sound->mImp.get() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeSoundConstructor(RuntimeObject* self) {
  if (SoundObject* sound = RecordOrRaise<SoundObject>(self)) sound->mImp = CreateSoundImp();
}

void RuntimeSoundDestructor(RuntimeObject* self) {
  if (SoundObject* sound = RecordOrRaise<SoundObject>(self)) sound->mImp.reset();
}

RuntimeObject* SoundClone(RuntimeObject* self) {
  SoundImp* source = ImpOf(self);
  if (!source) return nullptr;
  ObjectHandle clone = SoundClass.NewInstance();
  SoundObject* record = SoundClass.GetDataIfInstance(clone.Get());
  // The new instance should have a back end of its own by now, which the source's clone replaces.
  // One without stays without.
  if (record && record->mImp) record->mImp = source->Clone();
  return clone.Release();
}

void soundPlay(RuntimeObject* self) {
  if (SoundImp* imp = ImpOf(self)) imp->Play();
}

void soundPlayLooping(RuntimeObject* self) {
  if (SoundImp* imp = ImpOf(self)) imp->PlayLooping();
}

void soundStop(RuntimeObject* self) {
  if (SoundImp* imp = ImpOf(self)) imp->Stop();
}

bool soundIsPlaying(RuntimeObject* self) {
  SoundImp* imp = ImpOf(self);
  return imp && imp->IsPlaying();
}

void SoundVolumeSetter(RuntimeObject* self, uint32_t, int64_t volume) {
  // Out-of-range volumes go to the nearest end: 150 becomes 100, and -5 becomes 0.
  if (SoundImp* imp = ImpOf(self)) imp->SetVolume(std::clamp<int64_t>(volume, 0, 100));
}

int64_t SoundVolumeGetter(RuntimeObject* self, uint32_t) {
  SoundImp* imp = ImpOf(self);
  // Without a back end this is 0, not the 100 that SoundImp gives by default.
  return imp ? imp->Volume() : 0;
}

void SoundPanSetter(RuntimeObject* self, uint32_t, int64_t pan) {
  if (SoundImp* imp = ImpOf(self)) imp->SetPan(std::clamp<int64_t>(pan, -100, 100));
}

int64_t SoundPanGetter(RuntimeObject* self, uint32_t) {
  SoundImp* imp = ImpOf(self);
  return imp ? imp->Pan() : 0;
}
