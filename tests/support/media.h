// Clips made by GStreamer's own command-line tool, and a sound server of the test's own whose
// output is recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace test {

// Seconds of a green test pattern, 64 by 48 pixels, with a tone of 440 Hz unless it is to be
// silent, in Matroska.
void MakeMovie(const std::string& path, int seconds, bool withSound = true);

struct Tone {
  int frequency = 440;
  double seconds = 1;
  int channels = 1;
  int rate = 44100;
  const char* format = "S16LE";  // as GStreamer names sample formats
  double volume = 0.5;           // of full scale
};

// A WAV file of a sine tone.
void MakeTone(const std::string& path, const Tone& tone);

// Says in a WAV file, in a PEAK chunk put before its samples, that the loudest sample of each
// channel has the magnitude `peak`.
void StatePeak(const std::string& path, float peak);

// Stereo 16-bit samples at 44100 Hz, left first.
struct Recording {
  std::vector<int16_t> samples;

  size_t Frames() const { return samples.size() / 2; }
  // A later part, in seconds from the start.
  Recording Slice(double from, double to) const;
  // Root mean square of one channel, 0 left and 1 right, in the frames that are not silent.
  double Level(int channel) const;
  // Frames louder than a whisper on either channel.
  size_t LoudFrames() const;
  // Of the tone on the left, from its crossings of zero.
  double Frequency() const;
};

// A pulseaudio of the test's own with one null sink, the default, whose monitor is recorded from
// construction on. The process's PULSE_SERVER points at it, so GStreamer and libespeak play there.
class SoundServer {
 public:
  SoundServer();
  SoundServer(const SoundServer&) = delete;
  ~SoundServer();

  // Everything recorded so far.
  Recording Recorded() const;

 private:
  std::string mHome;
  std::string mRecordingPath;
  std::unique_ptr<ChildProcess> mRecorder;
};

}  // namespace test
