#include "vell/resources.h"

#include <filesystem>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/x_client.h"
#include "vell/window.h"

namespace test {
namespace {

class Resources : public testing::Test {
 protected:
  Resources() {
    mCommand.back() = TemporaryPath("my.app.bin");
    std::filesystem::copy_file(OurProgramPath("shipped"), mCommand.back());
  }

  static std::string Ship(const std::string& path, std::string_view contents) {
    std::filesystem::create_directories(std::filesystem::path(TemporaryPath(path)).parent_path());
    WriteFile(TemporaryPath(path), contents);
    return TemporaryPath(path);
  }

  std::string Load(std::string_view names) const { return RunProgram(mCommand, names).output; }

  Command mCommand = OurProgram("shipped");
};

TEST_F(Resources, ComeFromTheProgramsOwnFolderOrElseThePlainOne) {
  Ship("Resources/a.txt", "plain");
  EXPECT_EQ(Load("a.txt"), "plain\n");

  Ship("my.app Resources/b.txt", "own");
  Ship("my.app Resources/empty", "");
  Ship("my.app Resources/folder/c.txt", "deep");
  EXPECT_EQ(Load("b.txt\na.txt\nb\nempty\nfolder\n\n"), "own\nnil\nnil\nnil\nnil\nnil\n");
}

TEST_F(Resources, PicturesLoadUnlessMissingOrDamaged) {
  EXPECT_EQ(Load("logo.png"), "nil\n");
  RunProgram({"convert", "-size", "7x5", "xc:red", Ship("Resources/logo.png", "")});
  Ship("Resources/damaged.png", "\x89PNG");
  EXPECT_EQ(Load("logo.png\nmissing.png\ndamaged.png"), "7 wide\nnil\nnil\n");
}

TEST_F(Resources, MoviesAndSoundsLoadUnderAnyNameUnlessMissing) {
  Ship("Resources/a #1", "");
  Ship("Resources/b?%20 c", "RIFF");
  EXPECT_EQ(Load("movie a #1\nsound a #1\nmovie b?%20 c\nsound b?%20 c\nmovie b\nsound b"),
            "a movie\na sound\na movie\na sound\nnil\nnil\n");
}

TEST_F(Resources, AreFoundInSubfoldersButNeverAboveTheirFolder) {
  Ship("secret.txt", "beside the program");
  Ship("Resources/folder/c.txt", "deep");
  EXPECT_EQ(Load("../secret.txt\nfolder/../../secret.txt\nmovie ../secret.txt\n..\nfolder/c.txt"),
            "nil\nnil\nnil\nnil\ndeep\n");
}

TEST_F(Resources, AreNotFoundInAFolderThatAppearsLater) {
  ChildProcess program(mCommand);
  for (int round = 0; round < 2; ++round) {
    program.Write("a.txt\n");
    EXPECT_EQ(program.ReadLine(), "nil");
    Ship("Resources/a.txt", "late");
  }
}

using CursorResource = ApplicationTest;

TEST_F(CursorResource, ShowsItsImageMaskAndHotSpot) {
  std::string record(68, '\0');
  record[0] = '\x80';
  record[32] = '\xC0';
  record[65] = 5;
  record[67] = 3;
  EXPECT_EQ(RuntimeGetCursorFromData(nullptr), nullptr);
  EXPECT_EQ(RuntimeGetCursorFromData(Str(record.substr(0, 67))), nullptr);

  const Object window = OpenWindow({});
  WaitUntilActive(window);
  formMouseCursorSetter(window, 0, Own(RuntimeGetCursorFromData(Str(record))));
  MoveMouse(CenterOf(window));
  const x::PointerShape shape = x::ReadPointerShape();
  EXPECT_EQ(shape.width, 16);
  EXPECT_EQ((Spot{shape.hotX, shape.hotY}), (Spot{3, 5}));
  EXPECT_THAT(std::vector(shape.pixels.begin(), shape.pixels.begin() + 3),
              ElementsAre(0xFF000000, 0xFFFFFFFF, 0));
}

}  // namespace
}  // namespace test
