#include <glib-object.h>

#include <algorithm>

#include "ui/media/gstreamer_library.h"
#include "ui/media/media_player.h"
#include "ui/media/sound.h"

namespace vell {
namespace {

const GStreamerFunctions& Gst() { return GStreamer(); }

constexpr uint64_t kStateWait = 5 * kNanosecondsPerSecond;

// What playbin plays of a file: its sound alone, at the volume it is given. A movie's picture,
// which it would show in a window of its own, and its subtitles are left out.
constexpr guint kPlayAudio = 0x2;
constexpr guint kPlaySoftVolume = 0x10;

// One start of a pipeline, which owns it. It outlives its back end when that goes while the
// sound plays, and then ends itself at the end of the stream, or where the stream fails.
class Playback {
 public:
  Playback(GstElement* pipeline, bool looping, double volume)
      : mPipeline(pipeline),
        mBus(Gst().elementGetBus(pipeline)),
        mVolume(volume),
        mLooping(looping) {
    if (mBus) {
      Gst().busAddSignalWatch(mBus);
      mHandler = g_signal_connect(mBus, "message::eos", G_CALLBACK(OnEndOfStream), this);
      mErrorHandler = g_signal_connect(mBus, "message::error", G_CALLBACK(OnError), this);
    }
    Gst().elementSetState(mPipeline, kGstStateReady);
    Gst().elementSetState(mPipeline, kGstStatePlaying);
  }

  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  ~Playback() {
    if (mBus) {
      g_signal_handler_disconnect(mBus, mHandler);
      g_signal_handler_disconnect(mBus, mErrorHandler);
      Gst().busRemoveSignalWatch(mBus);
      Gst().objectUnref(mBus);
    }
    Gst().elementSetState(mPipeline, kGstStateNull);
    Gst().objectUnref(mPipeline);
  }

  GstElement* Pipeline() const { return mPipeline; }

  // The volume that each new pass starts with.
  void SetVolume(double volume) { mVolume = volume; }

  // From now on the playback ends itself at the end of the stream.
  void Orphan() { mOrphaned = true; }

  // Waits for a change of state to finish, but not for ever.
  bool IsPlaying() const {
    GstState state = kGstStateNull;
    GstState pending = kGstStateNull;
    Gst().elementGetState(mPipeline, &state, &pending, kStateWait);
    return state > kGstStateReady;
  }

 private:
  static void OnEndOfStream(GstBus*, GstMessage*, Playback* self) {
    if (self->mLooping) {
      Gst().elementSetState(self->mPipeline, kGstStateReady);
      Gst().elementSetState(self->mPipeline, kGstStatePlaying);
      // Set before the restart, the volume would be lost with the old stream.
      g_object_set(self->mPipeline, "volume", self->mVolume, nullptr);
    } else if (!self->mOrphaned) {
      g_object_set(self->mPipeline, "volume", self->mVolume, nullptr);
      Gst().elementSetState(self->mPipeline, kGstStateReady);
    } else {
      delete self;
    }
  }

  // The stream has stopped for good, short of its end: for a file without sound, say, which
  // leaves nothing to play it. A looping sound is not started again, which would only fail again.
  static void OnError(GstBus*, GstMessage*, Playback* self) {
    if (self->mOrphaned) {
      delete self;
      return;
    }
    Gst().elementSetState(self->mPipeline, kGstStateReady);
  }

  GstElement* mPipeline;
  GstBus* mBus;
  gulong mHandler = 0;
  gulong mErrorHandler = 0;
  double mVolume;
  bool mLooping;
  bool mOrphaned = false;
};

class GStreamerSoundImp final : public SoundImp {
 public:
  GStreamerSoundImp() {
    if (!InitializeGStreamer()) return;
    Gst().init(nullptr, nullptr);
    BuildPipeline();
  }

  ~GStreamerSoundImp() override {
    if (mPlayback && mPlayback->IsPlaying()) {
      mPlayback.release()->Orphan();
    } else if (!mPlayback) {
      DropPipeline();
    }
  }

  std::unique_ptr<SoundImp> Clone() override {
    auto clone = std::make_unique<GStreamerSoundImp>();
    if (mFile) clone->mFile = mFile->Clone();
    clone->mPan = mPan;
    clone->mVolume = mVolume;
    return clone;
  }

