#include <glib-object.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/check.h"
#include "base/saturate.h"
#include "core/loop/main_loop.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/x11.h"
#include "ui/media/gstreamer_library.h"
#include "ui/media/media_player.h"

namespace vell {
namespace {

// How long Play waits for a new pipeline to preroll before it seeks to a remembered position, and
// Stop for the pause: a pipeline that never settles must not hold the program up.
constexpr uint64_t kPrerollWait = 5 * kNanosecondsPerSecond;
// How long a seek waits for the pipeline to settle.
constexpr uint64_t kSeekWait = kNanosecondsPerSecond / 10;

bool IsA(GstElement* element, GType type) {
  return g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(element), type);
}

// Gives the window to the sink, or to the sink inside it that draws, as a sink that chooses
// among others has one.
void GiveWindow(GstElement* sink, uint64_t window) {
  const GType overlay = GStreamerVideo().videoOverlayGetType();
  if (IsA(sink, overlay)) return GStreamerVideo().videoOverlaySetWindowHandle(sink, window);
  if (!IsA(sink, GStreamer().binGetType())) return;
  if (GstElement* inner = GStreamer().binGetByInterface(sink, overlay)) {
    GStreamerVideo().videoOverlaySetWindowHandle(inner, window);
    GStreamer().objectUnref(inner);
  }
}

const char* SinkName(const char* variable, const char* fallback) {
  const char* name = std::getenv(variable);
  return name ? name : fallback;
}

// A playbin whose picture goes into a widget's X window. GStreamer calls only OnSyncMessage on
// its own threads; everything else runs on the main thread.
class GStreamerMediaPlayer final : public MediaPlayer {
 public:
  GStreamerMediaPlayer(MediaPlayerDelegate& delegate, GtkWidget* widget)
      : mDelegate(delegate), mWidget(widget) {
    if (VELL_CHECK_AS(InitializeGStreamer(), "GStreamerLibrary::Initialize()")) {
      GError* error = nullptr;
      if (Gst().initCheck(nullptr, nullptr, &error)) {
        BuildPipeline();
      } else {
        std::fputs("Failed to initialize GStreamer.\n", stdout);
        std::fflush(stdout);
        if (error) g_error_free(error);
      }
    }
    gtk_widget_realize(mWidget);
    // A widget that moves to another container gets a new window when it is realized there.
    g_signal_connect_swapped(mWidget, "realize", G_CALLBACK(OnRealize), this);
  }

  ~GStreamerMediaPlayer() override {
    g_signal_handlers_disconnect_by_data(mWidget, this);
    Close();
  }

  // The volume is the control's, and stays for the next movie.
  bool Open(const std::string& uri, bool autoPlay) override {
    double volume = 1.0;
    if (mPipeline) g_object_get(mPipeline, "volume", &volume, nullptr);
    Close();
    BuildPipeline();
    if (!mPipeline) return false;
    g_object_set(mPipeline, "uri", uri.c_str(), "volume", volume, nullptr);
    if (autoPlay) Play();
    return true;
  }

  void Close() override {
    if (!mPipeline) return;
    if (GstBus* bus = Gst().elementGetBus(mPipeline)) {
      Gst().busSetSyncHandler(bus, nullptr, nullptr, nullptr);
      g_signal_handlers_disconnect_by_data(bus, this);
      Gst().busRemoveSignalWatch(bus);
      Gst().objectUnref(bus);
    }
    mPendingPosition = 0;
    Gst().elementSetState(mPipeline, kGstStateNull);
    Gst().objectUnref(std::exchange(mPipeline, nullptr));
    mVideoSink = nullptr;
    mHasSinkWindow = false;
    // The next pipeline starts afresh, forwards.
    mReversed = false;
    mStarted = false;
    mEnded = false;
  }

  void Play() override {
    if (!mPipeline) return;
    TakeWindow();
    mEnded = false;
    // A paused movie resumes; one that is on its way to playing already plays for the application,
    // which may have heard of its start.
    if (CurrentState() == kGstStatePaused && !Holds(kGstStatePlaying)) {
      Gst().elementSetState(mPipeline, kGstStatePlaying);
      return;
    }
    // From READY the movie starts afresh, forwards, whichever way a palindrome last ran; a start
    // of its own, also where it was playing.
    mReversed = false;
    mStarted = false;
    Gst().elementSetState(mPipeline, kGstStateReady);
    Gst().elementSetState(mPipeline, kGstStatePlaying);
    if (mPendingPosition == 0) return;
    // A pipeline seeks only once it has prerolled.
    Gst().elementGetState(mPipeline, nullptr, nullptr, kPrerollWait);
    Seek(Rate(), kGstSeekSet, mPendingPosition, kGstSeekNone, -1);
  }

