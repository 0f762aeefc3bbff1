#include <dlfcn.h>
#include <glib-object.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "standin/files.h"
#include "tests/support/application.h"
#include "tests/support/media.h"
#include "tests/support/x_client.h"
#include "vell/media.h"

namespace test {
namespace {

constexpr double kRate = 44100;
// A sine at half of full scale, as the tones are made.
constexpr double kFullLevel = 0.5 * 32767 / 1.4142135623730951;

class SoundTest : public ApplicationTest {
 protected:
  Object OpenTone(const std::string& name, const Tone& tone) const {
    MakeTone(TemporaryPath(name), tone);
    return Own(FolderItemOpenSound(FolderItemAt(TemporaryPath(name))));
  }

  // Turns the loop until `seconds` more have been recorded and the last `tail` of them holds a
  // third of that much sound, and gives that tail. A loaded machine can leave a long pause where a
  // looping sound starts again, and a pause tells nothing of the volume or the pan.
  Recording RecordFor(double seconds, double tail) const {
    const double start = static_cast<double>(mServer.Recorded().Frames()) / kRate;
    Recording last;
    EXPECT_TRUE(RunUntil([&] {
      const Recording recorded = mServer.Recorded();
      const double end = static_cast<double>(recorded.Frames()) / kRate;
      if (end < start + seconds) return false;
      last = recorded.Slice(end - tail, end);
      return static_cast<double>(last.LoudFrames()) >= tail / 3 * kRate;
    }));
    return last;
  }

  SoundServer mServer;
};

TEST_F(SoundTest, PlaysItsToneOnceAtItsVolume) {
  const Object sound = OpenTone("a #1 ?%41.wav", {.frequency = 440, .seconds = 1, .channels = 2});
  ASSERT_TRUE(sound);
  SoundVolumeSetter(sound, 0, 50);
  soundPlay(sound);
  EXPECT_TRUE(soundIsPlaying(sound));
  EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
  EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().LoudFrames() >= 0.9 * kRate; }));
  const Recording recording = mServer.Recorded();
  EXPECT_NEAR(recording.Frequency(), 440, 5);
  EXPECT_NEAR(recording.Level(0), kFullLevel / 2, kFullLevel * 0.05);
  EXPECT_NEAR(recording.Level(1), kFullLevel / 2, kFullLevel * 0.05);
  EXPECT_LT(recording.LoudFrames(), 1.1 * kRate);
}

TEST_F(SoundTest, LoopsAtTheVolumeAndPanThatItWasLastGiven) {
  const Object sound = OpenTone("loop.wav", {.frequency = 660, .seconds = 0.4, .channels = 2});
  soundPlayLooping(sound);
  EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().LoudFrames() >= 0.2 * kRate; }));
  EXPECT_NEAR(mServer.Recorded().Level(0), kFullLevel, kFullLevel * 0.05);

  SoundVolumeSetter(sound, 0, 25);
  // Beyond several ends of the sound, each of which starts it again.
  const Recording later = RecordFor(1.5, 0.3);
  EXPECT_NEAR(later.Level(0), kFullLevel / 4, kFullLevel * 0.03);
  EXPECT_NEAR(later.Frequency(), 660, 10);
  EXPECT_EQ(SoundVolumeGetter(sound, 0), 25);

  SoundPanSetter(sound, 0, -250);
  EXPECT_EQ(SoundPanGetter(sound, 0), -100);
  const Recording left = RecordFor(1.0, 0.3);
  EXPECT_GT(left.Level(0), kFullLevel / 8);
  EXPECT_LT(left.Level(1), left.Level(0) / 20);
  EXPECT_TRUE(soundIsPlaying(sound));
  soundStop(sound);
  EXPECT_FALSE(soundIsPlaying(sound));
}

TEST_F(SoundTest, PlaysOnToItsEndWhenItsObjectIsGone) {
  Object sound = OpenTone("gone.wav", {.frequency = 550, .seconds = 0.6, .channels = 2});
  soundPlay(sound);
  ASSERT_TRUE(soundIsPlaying(sound));
  sound = {};
  EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().LoudFrames() >= 0.5 * kRate; }));
  const Recording recording = mServer.Recorded();
  EXPECT_NEAR(recording.Frequency(), 550, 5);
  EXPECT_LT(recording.LoudFrames(), 0.7 * kRate);
}

TEST_F(SoundTest, OfAMovieIsItsSoundAlone) {
  MakeMovie(TemporaryPath("movie.mkv"), 2);
  const Object sound = Own(FolderItemOpenSound(FolderItemAt(TemporaryPath("movie.mkv"))));
  const size_t windows = x::CountMappedTopLevelWindows();
  soundPlay(sound);
  // Halfway.
  EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().LoudFrames() >= kRate; }));
  x::WaitForWindowManager();
  EXPECT_EQ(x::CountMappedTopLevelWindows(), windows);
  EXPECT_TRUE(soundIsPlaying(sound));
  EXPECT_NEAR(mServer.Recorded().Frequency(), 440, 5);
}

TEST_F(SoundTest, ClonesPlayOnTheirOwnWithTheSourcesSettings) {
  const Object sound = OpenTone("a.wav", {.seconds = 0.5, .channels = 2});
  SoundVolumeSetter(sound, 0, 150);
  SoundPanSetter(sound, 0, 40);
  const Object clone = Own(SoundClone(sound));
  ASSERT_TRUE(clone);
  EXPECT_EQ(SoundVolumeGetter(clone, 0), 100);
  EXPECT_EQ(SoundPanGetter(clone, 0), 40);
  soundPlay(clone);
  EXPECT_TRUE(soundIsPlaying(clone));
  EXPECT_FALSE(soundIsPlaying(sound));
  EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(clone); }));
  EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().LoudFrames() >= 0.4 * kRate; }));
}

