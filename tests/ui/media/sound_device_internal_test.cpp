// Sounds where GStreamer is missing: decoded by the real libsndfile into a recording device.

#include <errno.h>
#include <fcntl.h>
#include <glib.h>
#include <linux/soundcard.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "base/runtime_library.h"
#include "standin/files.h"
#include "tests/support/application.h"
#include "tests/support/diagnostics.h"
#include "tests/support/media.h"
#include "ui/media/sndfile_library.h"
#include "ui/media/sound_device.h"
#include "vell/media.h"

namespace test {
namespace {

using vell::gSoundDevice;

// The devices that the back end finds, and what it does with them.
struct FakeDevices {
  std::set<std::string> present = {"/dev/dsp", "/dev/sound/dsp", "/dev/mixer"};
  unsigned long failingRequest = 0;
  // What a request writes back in place of what it was given.
  std::map<unsigned long, int> answers;
  int mixerLevels = 0x6464;
  // Each write takes at most this many bytes, after failing with EINTR when `interrupting`.
  size_t writeLimit = SIZE_MAX;
  bool interrupting = false;
  int writesBeforeFailure = -1;
  // Runs while the first failed write is reported, in the loop that the report's dialog turns.
  std::function<void()> duringReport;

  std::vector<std::string> calls;
  std::vector<size_t> writeSizes;
  std::vector<int16_t> played;
  bool interrupted = false;
};

FakeDevices* gFake = nullptr;

const std::map<std::string, int> kDescriptors = {
    {"/dev/dsp", 10}, {"/dev/sound/dsp", 11}, {"/dev/mixer", 12}};

std::string NameOf(int descriptor) {
  for (const auto& [path, known] : kDescriptors) {
    if (known == descriptor) return path;
  }
  return "?";
}

std::string RequestName(unsigned long request) {
  static const std::map<unsigned long, std::string> kNames = {
      {SNDCTL_DSP_STEREO, "stereo"},
      {SNDCTL_DSP_RESET, "reset"},
      {SNDCTL_DSP_SETFMT, "format"},
      {SNDCTL_DSP_CHANNELS, "channels"},
      {SNDCTL_DSP_SPEED, "speed"},
      {SNDCTL_DSP_SYNC, "sync"},
      {SOUND_MIXER_READ_VOLUME, "read volume"},
      {SOUND_MIXER_WRITE_VOLUME, "write volume"}};
  const auto found = kNames.find(request);
  return found == kNames.end() ? "?" : found->second;
}

int FakeOpen(const char* path, int flags) {
  if (!gFake->present.contains(path)) {
    errno = ENOENT;
    return -1;
  }
  gFake->calls.push_back(std::string("open ") + path +
                         ((flags & O_ACCMODE) == O_RDWR ? " rw" : ""));
  return kDescriptors.at(path);
}

int FakeIoctl(int descriptor, unsigned long request, int* argument) {
  std::string call = RequestName(request);
  if (request == SOUND_MIXER_READ_VOLUME) *argument = gFake->mixerLevels;
  if (request == SOUND_MIXER_WRITE_VOLUME) {
    gFake->mixerLevels = *argument;
    call += " " + std::to_string(*argument & 0xFF) + " " + std::to_string(*argument >> 8);
  } else if (argument && request != SOUND_MIXER_READ_VOLUME) {
    call += " " + std::to_string(*argument);
  }
  gFake->calls.push_back(call);
  (void)descriptor;
  if (const auto answer = gFake->answers.find(request); answer != gFake->answers.end()) {
    *argument = answer->second;
  }
  if (request == gFake->failingRequest) {
    errno = EINVAL;
    return -1;
  }
  return 0;
}

ssize_t FakeWrite(int, const void* bytes, size_t count) {
  if (gFake->writesBeforeFailure == 0) {
    if (gFake->duringReport) {
      // Ahead of the dialog's answer, which comes at the same priority.
      g_idle_add_full(
          G_PRIORITY_HIGH,
          [](gpointer action) {
            (*static_cast<std::function<void()>*>(action))();
            return G_SOURCE_REMOVE;
          },
          new std::function<void()>(std::exchange(gFake->duringReport, {})),
          [](gpointer action) { delete static_cast<std::function<void()>*>(action); });
    }
    errno = EIO;
    return -1;
  }
  if (gFake->writesBeforeFailure > 0) --gFake->writesBeforeFailure;
  if (gFake->interrupting && !std::exchange(gFake->interrupted, true)) {
    errno = EINTR;
    return -1;
  }
  gFake->interrupted = false;
  gFake->writeSizes.push_back(count);
  const size_t taken = std::min(count, gFake->writeLimit) & ~size_t{1};
  const auto* samples = static_cast<const int16_t*>(bytes);
  gFake->played.insert(gFake->played.end(), samples, samples + taken / 2);
  return static_cast<ssize_t>(taken);
}

int FakeClose(int descriptor) {
  gFake->calls.push_back("close " + NameOf(descriptor));
  return 0;
}

// libsndfile's own reading of the whole file, as 16-bit samples.
std::vector<int16_t> ReadWithLibsndfile(const std::string& path) {
  const vell::SoundFileFunctions* library = vell::SoundFiles();
  FILE* file = fopen(path.c_str(), "rb");
  vell::SoundFileInfo info;
  vell::SNDFILE_tag* decoder = library->openDescriptor(fileno(file), 0x10, &info, 0);
  std::vector<int16_t> samples(static_cast<size_t>(info.frames * info.channels));
  library->readShort(decoder, samples.data(), static_cast<int64_t>(samples.size()));
  library->close(decoder);
  fclose(file);
  return samples;
}

// A WAV file of these float or double samples, interleaved, at 8 kHz.
template <typename Sample>
void WriteFloatSamples(const std::string& path, const std::vector<Sample>& samples,
                       uint16_t channels = 1) {
  const auto bytes = [](const auto& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  };
  const auto size = static_cast<uint32_t>(samples.size() * sizeof(Sample));
  const auto frameBytes = static_cast<uint16_t>(sizeof(Sample) * channels);
  // IEEE float, the channels, the rate, bytes a second, bytes a frame, bits a sample.
  const std::string format = bytes(uint16_t{3}) + bytes(channels) + bytes(uint32_t{8000}) +
                             bytes(uint32_t{8000} * frameBytes) + bytes(frameBytes) +
                             bytes(static_cast<uint16_t>(8 * sizeof(Sample)));
  WriteFile(path, "RIFF" + bytes(static_cast<uint32_t>(4 + 8 + format.size() + 8 + size)) +
                      "WAVEfmt " + bytes(static_cast<uint32_t>(format.size())) + format + "data" +
                      bytes(size) +
                      std::string(reinterpret_cast<const char*>(samples.data()), size));
}

// Each sample times the factor, truncated, as the device is to get it.
std::vector<int16_t> Scaled(const std::vector<float>& samples, double factor) {
  std::vector<int16_t> scaled;
  for (const float sample : samples) scaled.push_back(static_cast<int16_t>(sample * factor));
  return scaled;
}

class SoundDevice : public ApplicationTest {
 protected:
  void SetUp() override {
    vell::WithholdLibrary("libgstreamer-1");
    gFake = &mFake;
    mSaved = std::exchange(gSoundDevice, {FakeOpen, FakeIoctl, FakeWrite, FakeClose});
    ApplicationTest::SetUp();
  }

