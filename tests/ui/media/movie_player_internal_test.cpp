// A movie player whose main loop comes late to what its pipeline has posted meanwhile.

#include <glib-object.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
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

class LateMoviePlayer : public FlavouredTest {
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
TEST_IN_BOTH_FLAVOURS(LateMoviePlayer);

TEST_P(LateMoviePlayer, ReportsOneStopWhenItStopsAfterTheEndWasPosted) {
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

TEST_P(LateMoviePlayer, ReportsNoStartThatAStopOvertook) {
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

}  // namespace
}  // namespace test
