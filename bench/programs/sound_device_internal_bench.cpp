// Prints the processor time, in seconds, that one way of reading the sound file at its second
// argument takes: "device" plays it through the sound device's back end, a block at each run,
// into a device that takes everything at once; "libsndfile" only reads its float samples.

#include <time.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/media/device_sound_task.h"
#include "ui/media/sound_device.h"

using namespace vell;

namespace {

double ProcessorSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int64_t gWritten = 0;

void PlayThroughTheDevice(const char* path) {
  gSoundDevice = {[](const char*, int) { return 3; }, [](int, unsigned long, int*) { return 0; },
                  [](int, const void*, size_t count) {
                    gWritten += static_cast<int64_t>(count);
                    return static_cast<ssize_t>(count);
                  },
                  [](int) { return 0; }};
  const FolderItemImpPtr file = FolderItemImp::FromPath(string(path, kEncodingUTF8));
  DeviceSoundTask task(*file, 0, false);
  while (task.IsReady()) task.Run();
}

void ReadWithLibsndfile(const char* path) {
  const SoundFileFunctions* library = SoundFiles();
  FILE* stream = std::fopen(path, "rb");
  SoundFileInfo info;
  SNDFILE_tag* file = library->openDescriptor(fileno(stream), kSoundFileRead, &info, 0);
  static std::array<float, 4096> samples;
  while (library->readFloat(file, samples.data(), samples.size()) > 0) gWritten += 1;
  library->close(file);
  std::fclose(stream);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !SoundFiles()) return 1;
  const double start = ProcessorSeconds();
  if (std::strcmp(argv[1], "device") == 0) {
    PlayThroughTheDevice(argv[2]);
  } else {
    ReadWithLibsndfile(argv[2]);
  }
  std::printf("%.6f %lld\n", ProcessorSeconds() - start, static_cast<long long>(gWritten));
}
