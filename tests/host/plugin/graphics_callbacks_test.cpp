#include <cstdint>
#include <vector>

#include "standin/pictures.h"
#include "standin/shapes.h"
#include "tests/host/plugin/host_functions.h"
#include "tests/support/pixels.h"
#include "vell/graphics.h"
#include "vell/picture.h"
#include "vell/string.h"

namespace test {
namespace {

using BuildPicture = RuntimeObject*(uint32_t, int32_t, int32_t, const uint8_t*, uint32_t);

class PluginGraphics : public testing::Test {
 protected:
  HostFunctions mHost;
  BuildPicture* mBuild = mHost.Host<BuildPicture>("QUIMBuildPictureFromBuffer");
};

TEST_F(PluginGraphics, BuildPicturesFromPixelBuffersOfEachLayout) {
  const std::vector<uint8_t> rgb(15 * 2, 0x80);
  EXPECT_EQ(mBuild(5, 2, 1, rgb.data(), 14), nullptr);
  const Object fromRGB = Own(mBuild(5, 2, 1, rgb.data(), 15));
  ASSERT_TRUE(fromRGB);
  EXPECT_EQ(PixelsOf(fromRGB).At(4, 1), 0x808080u);

  const uint8_t bgrx[] = {10, 20, 30, 255};
  const Object fromBGRx = Own(mBuild(1, 1, 4, bgrx, 4));
  EXPECT_EQ(PixelsOf(fromBGRx).At(0, 0), 0x1E140Au);  // red 30, green 20, blue 10
  const uint8_t xrgb[] = {255, 10, 20, 30};
  const Object fromXRGB = Own(mBuild(1, 1, 3, xrgb, 4));
  EXPECT_EQ(PixelsOf(fromXRGB).At(0, 0), 0x0A141Eu);

  EXPECT_EQ(mBuild(1, 1, 5, xrgb, 4), nullptr);
  EXPECT_EQ(mBuild(0, 1, 1, xrgb, 4), nullptr);
  EXPECT_EQ(mBuild(1, 0, 1, xrgb, 4), nullptr);
  // Rows whose length wraps in 32 bits are no shorter for it.
  EXPECT_EQ(mBuild(0x40000001, 1, 4, xrgb, 4), nullptr);
  EXPECT_EQ(mBuild(0xFFFFFFFF, 0x7FFFFFFF, 1, xrgb, 0xFFFFFFFF), nullptr);
}

TEST_F(PluginGraphics, LockPixelsOnlyInTheFormatTheyHave) {
  auto* lock = mHost.Host<bool(RuntimeObject*, PluginPictureDescription*, uint32_t)>(
      "QUIMLockPictureDescription");
  auto* unlock = mHost.Host<void(RuntimeObject*)>("unlockPictureDescription");
  const Object picture = Own(newPicture(7, 3, 32));
  PluginPictureDescription description{};
  ASSERT_TRUE(lock(picture, &description, 12));
  EXPECT_EQ(description.pixelFormat, 12u);
  EXPECT_NE(description.handle, nullptr);
  EXPECT_EQ(description.width, 7);
  EXPECT_EQ(description.height, 3);
  EXPECT_EQ(description.depth, 32);
  unlock(picture);
  PluginPictureDescription refused{};
  EXPECT_FALSE(lock(picture, &refused, 13));
  EXPECT_FALSE(lock(picture, &refused, 0));
  EXPECT_FALSE(lock(nullptr, &refused, 12));
}

// The group of a vector picture may change while a plug-in holds the picture locked.
TEST_F(PluginGraphics, UnlockAVectorPictureWhoseGroupChangedWhileItWasLocked) {
  auto* lock =
      mHost.Host<void(RuntimeObject*, PluginPictureDescription*)>("lockPictureDescription");
  auto* unlock = mHost.Host<void(RuntimeObject*)>("unlockPictureDescription");
  const Object picture = NewVectorPicture(20, 10);
  PluginPictureDescription description{};
  lock(picture, &description);
  lock(picture, &description);
  EXPECT_EQ(description.width, 20);
  pictureGroup2DSetter(picture, 0, NewGroup({NewBoxShape("RectShape", 1, 1, 4, 4)}));
  unlock(picture);
  unlock(picture);
  EXPECT_EQ(pictureWidthGetter(picture), 20);
}

TEST_F(PluginGraphics, ReadAndSetTheTextSettingsOfAGraphics) {
  auto* get = mHost.Host<void(RuntimeObject*, PluginGraphicsStyle*)>("QUIMGetGraphicsFontStyle");
  auto* set = mHost.Host<void(RuntimeObject*, PluginGraphicsStyle*)>("QUIMSetGraphicsStyle");
  const Object picture = Own(newPicture(10, 10, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture, 0));
  graphicsTextSizeSetter(graphics, 0, 12.7f);
  graphicsTextFontSetter(graphics, 0, Str("Sans"));
  const String previous = Str("Previous");
  RuntimeLockString(previous);
  PluginGraphicsStyle style{.font = previous.Get()};
  get(graphics, &style);
  EXPECT_EQ(previous.Get()->mRefCount, 1u);
  EXPECT_EQ(Bytes(style.font), "Sans");
  EXPECT_EQ(style.size, 12);

  RuntimeUnlockString(style.font);
  style = {.size = 20, .color = 0x00FF0000, .bold = 1, .underline = 1};
  set(graphics, &style);
  EXPECT_EQ(Take(graphicsTextFontGetter(graphics, 0)), "Sans");
  EXPECT_EQ(graphicsTextSizeGetter(graphics, 0), 20);
  EXPECT_EQ(mHost.Host<void*(RuntimeObject*)>("QUIMGraphicsGdkDrawable")(graphics), nullptr);
  EXPECT_NE(mHost.Host<void*(RuntimeObject*)>("QUIMGraphicsDC")(graphics), nullptr);
}

TEST_F(PluginGraphics, GiveTheMaskOfAPictureAndNoneOfAnythingElse) {
  auto* mask = mHost.Host<RuntimeObject*(RuntimeObject*, bool)>("QUIMGetPictureMask");
  const Object picture = Own(newPicture(4, 4, 24));
  EXPECT_EQ(mask(picture, false), nullptr);
  const Object made = Own(mask(picture, true));
  ASSERT_TRUE(made);
  EXPECT_EQ(Own(mask(picture, false)), made);

  const Object graphics = Own(pictureGraphicsGetter(picture, 0));
  EXPECT_EQ(mask(graphics, true), nullptr);
  EXPECT_EQ(mask(graphics, false), nullptr);
  EXPECT_EQ(mask(nullptr, true), nullptr);
}

}  // namespace
}  // namespace test
