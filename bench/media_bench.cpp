#include <sstream>

#include "bench/comparison.h"
#include "tests/support/media.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace bench {
namespace {

// One minute of stereo 32-bit float at 48 kHz, made once; the second copy states its peak.
const std::string& FloatMinute(bool statesItsPeak) {
  static const std::string sPath = [] {
    std::string path = test::TemporaryPath("minute.wav");
    test::MakeTone(path, {.seconds = 60, .channels = 2, .rate = 48000, .format = "F32LE"});
    return path;
  }();
  static const std::string sWithPeak = [] {
    std::string path = test::TemporaryPath("minute with its peak.wav");
    test::WriteFile(path, test::ReadFile(sPath));
    test::StatePeak(path, 0.5f);
    return path;
  }();
  return statesItsPeak ? sWithPeak : sPath;
}

double ProcessorSeconds(const char* way, bool statesItsPeak) {
  const test::Finished finished = test::RunProgram(
      test::OurProgram("sound_device_internal_bench", {way, FloatMinute(statesItsPeak)}));
  double seconds = 0;
  std::istringstream(finished.output) >> seconds;
  return seconds;
}

// Without a stated peak the back end reads the file once more to find it.
const Measurement kSound = {
    "sound device: a minute of float stereo, processor time", Unit::kSeconds,
    [] { return ProcessorSeconds("device", false); },         "libsndfile reading it alone",
    [] { return ProcessorSeconds("libsndfile", false); },     1.5};

const Measurement kSoundWithPeak = {
    "sound device: a minute of float stereo that states its peak, processor time",
    Unit::kSeconds,
    [] { return ProcessorSeconds("device", true); },
    "libsndfile reading it alone",
    [] { return ProcessorSeconds("libsndfile", true); },
    1.5};

}  // namespace
}  // namespace bench