  // After the end the movie has stopped already, and the next Play starts it from the beginning.
  void Stop() override {
    if (!mPipeline || mEnded) return;
    TakeWindow();
    const bool afresh = !Holds(kGstStatePaused) && !Holds(kGstStatePlaying);
    Gst().elementSetState(mPipeline, kGstStatePaused);
    const bool paused =
        Gst().elementGetState(mPipeline, nullptr, nullptr, kPrerollWait) == kGstStateChangeSuccess;
    // Not played yet, it waits where it was sent, since the next Play resumes where it waits.
    if (afresh && paused && mPendingPosition != 0) {
      mReversed = false;
      Seek(Rate(), kGstSeekSet, mPendingPosition, kGstSeekNone, -1);
      Gst().elementGetState(mPipeline, nullptr, nullptr, kPrerollWait);
    }
    int64_t position = 0;
    if (!Gst().elementQueryPosition(mPipeline, kGstFormatTime, &position)) return;
    if (position <= 0 || position == mPendingPosition) return;
    mPendingPosition = position;
    ReportStopped();  // last: the handler may end this player
  }

  double Duration() override { return WholeSeconds(Gst().elementQueryDuration); }
  double Position() override { return WholeSeconds(Gst().elementQueryPosition); }

  void SetPosition(double seconds) override {
    if (!mPipeline) return;
    seconds = std::max(seconds, 0.0);
    const GstState state = CurrentState();
    mPendingPosition = 0;
    mEnded = false;
    const auto exact = Saturate<int64_t>(seconds * kNanosecondsPerSecond);
    if (state != kGstStatePaused && state != kGstStatePlaying) {
      mPendingPosition = exact;
      return;
    }
    if (state == kGstStatePaused) mPendingPosition = exact;
    const auto whole = Saturate<int64_t>(std::trunc(seconds) * kNanosecondsPerSecond);
    // Backwards, a pass runs from where it stops down to where it starts: it goes on from the
    // position towards the start, rather than from the end of the movie down to the position.
    if (mReversed) {
      Seek(Rate(), kGstSeekSet, 0, kGstSeekSet, whole);
    } else {
      Seek(Rate(), kGstSeekSet, whole, kGstSeekNone, -1);
    }
    Gst().elementGetState(mPipeline, nullptr, nullptr, kSeekWait);
  }

  int32_t Volume() override {
    if (!mPipeline) return 0;
    double volume = 0;
    g_object_get(mPipeline, "volume", &volume, nullptr);
    return Saturate<int32_t>(std::trunc(volume * kFullVolume + 0.5));
  }

  void SetVolume(int64_t volume) override {
    if (!mPipeline) return;
    const double level = static_cast<double>(std::clamp<int64_t>(volume, 0, kFullVolume));
    g_object_set(mPipeline, "volume", level / kFullVolume, nullptr);
  }

  void SetLooping(bool on) override { mLooping = on; }
  void SetPalindrome(bool on) override { mPalindrome = on; }
  void SetControllerType(int32_t) override {}

  GstElement* Pipeline() const { return mPipeline; }

 private:
  static constexpr int32_t kFullVolume = 256;

  static const GStreamerFunctions& Gst() { return GStreamer(); }

  void BuildPipeline() {
    if (!mPipeline) {
      GstElement* pipeline = Gst().elementFactoryMake("playbin", "play");
      if (!pipeline) return;
      mPipeline = static_cast<GstElement*>(g_object_ref_sink(pipeline));
    }
    GstBus* bus = Gst().elementGetBus(mPipeline);
    if (!VELL_CHECK(bus)) return;
    Gst().busAddSignalWatch(bus);
    Gst().busSetSyncHandler(bus, OnSyncMessage, this, nullptr);
    g_signal_connect(bus, "message::eos", G_CALLBACK(OnEndOfStream), this);
    g_signal_connect(bus, "message::state-changed", G_CALLBACK(OnStateChanged), this);
    Gst().objectUnref(bus);

    GstElement* audio =
        Gst().elementFactoryMake(SinkName("GST_DEFAULT_AUDIOSINK", "autoaudiosink"), "audio-sink");
    GstElement* video =
        Gst().elementFactoryMake(SinkName("GST_DEFAULT_VIDEOSINK", "ximagesink"), "video-sink");
    if (audio && video) {
      g_object_set(mPipeline, "video-sink", video, "audio-sink", audio, nullptr);
      mVideoSink = video;
      Gst().elementSetState(mPipeline, kGstStateReady);
      return;
    }
    // Otherwise playbin keeps sinks of its own choosing.
    for (GstElement* sink : {audio, video}) {
      if (sink) Gst().objectUnref(g_object_ref_sink(sink));
    }
  }

  // Before each change that can show a picture: the streaming thread that asks for the window
  // must not call GTK, and a sink that is given none opens a window of its own.
  void TakeWindow() { mWindowId.store(NativeWindowId(gtk_widget_get_window(mWidget))); }

  GstState CurrentState() const {
    GstState state = kGstStateNull;
    Gst().elementGetState(mPipeline, &state, nullptr, 0);
    return state;
  }

  // Whether the pipeline is in the state or on its way there. A message on the bus may be older
  // than a change that the player has made since, and waited for, on the main thread.
  bool Holds(GstState state) const {
    GstState current = kGstStateNull;
    GstState pending = kGstStateNull;
    Gst().elementGetState(mPipeline, &current, &pending, 0);
    return state == current || state == pending;
  }