  void TearDown() override {
    ApplicationTest::TearDown();
    gSoundDevice = mSaved;
    gFake = nullptr;
  }

  Object Open(const std::string& name, const Tone& tone) const {
    MakeTone(TemporaryPath(name), tone);
    return Own(FolderItemOpenSound(FolderItemAt(TemporaryPath(name))));
  }

  // Plays it to its end and gives what the device was told, the mixer's questions left out.
  std::vector<std::string> PlayToTheEnd(RuntimeObject* sound) {
    mFake.calls.clear();
    soundPlay(sound);
    EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
    return mFake.calls;
  }

  FakeDevices mFake;
  vell::SoundDeviceCalls mSaved;
};

TEST_F(SoundDevice, PlaysEveryChannelCountInBlocksOfWholeFrames) {
  for (const int channels : {1, 2, 3, 5, 6}) {
    SCOPED_TRACE(channels);
    mFake.writeSizes.clear();
    mFake.played.clear();
    const std::string name = std::to_string(channels) + " channels.wav";
    const Object sound = Open(name, {.seconds = 0.3, .channels = channels, .rate = 22050});
    EXPECT_THAT(PlayToTheEnd(sound), ElementsAre("open /dev/dsp", "stereo 0", "reset", "format 16",
                                                 "channels " + std::to_string(channels),
                                                 "speed 22050", "sync", "close /dev/dsp"));
    const std::vector<int16_t> expected = ReadWithLibsndfile(TemporaryPath(name));
    EXPECT_EQ(mFake.played, expected);
    const size_t block = 2 * static_cast<size_t>(4096 - 4096 % channels);
    ASSERT_GT(mFake.writeSizes.size(), 1u);
    for (size_t i = 0; i + 1 < mFake.writeSizes.size(); ++i) EXPECT_EQ(mFake.writeSizes[i], block);
  }
}

TEST_F(SoundDevice, PlaysWholeFramesOnlyOfAFileWithAShortChunkAfterItsSamples) {
  // libsndfile reads on into the chunk that follows the samples, and lets through what of it falls
  // short of a frame: of 8 bytes, four samples of six channels of 16 bits, or two of three channels
  // of floats; of 12 bytes, one of two channels of doubles.
  struct Case {
    const char* format;
    int channels;
    size_t sampleBytes;
    std::string chunk;
  };
  for (const Case& each : {Case{"S16LE", 6, 2, std::string("junk\0\0\0\0", 8)},
                           Case{"F32LE", 3, 4, std::string("junk\0\0\0\0", 8)},
                           Case{"F64LE", 2, 8, std::string("junk\4\0\0\0abcd", 12)}}) {
    SCOPED_TRACE(each.format);
    const std::string path = TemporaryPath(std::string(each.format) + ".wav");
    MakeTone(path, {.seconds = 0.2, .channels = each.channels, .format = each.format});
    const size_t length = ReadWithLibsndfile(path).size();
    // In place of the chunk that follows the samples, whose size lets nothing through.
    const std::string file = ReadFile(path);
    WriteFile(path, file.substr(0, file.find("data") + 8 + length * each.sampleBytes) + each.chunk);
    const Object sound = Own(FolderItemOpenSound(FolderItemAt(path)));
    mFake.played.clear();
    soundPlayLooping(sound);
    ASSERT_TRUE(RunUntil([&] { return mFake.played.size() >= 2 * length; }));
    soundStop(sound);
    // Each pass starts on the first channel.
    EXPECT_EQ(mFake.played.size() % length, 0u);
    // The bytes of the chunk are no sample, and so not the loudest of the first pass either.
    if (each.format[0] == 'F') {
      const auto first = mFake.played.begin() + static_cast<std::ptrdiff_t>(length);
      const auto [low, high] = std::minmax_element(mFake.played.begin(), first);
      EXPECT_EQ(std::max(-*low, static_cast<int>(*high)), 32700);
    }
  }
}

TEST_F(SoundDevice, ScalesFloatSamplesSoThatThePeakIsJustBelowFullScale) {
  const Object loud = Open("loud.wav", {.seconds = 0.2, .format = "F32LE", .volume = 0.5});
  PlayToTheEnd(loud);
  const auto [low, high] = std::minmax_element(mFake.played.begin(), mFake.played.end());
  EXPECT_EQ(std::max(-*low, static_cast<int>(*high)), 32700);

  mFake.played.clear();
  const Object silent = Open("silent.wav", {.seconds = 0.2, .format = "F32LE", .volume = 0});
  PlayToTheEnd(silent);
  EXPECT_FALSE(mFake.played.empty());
  EXPECT_EQ(std::count(mFake.played.begin(), mFake.played.end(), 0), std::ssize(mFake.played));
}

TEST_F(SoundDevice, TakesTheFloatPeakThatTheFileStates) {
  // Twice the peak that is there: the loudest sample plays at half of 32700.
  const Object quiet = Open("quiet.wav", {.seconds = 0.2, .format = "F32LE", .volume = 0.5});
  PlayToTheEnd(quiet);
  const std::vector<int16_t> computed = std::exchange(mFake.played, {});
  StatePeak(TemporaryPath("quiet.wav"), 1.0f);
  PlayToTheEnd(quiet);
  ASSERT_EQ(mFake.played.size(), computed.size());
  for (size_t i = 0; i < computed.size(); ++i) {
    ASSERT_NEAR(mFake.played[i], computed[i] / 2, 1) << i;
  }

  // Below the peak that is there: louder samples are limited, and what is not a number is 0.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<float> samples = {0.25f, -0.25f, 0.125f, 1.0f, -1.0f, kNaN, kInfinity, -kInfinity};
  for (int i = 0; i < 5000; ++i) samples.push_back(static_cast<float>(i % 7) / 8 - 0.375f);
  WriteFloatSamples(TemporaryPath("odd.wav"), samples);
  StatePeak(TemporaryPath("odd.wav"), 0.25f);
  mFake.played.clear();
  PlayToTheEnd(Own(FolderItemOpenSound(FolderItemAt(TemporaryPath("odd.wav")))));
  ASSERT_EQ(mFake.played.size(), samples.size());
  EXPECT_THAT(std::vector(mFake.played.begin(), mFake.played.begin() + 8),
              ElementsAre(32700, -32700, 16350, 32767, -32768, 0, 32767, -32768));
  for (size_t i = 8; i < samples.size(); ++i) {
    // Whole multiples of an eighth: exactly 130800 times the sample, truncated.
    ASSERT_EQ(mFake.played[i],
              static_cast<int16_t>(std::clamp(samples[i] * 130800, -32768.f, 32767.f)))
        << i;
  }
}

TEST_F(SoundDevice, FindsTheFloatPeakInEveryFrameOfALongFileAndOfWhatRemainsOfOne) {
  // Three channels, which no power of two holds in whole frames, and the loudest sample last.
  std::vector<float> samples;
  for (int i = 0; i < 3 * 30000 - 1; ++i) {
    samples.push_back(static_cast<float>(i % 13) / 32 - 0.1875f);
  }
  samples.push_back(-0.75f);
  const std::string path = TemporaryPath("long.wav");
  WriteFloatSamples(path, samples, 3);
  const Object sound = Own(FolderItemOpenSound(FolderItemAt(path)));
  PlayToTheEnd(sound);
  EXPECT_EQ(mFake.played, Scaled(samples, 32700 / 0.75));

  // Cut short, though its header still claims all: the peak is that of the frames that remain.
  const std::string whole = ReadFile(path);
  WriteFile(path, whole.substr(0, whole.size() - 4 * 3 * 10000));
  samples.resize(3 * 20000);
  mFake.played.clear();
  PlayToTheEnd(sound);
  EXPECT_EQ(mFake.played, Scaled(samples, 32700 / 0.1875));
}

TEST_F(SoundDevice, FindsTheTruePeakOfDoubleSamples) {
  // 0.7 is not a float: as one it is a little less, so that a scale made from the float would
  // play the loudest sample at 32700, and the one made from the double plays it at 32699.
  const std::vector<double> samples = {0.35, 0.7, -0.175, 0.0};
  const std::string path = TemporaryPath("doubles.wav");
  WriteFloatSamples(path, samples);
  PlayToTheEnd(Own(FolderItemOpenSound(FolderItemAt(path))));
  std::vector<int16_t> expected;
  for (const double sample : samples) {
    expected.push_back(static_cast<int16_t>(static_cast<float>(sample) * (32700 / 0.7)));
  }
  EXPECT_EQ(expected[1], 32699);
  EXPECT_EQ(mFake.played, expected);
}

TEST_F(SoundDevice, EndsAFloatSoundWhoseFileIsShortenedWhileItPlays) {
  std::vector<float> samples;
  for (int i = 0; i < 40 * 4096; ++i) samples.push_back(static_cast<float>(i % 9) / 16 - 0.25f);
  const std::string path = TemporaryPath("shortened.wav");
  WriteFloatSamples(path, samples);
  const Object sound = Own(FolderItemOpenSound(FolderItemAt(path)));
  soundPlay(sound);
  ASSERT_TRUE(RunUntil([&] { return !mFake.played.empty(); }));
  ASSERT_EQ(truncate(path.c_str(), 44), 0);
  EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
  EXPECT_LT(mFake.played.size(), samples.size());
  const std::vector<int16_t> all = Scaled(samples, 32700 / 0.25);
  EXPECT_TRUE(std::equal(mFake.played.begin(), mFake.played.end(), all.begin()));
  EXPECT_EQ(mFake.calls.back(), "close /dev/dsp");
}

TEST_F(SoundDevice, FallsBackToTheSecondDeviceAndClosesOneThatCannotBeConfigured) {
  const Object sound = Open("a.wav", {.seconds = 0.1});
  mFake.present.erase("/dev/dsp");
  EXPECT_THAT(PlayToTheEnd(sound), testing::Contains("open /dev/sound/dsp"));
  EXPECT_FALSE(mFake.played.empty());

  mFake.played.clear();
  mFake.failingRequest = SNDCTL_DSP_SPEED;
  EXPECT_THAT(PlayToTheEnd(sound),
              ElementsAre("open /dev/sound/dsp", "stereo 0", "reset", "format 16", "channels 1",
                          "speed 44100", "close /dev/sound/dsp"));
  EXPECT_TRUE(mFake.played.empty());
}

TEST_F(SoundDevice, RefusesADeviceThatAnswersWithAnotherFormatOrChannelCount) {
  const Object sound = Open("stereo.wav", {.seconds = 0.1, .channels = 2, .rate = 22050});
  struct Case {
    unsigned long request;
    int answer;
    bool plays;
  };
  for (const Case& each :
       {Case{SNDCTL_DSP_SETFMT, AFMT_U8, false}, Case{SNDCTL_DSP_SETFMT, AFMT_S16_BE, false},
        Case{SNDCTL_DSP_CHANNELS, 1, false}, Case{SNDCTL_DSP_CHANNELS, 4, false},
        Case{SNDCTL_DSP_SPEED, 22000, true}}) {
    SCOPED_TRACE(RequestName(each.request) + " " + std::to_string(each.answer));
    mFake.played.clear();
    mFake.answers = {{each.request, each.answer}};
    soundPlay(sound);
    EXPECT_EQ(soundIsPlaying(sound), each.plays);
    EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
    EXPECT_EQ(mFake.played.empty(), !each.plays);
    EXPECT_EQ(mFake.calls.back(), "close /dev/dsp");
  }
}

TEST_F(SoundDevice, CompletesShortAndInterruptedWritesAndEndsAtAFailedOne) {
  const Object sound = Open("a #1.wav", {.seconds = 0.2});
  mFake.writeLimit = 1000;
  mFake.interrupting = true;
  PlayToTheEnd(sound);
  EXPECT_EQ(mFake.played, ReadWithLibsndfile(TemporaryPath("a #1.wav")));

  mFake = {};
  mFake.writesBeforeFailure = 1;
  EXPECT_THAT(PlayToTheEnd(sound), testing::Contains("close /dev/dsp"));
  EXPECT_EQ(mFake.played.size(), 4096u);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("-1 != bytesWritten"));
}

TEST_F(SoundDevice, MayBeStoppedOrPlayedAgainWhileAFailedWriteIsReported) {
  const Object sound = Open("a.wav", {.seconds = 0.2});
  const size_t length = ReadWithLibsndfile(TemporaryPath("a.wav")).size();
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "played again" : "stopped");
    mFake = {};
    mFake.writesBeforeFailure = 0;
    mFake.duringReport = [&] {
      mFake.writesBeforeFailure = -1;
      again ? soundPlay(sound) : soundStop(sound);
    };
    soundPlay(sound);
    EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
    EXPECT_EQ(mFake.played.size(), again ? length : 0u);
    EXPECT_THAT(TakeErrorDialogs(), ElementsAre(HasSubstr("-1 != bytesWritten")));
    EXPECT_THAT(TakeFailedChecks(), ElementsAre("-1 != bytesWritten"));
    EXPECT_EQ(mFake.calls.back(), "close /dev/dsp");
  }
}

