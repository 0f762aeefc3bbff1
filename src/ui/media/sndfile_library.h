// The libsndfile functions that decode sounds for the sound device.
#pragma once

#include <cstdint>

#include "base/runtime_library.h"

namespace vell {

struct SNDFILE_tag;

// libsndfile's SF_INFO.
struct SoundFileInfo {
  int64_t frames = 0;
  int32_t sampleRate = 0;
  int32_t channels = 0;
  int32_t format = 0;
  int32_t sections = 0;
  int32_t seekable = 0;
};
static_assert(sizeof(SoundFileInfo) == 32);

inline constexpr int32_t kSoundFileRead = 0x10;
inline constexpr int32_t kSoundFileCalculateSignalMaximum = 0x1040;
// The peak that the file states, in a PEAK chunk; false where it states none.
inline constexpr int32_t kSoundFileGetSignalMaximum = 0x1044;
inline constexpr int32_t kSoundFileSubtypeMask = 0xFFFF;
inline constexpr int32_t kSoundFileFloat = 6;
inline constexpr int32_t kSoundFileDouble = 7;

struct SoundFileFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<SNDFILE_tag*(int descriptor, int mode, SoundFileInfo* info, int closeDescriptor)>
      openDescriptor{*this, "sf_open_fd"};
  LibraryFunction<int(SNDFILE_tag* file)> close{*this, "sf_close"};
  LibraryFunction<int(SNDFILE_tag* file, int command, void* data, int size)> command{*this,
                                                                                     "sf_command"};
  LibraryFunction<int64_t(SNDFILE_tag* file, int64_t frames, int whence)> seek{*this, "sf_seek"};
  LibraryFunction<int64_t(SNDFILE_tag* file, float* samples, int64_t count)> readFloat{
      *this, "sf_read_float"};
  LibraryFunction<int64_t(SNDFILE_tag* file, int16_t* samples, int64_t count)> readShort{
      *this, "sf_read_short"};
};

// Null unless libsndfile is there with all of these.
const SoundFileFunctions* SoundFiles();

}  // namespace vell
