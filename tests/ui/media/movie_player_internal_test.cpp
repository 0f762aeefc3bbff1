// A movie player watched from its pipeline's side: with a main loop that comes late to what the
// pipeline has posted meanwhile, and playing a palindrome.

#include <glib-object.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "standin/files.h"
#include "tests/support/flavours.h"
#include "tests/support/media.h"
#include "ui/control/runtime_control.h"
#include "ui/media/gstreamer_library.h"
#include "ui/media/movie_pane.h"
#include "vell/control.h"
#include "vell/media.h"

namespace test {
namespace {

// Told on GStreamer's own thread when the pipeline posts the end of the stream, before the main
// loop can take it from the bus.
class EndWatch {
 public:
  explicit EndWatch(vell::GstElement* pipeline) : mBus(vell::GStreamer().elementGetBus(pipeline)) {
    vell::GStreamer().busEnableSyncMessageEmission(mBus);
    g_signal_connect(mBus, "sync-message::eos", G_CALLBACK(OnEnd), this);
  }
  ~EndWatch() {
    g_signal_handlers_disconnect_by_data(mBus, this);
    vell::GStreamer().busDisableSyncMessageEmission(mBus);
    vell::GStreamer().objectUnref(mBus);
  }

  // Without turning the main loop.
  bool Wait() {
    std::unique_lock lock(mMutex);
    return mEnded.wait_for(lock, std::chrono::seconds(60), [&] { return mHasEnded; });
  }

 private:
  static void OnEnd(vell::GstBus*, vell::GstMessage*, EndWatch* self) {
    const std::lock_guard lock(self->mMutex);
    self->mHasEnded = true;
    self->mEnded.notify_all();
  }

  vell::GstBus* mBus;
  std::mutex mMutex;
  std::condition_variable mEnded;
  bool mHasEnded = false;
};

class WatchedMoviePlayer : public FlavouredTest {
 protected:
  void SetUp() override {
    FlavouredTest::SetUp();
    setenv("GST_DEFAULT_AUDIOSINK", "fakesink", 1);
    MakeMovie(mPath, 1);
    mWindow = Show({.controls = {{.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                                  .name = "Player",
                                  .bounds = {{20, 20, 64, 48}},
                                  .handlers = {mLog.Of(Pick("PlaybackStarted", "Play")),
                                               mLog.Of(Pick("PlaybackStopped", "Stop"))}}}});
    mPlayer = Member(mWindow, "Player");
    mediaMovieSetter(mPlayer, 0, Own(FolderItemOpenMovie(FolderItemAt(mPath))));
  }

  vell::GstElement* Pipeline() const {
    auto* pane =
        static_cast<vell::MoviePane*>(vell::RecordOrRaise<vell::RuntimeControl>(mPlayer)->mPane);
    return vell::PipelineOf(*pane->Player());
  }

  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const std::string& event : mLog.Take()) {
      events.push_back(event == Pick("Player.PlaybackStarted", "Player.Play") ? "started"
                                                                              : "stopped");
    }
    return events;
  }

  bool WaitForEvents(size_t count) {
    std::vector<std::string> seen;
    const bool done = RunUntil([&] {
      for (std::string& event : Events()) seen.push_back(std::move(event));
      return seen.size() >= count;
    });
    mSeen.insert(mSeen.end(), seen.begin(), seen.end());
    return done;
  }

  std::string mPath = TemporaryPath("late.mkv");
  Object mWindow;
  RuntimeObject* mPlayer = nullptr;
  std::vector<std::string> mSeen;
};
TEST_IN_BOTH_FLAVOURS(WatchedMoviePlayer);