TEST_F(SoundDevice, SetsTheMasterMixerForVolumeAndPan) {
  mFake.mixerLevels = 0x3C50;
  const Object sound = Open("a.wav", {.seconds = 0.1});
  EXPECT_EQ(SoundVolumeGetter(sound, 0), 80);
  mFake.calls.clear();
  SoundVolumeSetter(sound, 0, 70);
  EXPECT_THAT(mFake.calls, ElementsAre("write volume 70 70", "close /dev/mixer"));
  EXPECT_EQ(SoundVolumeGetter(Own(FolderItemOpenSound(FolderItemAt(TemporaryPath("a.wav")))), 0),
            70);

  SoundVolumeSetter(sound, 0, 80);
  mFake.calls.clear();
  SoundPanSetter(sound, 0, 50);
  SoundPanSetter(sound, 0, -100);
  EXPECT_THAT(mFake.calls,
              ElementsAre("open /dev/mixer rw", "write volume 40 80", "close /dev/mixer",
                          "open /dev/mixer rw", "write volume 80 0", "close /dev/mixer"));
}

TEST_F(SoundDevice, LoopsUntilStoppedAndPlaysOnWhenItsObjectIsGone) {
  Object sound = Open("a.wav", {.seconds = 0.1});
  const size_t length = ReadWithLibsndfile(TemporaryPath("a.wav")).size();
  soundPlayLooping(sound);
  EXPECT_TRUE(RunUntil([&] { return mFake.played.size() > 2 * length; }));
  soundStop(sound);
  EXPECT_FALSE(soundIsPlaying(sound));

  mFake.played.clear();
  soundPlay(sound);
  sound = {};
  EXPECT_TRUE(RunUntil([&] { return mFake.played.size() == length; }));
  EXPECT_TRUE(RunUntil([&] { return mFake.calls.back() == "close /dev/dsp"; }));
}

// Opening a pipe would wait for a writer, and reading a device might never end.
TEST_F(SoundDevice, PlaysNothingOfAPipeOrADevice) {
  const std::string pipe = TemporaryPath("pipe.wav");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const Object sound = Own(FolderItemOpenSound(FolderItemAt(path)));
    ASSERT_TRUE(sound);
    soundPlay(sound);
    EXPECT_FALSE(soundIsPlaying(sound));
  }
  EXPECT_THAT(mFake.calls, testing::Not(testing::Contains("open /dev/dsp")));
}

TEST_F(SoundDevice, ClonesHaveNoFileWhenTheSourceHasNone) {
  const Object bare = New("Sound");
  const Object clone = Own(SoundClone(bare));
  ASSERT_TRUE(clone);
  soundPlay(clone);
  EXPECT_FALSE(soundIsPlaying(clone));
  EXPECT_THAT(mFake.calls, testing::Not(testing::Contains("open /dev/dsp")));
}

}  // namespace
}  // namespace test