  void Play() override { Start(false); }
  void PlayLooping() override { Start(true); }

  bool IsPlaying() override { return mPlayback && mPlayback->IsPlaying(); }

  void Stop() override {
    if (!mPlayback) return;
    mPlayback.reset();
    mPipeline = nullptr;
    mPanorama = nullptr;
  }

  void SetVolume(int64_t volume) override {
    mVolume = std::clamp<int64_t>(volume, 0, 100);
    if (mPipeline) g_object_set(mPipeline, "volume", Level(mVolume), nullptr);
    // A looping sound keeps the new volume on its next pass.
    if (mPlayback) mPlayback->SetVolume(Level(mVolume));
  }

  void SetPan(int64_t pan) override {
    mPan = std::clamp<int64_t>(pan, -100, 100);
    if (mPanorama) g_object_set(mPanorama, "panorama", static_cast<float>(Level(mPan)), nullptr);
  }

  int64_t Volume() override { return mVolume; }
  int64_t Pan() override { return mPan; }

  void SetFile(FolderItemImpPtr file, int64_t) override { mFile = std::move(file); }

 private:
  static double Level(int64_t percent) { return static_cast<double>(percent) / 100.0; }

  void BuildPipeline() {
    GstElement* pipeline = Gst().elementFactoryMake("playbin", "playbin");
    if (!pipeline) return;
    mPipeline = static_cast<GstElement*>(g_object_ref_sink(pipeline));
    g_object_set(mPipeline, "flags", kPlayAudio | kPlaySoftVolume, nullptr);
    GstElement* bin = Gst().binNew("audio_sink_bin");
    GstElement* sink = Gst().elementFactoryMake("autoaudiosink", "audio_sink");
    GstElement* converter = Gst().elementFactoryMake("audioconvert", "audio_convert");
    mPanorama = Gst().elementFactoryMake("audiopanorama", "audio_panorama");
    if (!bin || !sink || !converter || !mPanorama) {
      // Without one of them playbin keeps a sink of its own choosing, and none of them is used.
      for (GstElement* element : {bin, sink, converter, std::exchange(mPanorama, nullptr)}) {
        if (element) Gst().objectUnref(g_object_ref_sink(element));
      }
      return;
    }
    Gst().binAdd(bin, converter);
    Gst().binAdd(bin, mPanorama);
    Gst().binAdd(bin, sink);
    Gst().elementLinkMany(converter, mPanorama, sink, nullptr);
    if (GstPad* pad = Gst().elementGetStaticPad(converter, "sink")) {
      Gst().elementAddPad(bin, Gst().ghostPadNew("sink", pad));
      Gst().objectUnref(pad);
    }
    g_object_set(mPipeline, "audio-sink", bin, nullptr);
    Gst().elementSetState(bin, kGstStateReady);
    Gst().elementSetState(mPipeline, kGstStateReady);
  }

  void DropPipeline() {
    if (!mPipeline) return;
    Gst().elementSetState(mPipeline, kGstStateNull);
    Gst().objectUnref(std::exchange(mPipeline, nullptr));
    mPanorama = nullptr;
  }

  void Start(bool looping) {
    Stop();
    if (!mPipeline) BuildPipeline();
    if (!mPipeline || !mFile) return;
    const std::string path = mFile->Path().ToStdString();
    if (IsPipeOrDevice(path)) return;
    const std::string uri = FileURI(path);
    g_object_set(mPipeline, "uri", uri.c_str(), "volume", Level(mVolume), nullptr);
    if (mPanorama) g_object_set(mPanorama, "panorama", static_cast<float>(Level(mPan)), nullptr);
    mPlayback = std::make_unique<Playback>(mPipeline, looping, Level(mVolume));
  }

  std::unique_ptr<Playback> mPlayback;
  FolderItemImpPtr mFile;
  int64_t mPan = 0;
  int64_t mVolume = 100;
  GstElement* mPanorama = nullptr;  // the pipeline's
  GstElement* mPipeline = nullptr;  // the playback's while there is one, else one reference
};

}  // namespace

std::unique_ptr<SoundImp> NewGStreamerSoundImp() { return std::make_unique<GStreamerSoundImp>(); }

}  // namespace vell
