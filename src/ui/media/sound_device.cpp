#include "ui/media/sound_device.h"

#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vell {
namespace {

int OpenFile(const char* path, int flags) { return ::open(path, flags); }
int Request(int descriptor, unsigned long request, int* argument) {
  return ::ioctl(descriptor, request, argument);
}

struct SharedDevice {
  int descriptor = -1;
  int32_t users = 0;
};

SharedDevice gDSP;
int gMixer = -1;

// A device that cannot take the format or the channel count answers with what it chose instead,
// and would play every sample as something else: as noise, or at half speed. It is refused. The
// rate that it answers is let be, since many devices come only near the rates asked of them.
bool Configure(int device, int32_t channels, int32_t sampleRate) {
  int mono = 0;
  int format = AFMT_S16_LE;
  int channelCount = channels;
  int rate = sampleRate;
  return gSoundDevice.ioctl(device, SNDCTL_DSP_STEREO, &mono) != -1 &&
         gSoundDevice.ioctl(device, SNDCTL_DSP_RESET, nullptr) != -1 &&
         gSoundDevice.ioctl(device, SNDCTL_DSP_SETFMT, &format) != -1 && format == AFMT_S16_LE &&
         gSoundDevice.ioctl(device, SNDCTL_DSP_CHANNELS, &channelCount) != -1 &&
         channelCount == channels && gSoundDevice.ioctl(device, SNDCTL_DSP_SPEED, &rate) != -1 &&
         gSoundDevice.ioctl(device, SNDCTL_DSP_SYNC, nullptr) != -1;
}

}  // namespace

SoundDeviceCalls gSoundDevice = {OpenFile, Request, ::write, ::close};

int OpenDSPDevice(int32_t channels, int32_t sampleRate) {
  if (gDSP.descriptor >= 0) {
    ++gDSP.users;
    return gDSP.descriptor;
  }
  int device = gSoundDevice.open("/dev/dsp", O_WRONLY);
  if (device < 0) device = gSoundDevice.open("/dev/sound/dsp", O_WRONLY);
  if (device < 0) return -1;
  if (!Configure(device, channels, sampleRate)) {
    gSoundDevice.close(device);
    return -1;
  }
  ++gDSP.users;
  gDSP.descriptor = device;
  return device;
}

void CloseDSPDevice() {
  if (gDSP.users > 0) --gDSP.users;
  if (gDSP.users > 0 || gDSP.descriptor < 0) return;
  gSoundDevice.close(gDSP.descriptor);
  gDSP.descriptor = -1;
}

int OpenMixerDevice() {
  if (gMixer < 0) gMixer = gSoundDevice.open("/dev/mixer", O_RDWR);
  return gMixer;
}

void CloseMixerDevice() {
  if (gMixer < 0) return;
  gSoundDevice.close(gMixer);
  gMixer = -1;
}

}  // namespace vell