TEST_P(WatchedMoviePlayer, ReportsOneStopWhenItStopsAfterTheEndWasPosted) {
  EndWatch watch(Pipeline());
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(WaitForEvents(1));
  // The movie ends while the main loop is busy elsewhere; the Stop comes before the end's message.
  ASSERT_TRUE(watch.Wait());
  RuntimeMediaStop(mPlayer);
  RunPendingEvents();
  EXPECT_THAT(mSeen, ElementsAre("started"));
  EXPECT_THAT(Events(), ElementsAre("stopped"));

  // Stopped, it resumes where it stopped, which is the end.
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(WaitForEvents(2));
  RunPendingEvents();
  EXPECT_THAT(mSeen, ElementsAre("started", "started", "stopped"));
  EXPECT_THAT(Events(), IsEmpty());
}

TEST_P(WatchedMoviePlayer, ReportsNoStartThatAStopOvertook) {
  EndWatch watch(Pipeline());
  RuntimeMediaPlay(mPlayer);
  // It has played to its end before the main loop has heard that it started.
  ASSERT_TRUE(watch.Wait());
  RuntimeMediaStop(mPlayer);
  RunPendingEvents();
  EXPECT_THAT(Events(), IsEmpty());

  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(WaitForEvents(2));
  RunPendingEvents();
  EXPECT_THAT(mSeen, ElementsAre("started", "stopped"));
  EXPECT_THAT(Events(), IsEmpty());
}

// The segments that reach the audio sink, a fake one that describes each: one at the start and one
// after each seek.
class SegmentWatch {
 public:
  struct Segment {
    double rate;
    uint64_t start;
    uint64_t stop;  // all ones for none
  };

  explicit SegmentWatch(vell::GstElement* pipeline) {
    g_object_get(pipeline, "audio-sink", &mSink, nullptr);
    if (!mSink) {
      ADD_FAILURE() << "The pipeline took none of the sinks that it was given";
      return;
    }
    g_object_set(mSink, "silent", FALSE, nullptr);
    g_signal_connect(mSink, "notify::last-message", G_CALLBACK(OnMessage), this);
  }
  ~SegmentWatch() {
    if (!mSink) return;
    g_signal_handlers_disconnect_by_data(mSink, this);
    vell::GStreamer().objectUnref(mSink);
  }

  std::vector<Segment> Seen() const {
    const std::lock_guard lock(mMutex);
    return mSegments;
  }

 private:
  // Its description holds "rate=(double)-1, ... start=(guint64)0, stop=(guint64)500000000, ...".
  static void OnMessage(GObject* sink, GParamSpec*, SegmentWatch* self) {
    gchar* message = nullptr;
    g_object_get(sink, "last-message", &message, nullptr);
    const auto field = [&](const char* name) {
      const char* at = std::strstr(message, name);
      return at ? at + std::strlen(name) : "";
    };
    if (message && std::strstr(message, "type: segment")) {
      const std::lock_guard lock(self->mMutex);
      self->mSegments.push_back({std::strtod(field("rate=(double)"), nullptr),
                                 std::strtoull(field(" start=(guint64)"), nullptr, 10),
                                 std::strtoull(field(" stop=(guint64)"), nullptr, 10)});
    }
    g_free(message);
  }

  vell::GstElement* mSink = nullptr;
  mutable std::mutex mMutex;
  std::vector<Segment> mSegments;
};

TEST_P(WatchedMoviePlayer, PlaysAPalindromeForwardsAndBackwardsBetweenTheStartAndTheEnd) {
  mediaControllerLoopingSetter(mPlayer, 0, true);
  mediaControllerPalindromeSetter(mPlayer, 0, true);
  const SegmentWatch watch(Pipeline());
  RuntimeMediaPlay(mPlayer);
  // Forwards, backwards, forwards, backwards.
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() >= 4; }));
  RunPendingEvents();
  const std::vector<SegmentWatch::Segment> seen = watch.Seen();
  const auto duration = static_cast<uint64_t>(MediaDurationGetter(mPlayer, 0) * 1e9);
  EXPECT_EQ(seen[0].rate, 1.0);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].rate, i % 2 == 0 ? 1.0 : -1.0);
    EXPECT_EQ(seen[i].start, 0u);
    // Each pass ends where the first one did, at the end of the movie. Backwards, it starts from
    // there or from the key frame before it.
    if (i % 2 == 1) {
      EXPECT_GT(seen[i].stop, 0u);
    } else if (i > 0) {
      EXPECT_GE(seen[i].stop, duration);
    }
  }
  // It never stopped.
  EXPECT_THAT(Events(), ElementsAre("started"));

  // A movie opened while another runs backwards starts forwards, also from a remembered position.
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().back().rate < 0; }));
  mediaMovieSetter(mPlayer, 0, Own(FolderItemOpenMovie(FolderItemAt(mPath))));
  const SegmentWatch next(Pipeline());
  MediaPositionSetter(mPlayer, 0, 0.5);
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(RunUntil([&] { return next.Seen().size() >= 2; }));
  EXPECT_EQ(next.Seen()[1].rate, 1.0);
  EXPECT_EQ(next.Seen()[1].start, 500'000'000u);
}

