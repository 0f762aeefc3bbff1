// The libespeak functions behind Speak.
#pragma once

#include <cstddef>

#include "base/runtime_library.h"

namespace vell {

inline constexpr int kSpeechPlayback = 0;  // AUDIO_OUTPUT_PLAYBACK: spoken as it is made
// espeak_Initialize gives the sample rate when it succeeds, so success is any other value and not
// zero.
inline constexpr int kSpeechInitError = -1;
inline constexpr int kSpeechByCharacter = 1;  // POS_CHARACTER
inline constexpr unsigned kSpeechUTF8 = 1;    // espeakCHARS_UTF8

// The library is found at run time, so nothing checks these signatures against its header: each
// must match the C function exactly.
struct SpeechFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<int(int output, int bufferLength, const char* path, int options)> initialize{
      *this, "espeak_Initialize"};
  LibraryFunction<int(const void* text, size_t size, unsigned position, int positionType,
                      unsigned endPosition, unsigned flags, unsigned* identifier, void* userData)>
      synth{*this, "espeak_Synth"};
};

}  // namespace vell
