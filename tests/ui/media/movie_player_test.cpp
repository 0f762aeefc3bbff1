/*
 * Plays a short generated movie in a movie player control, in both flavours, and checks what the
 * control reports, shows and remembers. A test shows a window with the player, gives it a movie,
 * then plays, stops or seeks while the event loop turns, since starts and stops arrive as events.
 * Those events go to the fixture's log, which WaitFor empties into mSeen, so a later look at the
 * log shows only what came afterwards. The picture is checked by the colour at the player's
 * centre.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include "standin/files.h"
#include "tests/support/flavours.h"
#include "tests/support/media.h"
#include "tests/support/pixels.h"
#include "tests/support/x_client.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/media.h"
#include "vell/timer.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr uint32_t kPatternGreen = 0x00FF00;

class MoviePlayerTest : public FlavouredTest {
 protected:
  void SetUp() override {
    FlavouredTest::SetUp();
    // GStreamer's fakesink discards what it gets, so no sound hardware is needed. It is named
    // before a test creates its player.
    setenv("GST_DEFAULT_AUDIOSINK", "fakesink", 1);
    // The tests count on these two seconds: the duration reads 2.0, and positions such as 1.5 and
    // 1.75 lie before the end.
    MakeMovie(mPath, 2);
  }

  // Both flavours log under the same names, "Player.Started" and "Player.Stopped", whatever the
  // event itself is called. The result is a bare pointer, used only while mWindow holds the
  // window.
  RuntimeObject* ShowPlayer(Settings properties = {}) {
    mWindow = Show({.controls = {{.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                                  .name = "Player",
                                  .bounds = {{20, 20, 64, 48}},
                                  .properties = std::move(properties),
                                  .handlers = {{Started(), mLog.Of("Started").code},
                                               {Stopped(), mLog.Of("Stopped").code}}}}});
    return Member(mWindow, "Player");
  }

  const char* Started() const { return Pick("PlaybackStarted", "Play"); }
  const char* Stopped() const { return Pick("PlaybackStopped", "Stop"); }

  Object OpenMovie() const { return Own(FolderItemOpenMovie(FolderItemAt(mPath))); }

  // Turns the loop until the entry turns up among those taken during this call. Entries already in
  // mSeen do not count, so waiting for a second start needs a second report. Whatever is taken
  // along with the awaited entry goes to mSeen too, where no later call looks.
  bool WaitFor(const std::string& entry) {
    std::vector<std::string> seen;
    const bool found = RunUntil([&] {
      for (std::string& taken : mLog.Take()) seen.push_back(std::move(taken));
      return std::find(seen.begin(), seen.end(), entry) != seen.end();
    });
    // Kept even when the wait fails, so that mSeen holds the whole sequence in order.
    mSeen.insert(mSeen.end(), seen.begin(), seen.end());
    return found;
  }

  // The space and the # have to be escaped in a URI, which is what playbin takes, so a path pasted
  // in unescaped would not lead to the file.
  std::string mPath = TemporaryPath("a #1.mkv");
  Object mWindow;
  std::vector<std::string> mSeen;
};
TEST_IN_BOTH_FLAVOURS(MoviePlayerTest);

TEST_P(MoviePlayerTest, PlaysIntoItsOwnAreaAndReportsStartAndPause) {
  RuntimeObject* player = ShowPlayer();
  const Object movie = OpenMovie();
  ASSERT_TRUE(movie);
  mediaMovieSetter(player, 0, movie);
  // The very object that was set comes back, not another one for the same file.
  EXPECT_EQ(Own(MoviePlayerMovieGetter(player, 0)), movie);
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Started"));
  EXPECT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
  SaveScreenshot("movie playing");
  EXPECT_EQ(MediaDurationGetter(player, 0), 2.0);
  EXPECT_EQ(mediaControllerWidthGetter(player, 0), 0);
  EXPECT_EQ(mediaControllerHeightGetter(player, 0), 0);

  RuntimeMediaStop(player);
  EXPECT_TRUE(WaitFor("Player.Stopped"));
  // Paused, it goes to the whole second at once.
  MediaPositionSetter(player, 0, 1.75);
  // 1.75 is cut down to 1, not rounded to 2, and reads so without a turn of the loop in between.
  EXPECT_EQ(MediaPositionGetter(player, 0), 1.0);
  // Centuries on, it goes no further than its end.
  MediaPositionSetter(player, 0, 1e10);
  // In GStreamer's nanoseconds 1e10 seconds are 1e19, more than the 9.2e18 or so that a signed
  // 64-bit position holds.
  EXPECT_LE(MediaPositionGetter(player, 0), 2.0);
  // Back to 1.0, which leaves about a second for the play below to reach the end by itself.
  MediaPositionSetter(player, 0, 1.75);
  MediaVolumeSetter(player, 0, 128);
  EXPECT_EQ(MediaVolumeGetter(player, 0), 128);
  MediaVolumeSetter(player, 0, 300);
  // The volume goes up to 256: 128 is kept as it is, while 300 is limited.
  EXPECT_EQ(MediaVolumeGetter(player, 0), 256);

  RuntimeMediaPlay(player);
  EXPECT_TRUE(WaitFor("Player.Started"));
  // Nobody calls for this stop; it comes from reaching the end.
  EXPECT_TRUE(WaitFor("Player.Stopped"));
  // The exact list also shows that the seeks made while paused reported nothing.
  EXPECT_THAT(mSeen,
              ElementsAre("Player.Started", "Player.Stopped", "Player.Started", "Player.Stopped"));
}

// A pipe would keep the player waiting for a writer that never comes.
TEST_P(MoviePlayerTest, PlaysNothingOfAPipe) {
  RuntimeObject* player = ShowPlayer();
  const std::string pipe = TemporaryPath("pipe.mkv");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const Object movie = Own(FolderItemOpenMovie(FolderItemAt(pipe)));
  // Even a pipe gives a movie object, so turning it down is left to the player.
  ASSERT_TRUE(movie);
  mediaMovieSetter(player, 0, movie);
  RuntimeMediaPlay(player);
  RuntimeMediaStop(player);
  RunPendingEvents();
  EXPECT_EQ(MediaDurationGetter(player, 0), 0.0);
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(MoviePlayerTest, StopsOnceAtItsEndAndPlaysAgain) {
  RuntimeObject* player = ShowPlayer();
  mediaMovieSetter(player, 0, OpenMovie());
  RuntimeMediaPlay(player);
  // Waiting for the stop takes the start along the way, so mSeen gets both.
  ASSERT_TRUE(WaitFor("Player.Stopped"));
  // It has stopped already.
  RuntimeMediaStop(player);
  // Gives a second stop the chance to be reported before the log is found empty.
  RunPendingEvents();
  EXPECT_THAT(mLog.Take(), IsEmpty());

  // After its end it plays once more without being given the movie again.
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Stopped"));
  RunPendingEvents();
  EXPECT_THAT(mLog.Take(), IsEmpty());
  EXPECT_THAT(mSeen,
              ElementsAre("Player.Started", "Player.Stopped", "Player.Started", "Player.Stopped"));
}

TEST_P(MoviePlayerTest, ReportsAStartAgainWhenPlayedAfreshWhilePlaying) {
  RuntimeObject* player = ShowPlayer();
  mediaMovieSetter(player, 0, OpenMovie());
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Started"));
  // The second play brings another start but no stop in between, as the list at the end shows.
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Stopped"));
  RunPendingEvents();
  EXPECT_THAT(mLog.Take(), IsEmpty());
  EXPECT_THAT(mSeen, ElementsAre("Player.Started", "Player.Started", "Player.Stopped"));
}

TEST_P(MoviePlayerTest, StartsAtOnceWithAutoPlayAndLoopsWithoutStopping) {
  RuntimeObject* player = ShowPlayer({{"AutoPlay", true}, {"Looping", true}});
  const Object movie = OpenMovie();
  // With AutoPlay, setting the movie is enough; nothing here calls for playing.
  mediaMovieSetter(player, 0, movie);
  ASSERT_TRUE(WaitFor("Player.Started"));
  double latest = 0;
  // Past the end, the position comes round to the start again.
  EXPECT_TRUE(RunUntil([&] {
    const double position = MediaPositionGetter(player, 0);
    // A lower reading counts only once 1.0 has been reached: 1.2 followed by 0.1 ends the wait,
    // 0.3 followed by 0.1 does not.
    const bool cameRound = latest >= 1.0 && position < latest;
    latest = std::max(latest, position);
    return cameRound;
  }));
  // Coming round reports neither a stop nor another start.
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(MoviePlayerTest, RemembersAPositionSetBeforePlayingAndClosesWhilePlaying) {
  RuntimeObject* player = ShowPlayer();
  const Object movie = OpenMovie();
  mediaMovieSetter(player, 0, movie);
  MediaPositionSetter(player, 0, 1.5);
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Started"));
  // Paused, it has settled where it went. From the start it would take a second to get there.
  RuntimeMediaStop(player);
  EXPECT_GE(MediaPositionGetter(player, 0), 1.0);
  RuntimeMediaPlay(player);
  RuntimeCloseWindow(mWindow);
  mWindow = {};
  // Whatever the playing movie still has queued is handled with the window closed and let go;
  // getting through this turn is the whole check.
  RunPendingEvents();
}

TEST_P(MoviePlayerTest, StoppedBeforePlayingWaitsAtAPositionSetBefore) {
  RuntimeObject* player = ShowPlayer();
  mediaMovieSetter(player, 0, OpenMovie());
  MediaPositionSetter(player, 0, 1.5);
  RuntimeMediaStop(player);
  // The position set before is taken up by the stop, cut down to the whole second: 1.5 gives 1.0.
  EXPECT_EQ(MediaPositionGetter(player, 0), 1.0);
  RunPendingEvents();
  // A stop is not reported for a movie that never started.
  EXPECT_THAT(mLog.Take(), IsEmpty());
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Started"));
  EXPECT_GE(MediaPositionGetter(player, 0), 1.0);
}

// The handler closes the window while the player in it is still reporting, once from the start and
// once from the stop.
TEST_P(MoviePlayerTest, MayBeClosedByItsOwnHandlers) {
  for (const bool onStart : {true, false}) {
    SCOPED_TRACE(onStart ? "started" : "stopped");
    const Object window = Show({});
    const standin::Code close = [&](RuntimeObject*) { RuntimeCloseWindow(window); };
    bool started = false;
    const standin::Code note = [&](RuntimeObject*) { started = true; };
    // Held as an Object of its own, since the handlers close the window while the player is still
    // in use here.
    const Object player =
        AddControl(window, {.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                            .name = "Player",
                            .bounds = {{20, 20, 64, 48}},
                            .handlers = {{Started(), onStart ? close : note}, {Stopped(), close}}});
    mediaMovieSetter(player, 0, OpenMovie());
    RuntimeMediaPlay(player);
    if (!onStart) {
      // A stop is reported only once the start has been.
      EXPECT_TRUE(RunUntil([&] { return started && MediaPositionGetter(player, 0) > 0; }));
      RuntimeMediaStop(player);
    }
    // The count comes down to 0 only if the handler ran and the window really closed.
    EXPECT_TRUE(RunUntil([&] { return getWindowCount() == 0; }));
  }
}

// A turn of the loop that reports the player's start or stop may have run another handler first,
// here a timer's, whose exception is pending for the turn's caller: the player's handlers start
// with nothing pending all the same.
TEST_P(MoviePlayerTest, ReportsWithNothingPendingFromAnEarlierHandlerOfTheTurn) {
  std::vector<Object> unhandled;
  CollectUnhandledExceptions(unhandled);
  std::vector<std::string> heard;
  const auto note = [&](const char* what) {
    // An exception already pending on entry turns the entry into "started late" or "stopped late",
    // which the list below would not match. The name is captured by value because the handler
    // outlives this call.
    return [&heard, what](RuntimeObject*) {
      heard.push_back(RuntimeGetCurrentException() ? std::string(what) + " late" : what);
    };
  };
  const Object window = Show(
      {.controls = {{.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                     .name = "Player",
                     .bounds = {{20, 20, 64, 48}},
                     .handlers = {{Started(), note("started")}, {Stopped(), note("stopped")}}}}});
  RuntimeObject* player = Member(window, "Player");
  // Due on every turn, and ahead of the pipeline that the movie brings, since it starts first.
  const Object raiser = New("vell.Core.Timer");
  AddHandler(raiser, "Action", [](RuntimeObject*) { RaiseIOException("Timer"); });
  DrovCoreTimerSetMode(raiser, kVellTimerMultiple);
  mediaMovieSetter(player, 0, OpenMovie());
  RuntimeMediaPlay(player);
  RunUntil([&] { return heard.size() >= 2; });
  // Off before the checks, so that no more exceptions are raised while the test winds up.
  DrovCoreTimerSetMode(raiser, kVellTimerOff);
  EXPECT_THAT(heard, ElementsAre("started", "stopped"));
  // Proves that the timer did raise during the run; without that the list above would show
  // nothing.
  EXPECT_THAT(unhandled, testing::Not(IsEmpty()));
}

TEST_P(MoviePlayerTest, PlaysIntoItsOwnAreaThroughASinkThatChoosesAnother) {
  // GStreamer's autovideosink is a bin that picks the real sink inside it, and that inner one has
  // to draw into the player.
  setenv("GST_DEFAULT_VIDEOSINK", "autovideosink", 1);
  RuntimeObject* player = ShowPlayer();
  mediaMovieSetter(player, 0, OpenMovie());
  // Taken back before playing, so the test counts on the sink being chosen when the movie is set.
  unsetenv("GST_DEFAULT_VIDEOSINK");
  RuntimeMediaPlay(player);
  EXPECT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
}

// Without either sink playbin chooses its own, which show the movie in the player all the same.
TEST_P(MoviePlayerTest, PlaysIntoItsOwnAreaWhenASinkIsMissing) {
  // Stays up for the whole test, for the audio sink that playbin picks when the named one is
  // missing.
  const SoundServer server;
  for (const char* variable : {"GST_DEFAULT_VIDEOSINK", "GST_DEFAULT_AUDIOSINK"}) {
    SCOPED_TRACE(variable);
    setenv(variable, "nosuchsink", 1);
    RuntimeObject* player = ShowPlayer({{"Looping", true}});
    mediaMovieSetter(player, 0, OpenMovie());
    // Each pass lacks one sink only. Here both variables return to their usual state, which in the
    // audio pass replaces the missing name.
    setenv("GST_DEFAULT_AUDIOSINK", "fakesink", 1);
    unsetenv("GST_DEFAULT_VIDEOSINK");
    x::WaitForWindowManager();
    // A video sink that is given no window opens a top-level one of its own, which would raise
    // this count.
    const size_t windows = x::CountMappedTopLevelWindows();
    RuntimeMediaPlay(player);
    EXPECT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
    SaveScreenshot(std::string("movie without ") + variable);
    x::WaitForWindowManager();
    EXPECT_EQ(x::CountMappedTopLevelWindows(), windows);
    RuntimeCloseWindow(mWindow);
    mWindow = {};
  }
}

TEST_P(MoviePlayerTest, KeepsItsVolumeForTheNextMovie) {
  RuntimeObject* player = ShowPlayer();
  // Set before there is a movie, so the volume has to be kept by the player and handed to each
  // movie it gets.
  MediaVolumeSetter(player, 0, 128);
  mediaMovieSetter(player, 0, OpenMovie());
  EXPECT_EQ(MediaVolumeGetter(player, 0), 128);
  MediaVolumeSetter(player, 0, 64);
  mediaMovieSetter(player, 0, OpenMovie());
  EXPECT_EQ(MediaVolumeGetter(player, 0), 64);
}

TEST_P(MoviePlayerTest, StoppedBeforePlayingShowsItsFirstFrameInItsOwnArea) {
  RuntimeObject* player = ShowPlayer();
  mediaMovieSetter(player, 0, OpenMovie());
  // Stopping a movie that has not played still brings up its first frame, without reporting a
  // start or a stop.
  RuntimeMediaStop(player);
  EXPECT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
  SaveScreenshot("movie stopped before playing");
  RunPendingEvents();
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(MoviePlayerTest, GoesOnShowingTheMovieInANewParent) {
  mWindow = Show({.controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                .name = "Box",
                                .bounds = {{10, 10, 150, 100}},
                                .controls = {{.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                                              .name = "Player",
                                              .bounds = {{20, 20, 64, 48}}}}}}});
  RuntimeObject* player = Member(mWindow, "Player");
  // Looping keeps the picture there however long the move to the new parent takes.
  mediaControllerLoopingSetter(player, 0, true);
  mediaMovieSetter(player, 0, OpenMovie());
  RuntimeMediaPlay(player);
  EXPECT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
  // Its widget gets a new window there.
  ControlParentSetter(player, 0, nullptr);
  // CenterOf is asked anew at each try, so the colour is looked for where the player is now.
  EXPECT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
  SaveScreenshot("movie in a new parent");
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(MoviePlayerTest, TakesTheFocusWhenClickedWhilePlaying) {
  RuntimeObject* player = ShowPlayer({{"Looping", true}});
  const Object button = AddControl(mWindow, {.type = Pick("DesktopButton", "PushButton"),
                                             .name = "OK",
                                             .bounds = {{150, 120, 100, 34}},
                                             .properties = {{"Caption", "OK"}}});
  mediaMovieSetter(player, 0, OpenMovie());
  RuntimeMediaPlay(player);
  ASSERT_TRUE(WaitFor("Player.Started"));
  // The picture must be up first, so that the click lands on the video and not on a bare control.
  ASSERT_TRUE(RunUntil([&] { return SameColor(PixelAt(CenterOf(player)), kPatternGreen, 40); }));
  // Moves the focus away, so that the player can only have it from the click that follows.
  Click(CenterOf(button));
  ASSERT_EQ(Own(WindowFocusGetter(mWindow, 0)), button);
  Click(CenterOf(player));
  EXPECT_EQ(Own(WindowFocusGetter(mWindow, 0)), player);
}

TEST_P(MoviePlayerTest, PlaysNothingOfADamagedFile) {
  RuntimeObject* player = ShowPlayer({{"AutoPlay", true}});
  WriteFile(TemporaryPath("damaged.mkv"), "\x1A\x45\xDF\xA3 and then nothing of a movie");
  const Object movie = Own(FolderItemOpenMovie(FolderItemAt(TemporaryPath("damaged.mkv"))));
  ASSERT_TRUE(movie);
  mediaMovieSetter(player, 0, movie);
  // AutoPlay has already tried the file when the movie was set; stopping and playing it must be
  // just as quiet.
  RuntimeMediaStop(player);
  RuntimeMediaPlay(player);
  RunPendingEvents();
  EXPECT_EQ(MediaDurationGetter(player, 0), 0.0);
  EXPECT_EQ(MediaPositionGetter(player, 0), 0.0);
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(MoviePlayerTest, KeepsItsSettingsAndGivesActionsByName) {
  RuntimeObject* player = ShowPlayer({{"Controller", 3}, {"HasBorder", true}, {"Speaker", true}});
  EXPECT_EQ(MoviePlayerControllerGetter(player, 0), 3);
  EXPECT_TRUE(MoviePlayerBorderGetter(player, 0));
  EXPECT_TRUE(MoviePlayerSpeakerGetter(player, 0));
  EXPECT_FALSE(MoviePlayerHasStepGetter(player, 0));
  EXPECT_EQ(WMPMovieControllerGetter(player, 0), nullptr);
  // Asked while the player has no movie yet; the answer is null, not an exception.
  EXPECT_EQ(mediaGetBoundPart(player, Str("getPauseAction")), nullptr);

  const Object movie = OpenMovie();
  mediaMovieSetter(player, 0, movie);
  // The names are matched whatever their case, as the capitals here and the small letters below
  // show.
  const Object play = Own(mediaGetBoundPart(player, Str("GETPLAYACTION")));
  const Object stop = Own(mediaGetBoundPart(player, Str("getstopaction")));
  ASSERT_TRUE(play && stop);
  // Performing the actions has the same effect as playing and stopping the player, down to the
  // events.
  mediaActionPerformAction(play);
  EXPECT_TRUE(WaitFor("Player.Started"));
  mediaActionPerformAction(stop);
  EXPECT_TRUE(WaitFor("Player.Stopped"));
}

}  // namespace
}  // namespace test