TEST_F(SoundTest, MissingFilesGiveNilAndDamagedOnesPlayNothing) {
  EXPECT_EQ(FolderItemOpenSound(FolderItemAt(TemporaryPath("missing.wav"))), nullptr);
  EXPECT_EQ(FolderItemOpenMovie(FolderItemAt(TemporaryPath("missing.mkv"))), nullptr);
  WriteFile(TemporaryPath("damaged.wav"), "RIFF\x10\0\0\0WAVEfmt junk");
  const Object sound = Own(FolderItemOpenSound(FolderItemAt(TemporaryPath("damaged.wav"))));
  ASSERT_TRUE(sound);
  soundPlay(sound);
  EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
  const Object nowhere = New("Sound");
  soundPlay(nowhere);
  EXPECT_FALSE(soundIsPlaying(nowhere));
}

// A pipe would keep the loop waiting for a writer, and a device may never end: neither is read.
TEST_F(SoundTest, PlaysNothingOfAPipeOrADevice) {
  const std::string pipe = TemporaryPath("pipe.wav");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const Object sound = Own(FolderItemOpenSound(FolderItemAt(path)));
    ASSERT_TRUE(sound);
    soundPlay(sound);
    EXPECT_FALSE(soundIsPlaying(sound));
    soundPlayLooping(sound);
    EXPECT_FALSE(soundIsPlaying(sound));
    const Object clone = Own(SoundClone(sound));
    soundPlay(clone);
    EXPECT_FALSE(soundIsPlaying(clone));
  }
}

// GStreamer's count of the audio converters that are alive, from the tracer of leaks, which must
// have been asked for before GStreamer started.
int LiveAudioConverters() {
  void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return -1;
  auto* tracers = reinterpret_cast<GList* (*)()>(dlsym(library, "gst_tracing_get_active_tracers"));
  auto* describe = reinterpret_cast<gchar* (*)(void*)>(dlsym(library, "gst_structure_to_string"));
  auto* release = reinterpret_cast<void (*)(void*)>(dlsym(library, "gst_structure_free"));
  auto* unref = reinterpret_cast<void (*)(void*)>(dlsym(library, "gst_object_unref"));
  int count = -1;
  GList* active = tracers ? tracers() : nullptr;
  if (describe && release && unref && active) {
    void* live = nullptr;
    g_signal_emit_by_name(active->data, "get-live-objects", &live);
    gchar* text = describe(live);
    count = 0;
    for (const char* at = text; (at = std::strstr(at, "object-alive")); ++at) ++count;
    g_free(text);
    release(live);
  }
  g_list_free_full(active, unref);
  dlclose(library);
  return count;
}

// Whether this process holds the file open.
bool HoldsOpen(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
  }
  return false;
}

TEST_F(SoundTest, EndsAFileWithoutSoundAndLetsItGoOnceItsObjectIsGone) {
  const std::string path = TemporaryPath("silent.mkv");
  MakeMovie(path, 1, false);
  {
    const Object sound = Own(FolderItemOpenSound(FolderItemAt(path)));
    soundPlay(sound);
    EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
    // Its object goes while it would still play.
    soundPlayLooping(sound);
    ASSERT_TRUE(HoldsOpen(path));
  }
  EXPECT_TRUE(RunUntil([&] { return !HoldsOpen(path); }));
}

TEST_F(SoundTest, PlaysWithoutThePanoramaPlugInAndLeavesNoElementBehind) {
  // Every plug-in but the one that has the panorama, from the folder beside GStreamer's library.
  void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW);
  ASSERT_TRUE(library);
  Dl_info info;
  ASSERT_TRUE(dladdr(dlsym(library, "gst_init"), &info));
  const std::filesystem::path system =
      std::filesystem::path(info.dli_fname).parent_path() / "gstreamer-1.0";
  const std::string plugins = TemporaryPath("plug-ins");
  std::filesystem::create_directories(plugins);
  // An emulator that finds this program's libraries under a folder of its own shows them to the
  // program without it, but the system follows a link to where the file really lies.
  const char* emulatorRoot = getenv("QEMU_LD_PREFIX");
  for (const auto& entry : std::filesystem::directory_iterator(system)) {
    if (entry.path().filename() == "libgstaudiofx.so") continue;
    std::filesystem::create_symlink(
        std::string(emulatorRoot ? emulatorRoot : "") + entry.path().string(),
        plugins + "/" + entry.path().filename().string());
  }
  MakeTone(TemporaryPath("a.wav"), {.seconds = 0.3, .channels = 2});
  setenv("GST_PLUGIN_SYSTEM_PATH_1_0", plugins.c_str(), 1);
  setenv("GST_REGISTRY_1_0", TemporaryPath("registry").c_str(), 1);
  setenv("GST_TRACERS", "leaks(filters=GstAudioConvert)", 1);
  {
    const Object sound = Own(FolderItemOpenSound(FolderItemAt(TemporaryPath("a.wav"))));
    soundPlay(sound);
    EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
    soundStop(sound);
    soundPlay(sound);
    EXPECT_TRUE(RunUntil([&] { return !soundIsPlaying(sound); }));
  }
  EXPECT_TRUE(RunUntil([&] { return mServer.Recorded().LoudFrames() >= 0.5 * kRate; }));
  EXPECT_EQ(LiveAudioConverters(), 0);
  dlclose(library);
}

}  // namespace
}  // namespace test
