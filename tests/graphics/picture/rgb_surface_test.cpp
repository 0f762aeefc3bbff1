/*
 * Tests reading, writing, flood filling and remapping pixels through a picture's RGBSurface. A
 * surface works on the picture's own pixels, so the tests change them on one side, through the
 * surface or a Graphics, and look at the other. Colours carry transparency in the top byte, where
 * 0 is opaque and 0xFF is clear. The last test chains the operations on one large picture, each
 * step working on the result of the one before.
 */
#include "vell/rgb_surface.h"

#include "tests/support/pixels.h"

namespace test {
namespace {

Object SurfaceOf(RuntimeObject* picture) { return Own(pictureRGBSurfaceGetter(picture, 0)); }

// Tabulates the function for 0 to 255, which gives the 256 entries, with an upper bound of 255,
// that the transforms insist on.
Array<int64_t> MapOf(int64_t (*function)(int64_t)) {
  Array<int64_t> map;
  for (int64_t value = 0; value < 256; ++value) map.Append(function(value));
  return map;
}

Array<int64_t> Inversion() {
  return MapOf([](int64_t value) { return 255 - value; });
}

// Black where the sketch has a '#'.
Object PictureFrom(const std::vector<std::string>& sketch) {
  // The first row sets the width, so the sketch needs at least one row and the others should be as
  // long.
  const Sheet sheet(sketch[0].size(), sketch.size());
  for (size_t y = 0; y < sketch.size(); ++y) {
    for (size_t x = 0; x < sketch[y].size(); ++x) {
      // No colour is set first: the posts are black because that is what a new sheet's Graphics
      // draws with.
      if (sketch[y][x] == '#') RuntimeGraphicsFillRect(sheet.g, x, y, 1, 1);
    }
  }
  return sheet.picture;
}

TEST(RGBSurface, SharesItsPixelsWithThePictureAndKeepsThatAlive) {
  Object picture = NewPicture(2, 2);
  const Object g = PictureGraphics(picture);
  // The exchange empties the local variable, so after this line only the surface and g can keep
  // the picture alive.
  const Object surface = SurfaceOf(std::exchange(picture, nullptr));
  // The picture has no alpha channel, so the top byte 0x80 is dropped and 0x123456 is read back.
  rgbSurfaceSetPixel(surface, 1, 0, 0x80123456);
  EXPECT_EQ(graphicsPixelGetter(g, 1, 0), 0x123456u);
  Fill(g, kRed, {0, 1, 1, 1});
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 1), kRed);

  // Cut to 32 bits, the last x would be 0 and the write would hit (0, 0); the check after the loop
  // shows that this pixel is still white.
  const std::pair<int64_t, int64_t> outside[] = {{-1, 0}, {2, 0}, {0, 2}, {int64_t{1} << 32, 0}};
  for (const auto& [x, y] : outside) {
    rgbSurfaceSetPixel(surface, x, y, kBlue);
    EXPECT_EQ(rgbSurfaceGetPixel(surface, x, y), 0u);
  }
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), kWhite);
}

TEST(RGBSurface, KeepsTransparencyInAnAlphaChannel) {
  const Object surface = SurfaceOf(NewAlphaPicture(1, 1));
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), kClear);
  // At an opacity of 127 the stored channels are 127, 50 and 1.
  rgbSurfaceSetPixel(surface, 0, 0, 0x80FF6401);
  // Reading divides the opacity out again: 50 * 255 / 127 gives 100, or 0x64, but 1 * 255 / 127
  // gives 2, so blue comes back as 02 instead of 01.
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0x80FF6402u);
}

TEST(RGBSurface, ExistsOnlyForBitmapsAndChangesOnlyMutableOnes) {
  const Object set = NewImageSet(1, 1, {SolidPicture(1, 1, kBlue)});
  for (const Object& other : {set, NewVectorPicture(1, 1), New("Picture")}) {
    EXPECT_FALSE(SurfaceOf(other));
  }
  // An image taken from a set is immutable. Its surface can be read, but the three ways of writing
  // must each raise and leave the pixel blue.
  const Object surface = SurfaceOf(Own(pictureIndexedImage(set, 0)));
  rgbSurfaceSetPixel(surface, 0, 0, kRed);
  EXPECT_RAISED("UnsupportedOperationException", "Cannot modify a read-only image");
  rgbSurfaceSeedFill(surface, 0, 0, kRed);
  EXPECT_RAISED("UnsupportedOperationException", "Cannot modify a read-only image");
  rgbSurfaceTransform(surface, Inversion());
  EXPECT_RAISED("UnsupportedOperationException", "Cannot modify a read-only image");
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), kBlue);
}

TEST(SeedFill, FlowsAroundCornersButNotAcrossThem) {
  const Object picture = PictureFrom({".#...#.",  //
                                      ".#.#.#.",  //
                                      "...#..#",  //
                                      "###.#.."});
  const Object surface = SurfaceOf(picture);
  // Only pixels sharing a side are connected. (6, 1) meets the filled (5, 2) at a corner only and
  // stays white, as does (3, 3) beside (2, 2). The left part is reached by going round through the
  // top row.
  rgbSurfaceSeedFill(surface, 4, 1, kRed);
  EXPECT_THAT(PixelsOf(picture).Sketch(), ElementsAre("R#RRR#.",  //
                                                      "R#R#R#.",  //
                                                      "RRR#RR#",  //
                                                      "###.#RR"));
  // x 7 is one past the last column. A seed out there raises, whereas a pixel read outside just
  // gives 0.
  rgbSurfaceSeedFill(surface, 7, 0, kRed);
  EXPECT_RAISED("OutOfBoundsException");
}

