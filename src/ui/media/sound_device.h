// The Open Sound System device that sounds are written to where GStreamer cannot be had, and its
// master mixer, which serves as their volume and pan.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace vell {

// The calls that reach the devices. Tests put a device of their own in.
struct SoundDeviceCalls {
  int (*open)(const char* path, int flags);
  // Every request used here takes an int, or nothing.
  int (*ioctl)(int descriptor, unsigned long request, int* argument);
  ssize_t (*write)(int descriptor, const void* bytes, size_t count);
  int (*close)(int descriptor);
};

extern SoundDeviceCalls gSoundDevice;

// The first sound to open the device sets its format, which later ones share. -1 when the device
// cannot be opened or configured.
int OpenDSPDevice(int32_t channels, int32_t sampleRate);
// Gives up one use; the last closes the device.
void CloseDSPDevice();

// The mixer stays open until the next change of volume or pan. -1 without one.
int OpenMixerDevice();
void CloseMixerDevice();

}  // namespace vell
