/*
 * Makes media files with GStreamer, and records what is played through a private PulseAudio
 * server. The server plays into a null sink, and a recorder appends that sink's monitor to a file
 * of raw samples, which Recorded turns into a Recording. Slice cuts that by time, and the
 * measuring methods walk its interleaved stereo frames.
 */
#include "tests/support/media.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "tests/support/runtime.h"

namespace test {
namespace {

// Has to equal the rate in the server's script and in the parec command, or times and frequencies
// come out wrong.
constexpr int kRecordingRate = 44100;
// A frame counts as silent when both of its channels stay below this amplitude.
constexpr int kWhisper = 300;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

void Launch(const Command& pipeline) {
  Command command = {"gst-launch-1.0", "-q"};
  command.insert(command.end(), pipeline.begin(), pipeline.end());
  const Finished finished = RunProgram(command);
  ASSERT_EQ(finished.status, 0) << finished.errors;
}

Command PulseCommand(const std::string& home, Command arguments) {
  Command command = {"env", "HOME=" + home, "XDG_RUNTIME_DIR=" + home + "/run"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

void MakeMovie(const std::string& path, int seconds, bool withSound) {
  const int frames = seconds * 20;
  // audiotestsrc makes 1024 samples a buffer by default. Two seconds give 88200 / 1024 = 86, and
  // the one added brings 89088 samples, just longer than the picture.
  const int audioBuffers = seconds * 44100 / 1024 + 1;
  // Every frame of a JPEG stream is a key frame, so that a seek lands where it was asked to.
  Command pipeline = {"videotestsrc",
                      "num-buffers=" + std::to_string(frames),
                      "pattern=green",
                      "!",
                      "video/x-raw,width=64,height=48,framerate=20/1",
                      "!",
                      "jpegenc",
                      "!",
                      "matroskamux",
                      "name=mux",
                      "!",
                      "filesink",
                      "location=" + path};
  if (withSound) {
    pipeline.insert(pipeline.end(), {"audiotestsrc", "num-buffers=" + std::to_string(audioBuffers),
                                     "freq=440", "!", "audio/x-raw,rate=44100,channels=2", "!",
                                     "audioconvert", "!", "vorbisenc", "!", "mux."});
  }
  Launch(pipeline);
}

void MakeTone(const std::string& path, const Tone& tone) {
  const int samplesPerBuffer = 441;
  // The length is rounded to whole buffers: half a second at 8000 Hz is 4000 / 441, so 9 buffers
  // or 3969 samples.
  const auto buffers = static_cast<int>(std::lround(tone.seconds * tone.rate / samplesPerBuffer));
  Launch({"audiotestsrc", "num-buffers=" + std::to_string(buffers),
          "samplesperbuffer=" + std::to_string(samplesPerBuffer),
          "freq=" + std::to_string(tone.frequency), "volume=" + Number(tone.volume), "!",
          std::string("audio/x-raw,format=") + tone.format + ",rate=" + std::to_string(tone.rate) +
              ",channels=" + std::to_string(tone.channels),
          "!", "wavenc", "!", "filesink", "location=" + path});
}

// Copies the file chunk by chunk and puts a PEAK chunk before the data. The format chunk has to
// come earlier, as the channel count is taken from it. Numbers keep the machine's byte order,
// which must be little-endian as in RIFF.
void StatePeak(const std::string& path, float peak) {
  const std::string file = ReadFile(path);
  const auto word = [&](size_t at) {
    uint32_t value;
    std::memcpy(&value, file.data() + at, sizeof value);
    return value;
  };
  const auto bytes = [](const auto& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  };
  ASSERT_TRUE(file.size() >= 12 && file.compare(0, 4, "RIFF") == 0);
  std::string chunks;
  uint16_t channels = 0;
  for (size_t at = 12; at + 8 <= file.size();) {
    const std::string id = file.substr(at, 4);
    const size_t size = word(at + 4);
    if (id == "fmt ") std::memcpy(&channels, file.data() + at + 10, sizeof channels);
    if (id == "data") {
      // A version, a time stamp, and for each channel its peak and where it lies.
      std::string peaks = bytes(uint32_t{1}) + bytes(uint32_t{0});
      for (uint16_t channel = 0; channel < channels; ++channel) {
        peaks += bytes(peak) + bytes(uint32_t{0});
      }
      chunks += "PEAK" + bytes(static_cast<uint32_t>(peaks.size())) + peaks;
    }
    // Chunks are padded to an even length, which their size leaves out: size 5 takes 8 + 5 + 1 =
    // 14 bytes.
    const size_t whole = 8 + size + size % 2;
    chunks += file.substr(at, whole);
    at += whole;
  }
  WriteFile(path, "RIFF" + bytes(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks);
}

Recording Recording::Slice(double from, double to) const {
  // Times outside the recording are clamped to its ends. Half a second is frame 22050, which
  // starts at sample 44100.
  const auto frame = [&](double seconds) {
    return std::min(Frames(), static_cast<size_t>(std::max(0.0, seconds) * kRecordingRate));
  };
  return {{samples.begin() + 2 * frame(from), samples.begin() + 2 * frame(to)}};
}

double Recording::Level(int channel) const {
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i < Frames(); ++i) {
    const int16_t left = samples[2 * i];
    const int16_t right = samples[2 * i + 1];
    // Testing both channels keeps a mute channel's zeros in the count while the other one sounds.
    // Left samples 0, 3000 and 4000 beside a mute right channel give 3536 for the left, the root
    // of 25000000 / 2, and 0 for the right.
    if (std::abs(left) < kWhisper && std::abs(right) < kWhisper) continue;
    const double value = channel == 0 ? left : right;
    sum += value * value;
    ++count;
  }
  return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

size_t Recording::LoudFrames() const {
  size_t count = 0;
  for (size_t i = 0; i < Frames(); ++i) {
    if (std::abs(samples[2 * i]) >= kWhisper || std::abs(samples[2 * i + 1]) >= kWhisper) ++count;
  }
  return count;
}

double Recording::Frequency() const {
  // The median period between rising crossings, which the gaps between passes do not move.
  std::vector<size_t> periods;
  size_t lastRise = 0;
  for (size_t i = 1; i < Frames(); ++i) {
    if (!(samples[2 * i - 2] < 0 && samples[2 * i] >= 0)) continue;
    // Zero stands for no rise yet, which no real one can be, as i starts at 1.
    if (lastRise) periods.push_back(i - lastRise);
    lastRise = i;
  }
  if (periods.empty()) return 0;
  std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
  // Periods are whole frames, so the result is coarse: 440 Hz has a period of 100.2 frames, found
  // as 100, and gives 441.
  return kRecordingRate / static_cast<double>(periods[periods.size() / 2]);
}

SoundServer::SoundServer()
    : mHome(TemporaryPath("pulse")), mRecordingPath(TemporaryPath("recording.raw")) {
  std::filesystem::create_directories(mHome + "/run");
  std::filesystem::permissions(mHome + "/run", std::filesystem::perms::owner_all);
  const std::string socket = mHome + "/run/native";
  WriteFile(mHome + "/server.pa",
            "load-module module-null-sink sink_name=recorded rate=44100 channels=2\n"
            "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                socket +
                "\n"
                "set-default-sink recorded\n");
  // Daemonized, the server answers only once it has started.
  const Finished started = RunProgram(PulseCommand(
      mHome,
      {"pulseaudio", "-n", "-F", mHome + "/server.pa", "--daemonize=yes", "--use-pid-file=yes",
       "--exit-idle-time=-1", "--disable-shm=yes", "--log-target=stderr"}));
  EXPECT_EQ(started.status, 0) << started.errors;
  // Set before the recorder starts, as its command names no server.
  setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  // The recording may be read before the recorder has written anything, so the file has to exist.
  WriteFile(mRecordingPath, "");
  // With exec, parec takes the shell's place and gets the signal that the destructor sends.
  mRecorder = std::make_unique<ChildProcess>(
      Command{"sh", "-c",
              "exec parec --device=recorded.monitor --raw --format=s16le --rate=44100 --channels=2 "
              "--latency-msec=20 >> '" +
                  mRecordingPath + "'"});
}

SoundServer::~SoundServer() {
  mRecorder->Kill(SIGTERM);
  // The same home as at the start leads to this server's process ID file, and not to the user's
  // own server.
  RunProgram(PulseCommand(mHome, {"pulseaudio", "--kill"}));
  unsetenv("PULSE_SERVER");
}

Recording SoundServer::Recorded() const {
  const std::string bytes = ReadFile(mRecordingPath);
  Recording recording;
  // A byte of a sample still being written is dropped: 7 bytes give 3 samples.
  recording.samples.resize(bytes.size() / sizeof(int16_t));
  if (!recording.samples.empty()) {
    std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * sizeof(int16_t));
  }
  return recording;
}

}  // namespace test