TEST(SeedFill, EndsWhenTheNewColourIsStoredAsTheOldOne) {
  const Object opaque = SurfaceOf(NewPicture(4, 4));
  // Stored without its top byte, this colour is the white already there. Filled pixels then look
  // unfilled, so a fill that goes by colour alone would never end.
  rgbSurfaceSeedFill(opaque, 1, 1, 0x80FFFFFF);
  EXPECT_EQ(rgbSurfaceGetPixel(opaque, 0, 0), kWhite);
  const Object clear = SurfaceOf(NewAlphaPicture(4, 4));
  // At full transparency the colour is lost and the pixel is stored as clear, which again equals
  // the old one.
  rgbSurfaceSeedFill(clear, 1, 1, 0xFF123456);
  EXPECT_EQ(rgbSurfaceGetPixel(clear, 0, 0), kClear);
}

TEST(Transform, MapsBlueThenGreenThenRedAndSkipsTransparentPixels) {
  const Object surface = SurfaceOf(NewAlphaPicture(2, 1));
  rgbSurfaceSetPixel(surface, 0, 0, 0x102030);
  // Blue 0x30 + 0x101 is 0x131, of which the low byte 0x31 is kept; green 0x20 becomes 0x22, and
  // red 0x10 is inverted to 0xEF.
  rgbSurfaceTransformRGB(surface, MapOf([](int64_t v) { return v + 0x101; }),
                         MapOf([](int64_t v) { return v + 2; }), Inversion());
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0xEF2231u);
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 1, 0), kClear);

  // The first map is valid, yet the pixel must stay as it was, so maps are checked before anything
  // is changed. A null map counts as having an upper bound of -1.
  rgbSurfaceTransformRGB(surface, Inversion(), Array<int64_t>::WithBounds(254), nullptr);
  EXPECT_RAISED("UnsupportedFormatException", "Transform map UBound must be 255, not 254");
  rgbSurfaceTransform(surface, nullptr);
  EXPECT_RAISED("UnsupportedFormatException", "Transform map UBound must be 255, not -1");
  EXPECT_EQ(rgbSurfaceGetPixel(surface, 0, 0), 0xEF2231u);
}

TEST(RGBSurface, OfAMaskChangesHowThePictureIsDrawnAtOnce) {
  const Object picture = SolidPicture(2, 1, kBlue);
  // White in a mask hides a pixel and black shows it. The surface is kept across the renderings,
  // so each change through it must show in the next one.
  const Object mask = SurfaceOf(Own(pictureMaskGetter(picture, true)));
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre("BB"));
  rgbSurfaceSetPixel(mask, 0, 0, kWhite);
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre(" B"));
  rgbSurfaceTransform(mask, Inversion());
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre("B "));
  rgbSurfaceSeedFill(mask, 1, 0, kBlack);
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre("BB"));
}

TEST(PaintProgram, FillsInvertsMasksAndComposesALargeMaze) {
  // A post on every other crossing makes a branch at each; one cell is walled in.
  constexpr int kSide = 601;
  const Sheet maze(kSide, kSide);
  const Object surface = SurfaceOf(maze.picture);
  // Posts stand where both coordinates are odd, so even rows and columns stay open and the fill
  // can reach them from (300, 300).
  for (int y = 1; y < kSide; y += 2) {
    for (int x = 1; x < kSide; x += 2) rgbSurfaceSetPixel(surface, x, y, kBlack);
  }
  // A black ring one pixel wide around a white 3 x 3 cell; the white fill also removes the post at
  // (103, 103).
  Fill(maze.g, kBlack, {101, 101, 5, 5});
  Fill(maze.g, kWhite, {102, 102, 3, 3});

  rgbSurfaceSeedFill(surface, 300, 300, 0xFFFF00);
  EXPECT_EQ(maze.Pixels().BoxOf(kWhite), (PixelBox{102, 102, 3, 3}));
  // Yellow turns blue, the black posts and ring turn white, and the unfilled white cell turns
  // black.
  rgbSurfaceTransform(surface, Inversion());
  const Sheet mask(kSide, kSide);
  // Only x 100 to 106 and y 100 to 104 show. The ring's lower side is at y 105, so red covers it
  // in the sketch.
  Fill(mask.g, kBlack, {100, 100, 7, 5});
  PictureMaskSetter(maze.picture, mask.picture);

  const Sheet result(SolidPicture(kSide, kSide, kRed));
  DrawPicture(result.g, maze.picture, 0, 0);
  EXPECT_THAT(result.Pixels().Part({99, 99, 9, 7}).Sketch(), ElementsAre("RRRRRRRRR",  //
                                                                         "RBBBBBBBR",  //
                                                                         "RB.....BR",  //
                                                                         "RB.###.BR",  //
                                                                         "RB.###.BR",  //
                                                                         "RB.###.BR",  //
                                                                         "RRRRRRRRR"));
}

}  // namespace
}  // namespace test
