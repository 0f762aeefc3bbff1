// A movie player on a system without GStreamer.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "base/runtime_library.h"
#include "standin/files.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/graphics.h"
#include "vell/media.h"
#include "vell/window.h"

namespace test {
namespace {

class MovieWithoutGStreamer : public FlavouredTest {
 protected:
  void SetUp() override {
    // Withheld before the common set-up, so that nothing started there can load the library first.
    vell::WithholdLibrary("libgstreamer-1");
    FlavouredTest::SetUp();
  }
};
TEST_IN_BOTH_FLAVOURS(MovieWithoutGStreamer);

// What the program prints on its standard output meanwhile.
std::string PrintedDuring(const std::function<void()>& act) {
  // Text still buffered from before must go to the real output, not into the file.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const std::string path = TemporaryPath("printed");
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The descriptor itself is replaced, so output that bypasses stdio is caught too.
  dup2(file, STDOUT_FILENO);
  close(file);
  act();
  // Flushed while the file is still in place; after the next line the buffered text would go to
  // the real output.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return ReadFile(path);
}

TEST_P(MovieWithoutGStreamer, SaysOnceWhyItCannotPlay) {
  const std::string printed = PrintedDuring([&] {
    const Object window = Show({.controls = {{.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                                              .name = "Player",
                                              .bounds = {{20, 20, 64, 48}}}}});
    // The player and the sound both need the library, yet the line is printed once.
    const Object sound = New("Sound");
    soundPlay(sound);
    RuntimeCloseWindow(window);
  });
  EXPECT_EQ(printed, "Cannot find libgstreamer-1\n");
}

TEST_P(MovieWithoutGStreamer, DrawsAPlaceholderAndPlaysNothing) {
  const Object window =
      Show({.controls = {{.type = Pick("DesktopMoviePlayer", "MoviePlayer"),
                          .name = "Player",
                          .bounds = {{20, 20, 64, 48}},
                          .properties = {{"AutoPlay", true}},
                          .handlers = {mLog.Of(Pick("PlaybackStarted", "Play")),
                                       mLog.Of(Pick("PlaybackStopped", "Stop"))}}}});
  RuntimeObject* player = Member(window, "Player");
  WriteFile(TemporaryPath("a #1.mkv"), "not a movie at all");
  const Object movie = Own(FolderItemOpenMovie(FolderItemAt(TemporaryPath("a #1.mkv"))));
  ASSERT_TRUE(movie);
  mediaMovieSetter(player, 0, movie);
  // Without the library each of these calls passes quietly, and the getters below answer 0.
  RuntimeMediaPlay(player);
  MediaPositionSetter(player, 0, 1);
  RuntimeMediaStop(player);
  RunPendingEvents();
  EXPECT_EQ(MediaDurationGetter(player, 0), 0.0);
  EXPECT_EQ(MediaPositionGetter(player, 0), 0.0);
  EXPECT_EQ(MediaVolumeGetter(player, 0), 0);
  EXPECT_EQ(mediaControllerWidthGetter(player, 0), 0);
  EXPECT_THAT(mLog.Take(), IsEmpty());

  const Sheet sheet(100, 80);
  // Drawn at 10, 10 with 64 by 48 pixels, the player covers columns 10 to 73 and rows 10 to 57.
  RuntimeControlDrawInto(player, sheet.g, 10, 10);
  EXPECT_EQ(sheet.At(40, 30), 0x2323FFu);
  // The black frame darkens the edge.
  for (const auto& [x, y] : {std::pair{10, 30}, {73, 30}, {40, 10}, {40, 57}}) {
    // The lowest byte is 0xFF in the plain fill, so a value below 0xD0 shows that black was mixed
    // in.
    EXPECT_LT(sheet.At(x, y) & 0xFF, 0xD0u) << x << "," << y;
  }
  EXPECT_EQ(sheet.At(12, 12), 0x2323FFu);
  // Two columns past the last one, 73, the sheet stays white.
  EXPECT_EQ(sheet.At(75, 30), 0xFFFFFFu);
}

}  // namespace
}  // namespace test