  // The delegate hears of each start once, and of a stop only after a start.
  void ReportStarted() {
    if (std::exchange(mStarted, true)) return;
    mDelegate.PlaybackStarted();
  }

  void ReportStopped() {
    if (!std::exchange(mStarted, false)) return;
    mDelegate.PlaybackStopped();
  }

  double Rate() const { return mReversed ? -1.0 : 1.0; }

  void Seek(double rate, int32_t startType, int64_t start, int32_t stopType, int64_t stop) {
    Gst().elementSeek(mPipeline, rate, kGstFormatTime, kGstSeekFlushToKeyUnit, startType, start,
                      stopType, stop);
  }

  template <typename Query>
  double WholeSeconds(Query query) const {
    int64_t nanoseconds = 0;
    if (!mPipeline || !query(mPipeline, kGstFormatTime, &nanoseconds) || nanoseconds <= 0) {
      return 0;
    }
    return static_cast<double>(nanoseconds / kNanosecondsPerSecond);
  }

  void Loop() {
    // A palindrome turned off while it ran backwards goes on forwards, as a plain loop does.
    if (!mPalindrome) {
      mReversed = false;
      Seek(Rate(), kGstSeekSet, 0, kGstSeekNone, -1);
      return;
    }
    // Each pass runs between the start and the point that the first forward pass reached.
    mReversed = !mReversed;
    if (mReversed) {
      int64_t position = 0;
      if (!Gst().elementQueryPosition(mPipeline, kGstFormatTime, &position)) position = 0;
      mPalindromeEnd = position;
    }
    Seek(Rate(), kGstSeekSet, 0, kGstSeekSet, mPalindromeEnd);
  }

  // Where the window goes: to the player's own sink, or, where playbin has chosen one, to playbin,
  // which passes it on to the sink that asks for it. Given to nobody, the sink would show the movie
  // in a window of its own, outside the application's.
  GstElement* WindowTaker() const { return mVideoSink ? mVideoSink : mPipeline; }

  // On a streaming thread: answers only the request for the window.
  static GstBusSyncReply OnSyncMessage(GstBus*, GstMessage* message, void* data) {
    auto* self = static_cast<GStreamerMediaPlayer*>(data);
    if (!GStreamerVideo().isVideoOverlayPrepareWindowHandleMessage(message)) return kGstBusPass;
    if (GstElement* taker = self->WindowTaker()) {
      GiveWindow(taker, self->mWindowId.load());
      self->mHasSinkWindow = true;
    }
    Gst().miniObjectUnref(message);
    return kGstBusDrop;
  }

  // The sink that draws into the old window is moved to the new one.
  static void OnRealize(GStreamerMediaPlayer* self) {
    self->TakeWindow();
    GstElement* taker = self->WindowTaker();
    if (taker && self->mHasSinkWindow) GiveWindow(taker, self->mWindowId);
  }

  // An end that a Stop has overtaken is not one: the Stop reported it, and the next Play resumes.
  // The bus's watch reports in a turn of the loop that may have run other handlers before it.
  static void OnEndOfStream(GstBus*, GstMessage*, GStreamerMediaPlayer* self) {
    if (!self->mPipeline || !self->mStarted || !self->Holds(kGstStatePlaying)) return;
    if (self->mLooping) {
      self->Loop();
      return;
    }
    self->mPendingPosition = 0;
    self->mEnded = true;
    CallAsNextHandler([self] { self->ReportStopped(); });  // last: the handler may end this player
  }

  // A start that a Stop has overtaken is not reported.
  static void OnStateChanged(GstBus*, GstMessage* message, GStreamerMediaPlayer* self) {
    GstState state = kGstStateNull;
    Gst().messageParseStateChanged(message, nullptr, &state, nullptr);
    if (!self->mPipeline || state != kGstStatePlaying || !self->Holds(state)) return;
    CallAsNextHandler([self] { self->ReportStarted(); });  // last, as above
  }

  MediaPlayerDelegate& mDelegate;
  GtkWidget* mWidget;
  GstElement* mPipeline = nullptr;  // one reference

  GstElement* mVideoSink = nullptr;  // the pipeline's
  std::atomic<uint64_t> mWindowId = 0;
  std::atomic<bool> mHasSinkWindow = false;  // the sink has asked for the window and been given it
  int64_t mPendingPosition = 0;              // nanoseconds, 0 for none
  int64_t mPalindromeEnd = 0;
  bool mLooping = false;
  bool mPalindrome = false;
  bool mReversed = false;
  bool mStarted = false;  // reported, and not yet its stop
  bool mEnded = false;    // at the end of the movie, which was reported
};

}  // namespace

std::unique_ptr<MediaPlayer> NewGStreamerMediaPlayer(MediaPlayerDelegate& delegate,
                                                     GtkWidget* widget) {
  return std::make_unique<GStreamerMediaPlayer>(delegate, widget);
}

GstElement* PipelineOf(MediaPlayer& player) {
  return static_cast<GStreamerMediaPlayer&>(player).Pipeline();
}

std::string FileURI(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string result = uri ? uri : "";
  g_free(uri);
  return result;
}

}  // namespace vell
