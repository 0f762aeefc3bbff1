#include <sstream>

#include "bench/comparison.h"
#include "tests/support/media.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace bench {
namespace {

// One minute of stereo 32-bit float at 48 kHz, made once.
const std::string& FloatMinute() {
  static const std::string sPath = [] {
    std::string path = test::TemporaryPath("minute.wav");
    test::MakeTone(path, {.seconds = 60, .channels = 2, .rate = 48000, .format = "F32LE"});
    return path;
  }();
  return sPath;
}

double ProcessorSeconds(const char* way) {
  const test::Finished finished =
      test::RunProgram(test::OurProgram("sound_device_internal_bench", {way, FloatMinute()}));
  double seconds = 0;
  std::istringstream(finished.output) >> seconds;
  return seconds;
}

const Measurement kSound = {"sound device: a minute of float stereo, processor time",
                            Unit::kSeconds,
                            [] { return ProcessorSeconds("device"); },
                            "libsndfile reading it alone",
                            [] { return ProcessorSeconds("libsndfile"); },
                            1.5};

}  // namespace
}  // namespace bench