TEST_P(WatchedMoviePlayer, PlaysForwardsAgainWhenPlayedAfterAPalindromeEndedBackwards) {
  mediaControllerLoopingSetter(mPlayer, 0, true);
  mediaControllerPalindromeSetter(mPlayer, 0, true);
  const SegmentWatch watch(Pipeline());
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() >= 2 && watch.Seen().back().rate < 0; }));
  // The backward pass ends at the start, and the movie stops there.
  mediaControllerLoopingSetter(mPlayer, 0, false);
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_THAT(mSeen, ElementsAre("started", "stopped"));

  // Played again, it starts from the beginning, forwards, and goes on forwards from where it is
  // sent.
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(WaitForEvents(1));
  const size_t before = watch.Seen().size();
  MediaPositionSetter(mPlayer, 0, 0.25);
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() > before; }));
  EXPECT_EQ(watch.Seen().back().rate, 1.0);
}

TEST_P(WatchedMoviePlayer, LoopsForwardsOnceAPalindromeIsTurnedOffWhileItRunsBackwards) {
  mediaControllerLoopingSetter(mPlayer, 0, true);
  mediaControllerPalindromeSetter(mPlayer, 0, true);
  const SegmentWatch watch(Pipeline());
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() >= 2 && watch.Seen().back().rate < 0; }));
  mediaControllerPalindromeSetter(mPlayer, 0, false);
  const size_t backwards = watch.Seen().size();
  // The backward pass ends at the start; every pass after it runs forwards from there.
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() >= backwards + 2; }));
  const std::vector<SegmentWatch::Segment> seen = watch.Seen();
  for (size_t i = backwards; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].rate, 1.0);
    EXPECT_EQ(seen[i].start, 0u);
  }
  EXPECT_THAT(Events(), ElementsAre("started"));
}

TEST_P(WatchedMoviePlayer, GoesOnBackwardsFromAPositionSetWhileAPalindromeRunsBackwards) {
  MakeMovie(TemporaryPath("two.mkv"), 2);
  mediaMovieSetter(mPlayer, 0, Own(FolderItemOpenMovie(FolderItemAt(TemporaryPath("two.mkv")))));
  mediaControllerLoopingSetter(mPlayer, 0, true);
  mediaControllerPalindromeSetter(mPlayer, 0, true);
  const SegmentWatch watch(Pipeline());
  RuntimeMediaPlay(mPlayer);
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() >= 2 && watch.Seen().back().rate < 0; }));
  const size_t before = watch.Seen().size();
  MediaPositionSetter(mPlayer, 0, 1.5);
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().size() > before; }));
  const SegmentWatch::Segment next = watch.Seen()[before];
  EXPECT_EQ(next.rate, -1.0);
  EXPECT_EQ(next.start, 0u);
  EXPECT_EQ(next.stop, 1'000'000'000u);
  // From the start it turns forwards again, up to where the first pass ended.
  ASSERT_TRUE(RunUntil([&] { return watch.Seen().back().rate > 0; }));
  EXPECT_GE(watch.Seen().back().stop, 2'000'000'000u);
  EXPECT_THAT(Events(), ElementsAre("started"));
}

}  // namespace
}  // namespace test
