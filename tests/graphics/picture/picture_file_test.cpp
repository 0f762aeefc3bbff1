/*
 * Reads picture files from disk and from memory, saves pictures, and checks colours, size,
 * resolution and refusals. Most inputs come from ImageMagick through Convert, which also reads
 * back what was saved; the functions at the top build files with false headers or lost data byte
 * by byte. MakeFlag and Quarters work as a pair: the flag has one red quarter, so four letters
 * show both whether the colours are right and which way up the picture is. Many tests go through
 * both Open and FromBytes, which refuse the same input but treat resolution and orientation
 * differently.
 */
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "standin/files.h"
#include "standin/memory_blocks.h"
#include "tests/services/files/files.h"
#include "tests/support/pixels.h"
#include "tests/support/process.h"
#include "vell/application.h"
#include "vell/folder_item.h"
#include "vell/virtual_volume.h"

namespace test {
namespace {

using namespace std::string_literals;

// The top byte counts transparency, not opacity: an alpha of 0x80 in the file, which is 128,
// becomes 255 - 128 = 127 or 0x7F here.
constexpr uint32_t kHalfOrange = 0x7FFF8000;

// The quarters of the flag below stored under each orientation, from 1 to 8, as they are seen.
constexpr const char* kUprightFlags[] = {"RBBB", "BRBB", "BBBR", "BBRB",
                                         "RBBB", "BRBB", "BBBR", "BBRB"};

// The lowest byte comes first, so 8 in four bytes is 08 00 00 00.
void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
}

// Overwrites bytes in place, highest first: 40000 in four bytes is 00 00 9C 40. An offset outside
// the string throws instead of making it longer.
void StoreBigEndian(std::string& bytes, size_t offset, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.at(offset + i) = static_cast<char>(value >> 8 * (size - 1 - i));
  }
}

uint32_t CRC32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    // Without the cast a byte above 0x7F could be extended by its sign and flip the upper bits of
    // the checksum as well.
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

// The same pixels under a header that claims another size.
std::string WithPNGSize(std::string png, uint32_t width, uint32_t height) {
  // A PNG starts with a signature of 8 bytes and the header chunk's length of 4, so the chunk's
  // type is at 12. Its checksum covers the type and 13 bytes of data, 17 in all, which puts it at
  // 29.
  constexpr size_t kHeaderChunk = 12, kWidth = 16, kHeight = 20, kChecksum = 29;
  StoreBigEndian(png, kWidth, width, 4);
  StoreBigEndian(png, kHeight, height, 4);
  // This has to come after both sizes are stored. With the old checksum the file would be refused
  // as damaged, and its size would not be put to the test.
  StoreBigEndian(png, kChecksum, CRC32(png.substr(kHeaderChunk, kChecksum - kHeaderChunk)), 4);
  return png;
}

std::string WithJPEGSize(std::string jpeg, uint16_t width, uint16_t height) {
  // The marker opens the frame header of a baseline JPEG, which the file must have. Two bytes of
  // length and one of precision follow it, so the height is at 5 and the width, which comes
  // second, at 7.
  const size_t frame = jpeg.find("\xFF\xC0");
  StoreBigEndian(jpeg, frame + 5, height, 2);
  StoreBigEndian(jpeg, frame + 7, width, 2);
  return jpeg;
}

// A whole PNG file, of white pixels.
std::string PNGOfSize(int width, int height) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, false, 8, width, height);
  gdk_pixbuf_fill(pixbuf, 0xFFFFFFFF);
  gchar* bytes = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &bytes, &size, "png", nullptr, nullptr));
  std::string png(bytes, size);
  g_free(bytes);
  g_object_unref(pixbuf);
  return png;
}

// The most memory that this process has held at once.
int64_t PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts this in units of 1024 bytes. The peak never falls, so a difference of two
  // readings shows only growth beyond the earlier peak.
  return int64_t{usage.ru_maxrss} * 1024;
}

// A grey TIFF page of 4 by 6 pixels in three strips of two rows: a black one, one that lies far
// beyond the end of the file, and a white one.
std::string TIFFWithALostStrip() {
  enum Type : uint32_t { kShort = 3, kLong = 4 };
  // The header takes 8 bytes, the number of entries 2, nine entries of 12 bytes 108 and the link
  // to the next page 4, which makes 122. Two tables of three 4-byte numbers follow, so the pixels
  // start at 146. Adding an entry moves all of these.
  constexpr uint32_t kOffsets = 122, kCounts = kOffsets + 12, kStrips = kCounts + 12;
  // TIFF wants the tags in ascending order. Each value is written as four little-endian bytes,
  // which puts a short one into the first two, where readers look for it.
  const uint32_t entries[][4] = {
      {256, kShort, 1, 4}, {257, kShort, 1, 6}, {258, kShort, 1, 8},
      {259, kShort, 1, 1}, {262, kShort, 1, 1}, {273, kLong, 3, kOffsets},
      {277, kShort, 1, 1}, {278, kShort, 1, 2}, {279, kLong, 3, kCounts},
  };
  // The suffix makes a string of all four bytes; as a plain literal it would end before the zero.
  std::string file = "II*\0"s;
  AppendLittleEndian(file, 8, 4);
  AppendLittleEndian(file, std::size(entries), 2);
  for (const auto& [tag, type, count, value] : entries) {
    AppendLittleEndian(file, tag, 2);
    AppendLittleEndian(file, type, 2);
    AppendLittleEndian(file, count, 4);
    AppendLittleEndian(file, value, 4);
  }
  // A link of 0 ends the list of pages.
  AppendLittleEndian(file, 0, 4);
  for (const uint32_t offset : {kStrips, 1u << 20, kStrips + 8}) {
    AppendLittleEndian(file, offset, 4);
  }
  for (int strip = 0; strip < 3; ++strip) AppendLittleEndian(file, 8, 4);
  // Only two strips are stored, each of 4 * 2 = 8 bytes: black at 146 and white at 154. The middle
  // offset of 1 << 20 points past the end at 162.
  return file + std::string(8, '\0') + std::string(8, '\xFF');
}

// ImageMagick makes and reads the files here, as an independent program.
class PictureFile : public testing::Test {
 protected:
  // Other programs go by the name of its converter too.
  void SetUp() override { setenv("PATH", "/usr/bin:/bin:/sbin", true); }

  // Returns what the program prints, which is the picture itself when the output is named like
  // png:- and a description when it is info:.
  static std::string Convert(Command arguments) {
    arguments.insert(arguments.begin(), "convert");
    const Finished finished = RunProgram(arguments);
    EXPECT_EQ(finished.status, 0) << finished.errors;
    return finished.output;
  }

  // 32 by 16 pixels, blue but for a red top-left quarter.
  static std::string MakeFlag(const std::string& name, const std::string& format = "") {
    const std::string path = TemporaryPath(name);
    // Full colour and unreduced colour channels keep the quarters from being changed by a palette
    // or from running into each other in a JPEG. A format such as png: before the path overrules
    // the ending of the name, so the two can disagree.
    Convert({"-size", "32x16", "xc:blue", "-fill", "red", "-draw", "rectangle 0,0 15,7", "-type",
             "TrueColor", "-sampling-factor", "1x1", format + path});
    return path;
  }

  static Object Open(const std::string& path) {
    return Own(FolderItemOpenImage(FolderItemAt(path)));
  }

  static Object FromBytes(const std::string& bytes) {
    return Own(PictureFromMemoryBlock(NewClassicBlock(bytes)));
  }

  // The colours of the four quarters, in reading order.
  static std::string Quarters(RuntimeObject* picture) {
    // A picture that could not be read shows up as a word in the comparison and is not touched
    // further.
    if (!picture) return "Nil";
    const PixelGrid pixels = ExportedPixels(picture);
    std::string letters;
    for (const int row : {1, 3}) {
      for (const int column : {1, 3}) {
        // The samples lie in the middle of the quarters, at columns 8 and 24 and rows 4 and 12 of
        // an upright flag, away from the edges that JPEG blurs. A turned flag is measured by its
        // own width and height.
        const uint32_t color = pixels.At(pixels.width * column / 4, pixels.height * row / 4);
        letters += SameColor(color, kRed, 24) ? 'R' : SameColor(color, kBlue, 24) ? 'B' : '?';
      }
    }
    return letters;
  }
};

TEST_F(PictureFile, IsReadInEveryFormatByItsNameOrContents) {
  // Three names tell nothing or something false: one has no ending, one an unknown ending, and
  // png.tif holds a PNG. These can be read only by their contents.
  const std::pair<const char*, const char*> files[] = {
      {"a.png", ""}, {"a.JPG", ""},          {"a.gif", ""},     {"a.xpm", ""},  {"a.tiff", ""},
      {"a.bmp", ""}, {"no ending", "bmp3:"}, {"a.dat", "png:"}, {"a.pict", ""}, {"png.tif", "png:"},
  };
  for (const auto& [name, format] : files) {
    const Object picture = Open(MakeFlag(name, format));
    EXPECT_EQ(Quarters(picture), "RBBB") << name;
    EXPECT_EQ(PictureGetType(picture), kPictureTypeMutableBitmap) << name;
    EXPECT_EQ(PictureHResGetter(picture), 72) << name;
  }
}

TEST_F(PictureFile, ThatIsDamagedOrMissingGivesNil) {
  for (const char* name : {"a.png", "a.jpg", "a.gif", "a.bmp", "a.tif", "a.pct"}) {
    const std::string path = TemporaryPath(name);
    EXPECT_FALSE(Open(path)) << name;
    // The noise hardly compresses, so half of the file really lacks pixels, and the fixed seed
    // makes the same file in each run.
    Convert({"-size", "64x64", "-seed", "1", "plasma:", "-depth", "8", path});
    const std::string whole = ReadFile(path);
    for (const size_t length : {size_t{0}, size_t{20}, whole.size() / 2}) {
      WriteFile(path, whole.substr(0, length));
      EXPECT_FALSE(Open(path)) << name << " cut to " << length;
    }
  }
  // Without a name this is the path of the temporary folder itself, which exists but is no file.
  EXPECT_FALSE(Open(TemporaryPath()));
}

TEST_F(PictureFile, ThatIsAPipeGivesNilWithoutWaitingForAWriter) {
  // No program ever writes to it.
  const std::string pipe = TemporaryPath("pipe.png");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading in the ordinary way waits for a writer, so here the test would hang
  // instead of failing.
  EXPECT_FALSE(Open(pipe));
}

TEST_F(PictureFile, InMemoryIsRefusedWhenCutShortButNotWithBytesToSpare) {
  // The variants differ in what lies before or around the pixels: an extension block in the GIF,
  // colour masks in one BMP and run lengths in the other. The end of the data has to be found in
  // each.
  const Command recipes[] = {
      {"png:-"},
      {"jpg:-"},
      {"-comment", "with an extension", "gif:-"},
      {"bmp:-"},
      {"-define", "bmp:subtype=RGB565", "bmp:-"},
      {"-type", "Palette", "-compress", "RLE", "bmp3:-"},
  };
  for (Command recipe : recipes) {
    SCOPED_TRACE(recipe.front());
    recipe.insert(recipe.begin(), {"-size", "64x64", "-seed", "1", "plasma:", "-depth", "8"});
    const std::string whole = Convert(recipe);
    EXPECT_TRUE(FromBytes(whole));
    EXPECT_TRUE(FromBytes(whole + "padding"));
    // Three bytes short is the hardest case, as nearly all pixels are there and the picture must
    // still be refused.
    for (const size_t length : {size_t{3}, size_t{20}, whole.size() / 2, whole.size() - 3}) {
      EXPECT_FALSE(FromBytes(whole.substr(0, length))) << "cut to " << length;
    }
  }
}

TEST_F(PictureFile, ThatClaimsMorePixelsThanAnyPictureHasIsRefusedUndecoded) {
  // Each would take 4.8 GB, though it holds next to nothing.
  constexpr int kClaimed = 40000;
  constexpr int64_t kLittleMemory = int64_t{100} << 20;
  const std::pair<const char*, std::string> files[] = {
      {"huge.png", WithPNGSize(Convert({"-size", "1x1", "xc:red", "png:-"}), kClaimed, kClaimed)},
      {"huge.jpg", WithJPEGSize(Convert({"-size", "8x8", "xc:red", "jpg:-"}), kClaimed, kClaimed)},
  };
  for (const auto& [name, bytes] : files) {
    const std::string path = TemporaryPath(name);
    WriteFile(path, bytes);
    int width = 0;
    int height = 0;
    // GdkPixbuf has to believe the false header. Otherwise the nulls below could come from a
    // broken file and would prove nothing about the size.
    ASSERT_TRUE(gdk_pixbuf_get_file_info(path.c_str(), &width, &height)) << name;
    ASSERT_EQ(std::pair(width, height), std::pair(kClaimed, kClaimed)) << name;
    // Taken before both attempts, since memory that was held once stays in the peak.
    const int64_t peakBefore = PeakMemory();
    EXPECT_FALSE(Open(path)) << name;
    EXPECT_FALSE(FromBytes(bytes)) << name;
    EXPECT_LT(PeakMemory() - peakBefore, kLittleMemory) << name;
  }

  constexpr int kLargest = 32767;
  // These files are honest and small in memory, so it is the length of one side that gets them
  // refused: 32768 is one too many, while 32767 is read below.
  for (const auto& [width, height] : {std::pair(kLargest + 1, 1), {1, kLargest + 1}}) {
    const std::string path = TemporaryPath("too large.png");
    WriteFile(path, PNGOfSize(width, height));
    EXPECT_FALSE(Open(path)) << width << "x" << height;
    EXPECT_FALSE(FromBytes(ReadFile(path))) << width << "x" << height;
  }
  const std::string path = TemporaryPath("largest.png");
  WriteFile(path, PNGOfSize(kLargest, 2));
  EXPECT_EQ(pictureWidthGetter(Open(path)), kLargest);
  EXPECT_EQ(pictureWidthGetter(FromBytes(ReadFile(path))), kLargest);
}

TEST_F(PictureFile, KeepsHalfTransparentColoursThroughManySaves) {
  const std::string original = TemporaryPath("half.png");
  Convert({"-size", "4x4", "xc:#FF800080", "-units", "PixelsPerInch", "-density", "144", original});
  for (const bool supportsHiDPI : {false, true}) {
    ApplicationSetSupportsHiDPI(supportsHiDPI);
    Object picture = Open(original);
    EXPECT_EQ(PictureHResGetter(picture), 144);
    // The application decides which form the picture takes. Without support for HiDPI the
    // transparency becomes a mask and the picture can be painted on; with it the picture has an
    // alpha channel, but neither a Graphics nor a mask.
    EXPECT_EQ(PictureHasAlphaChannel(picture), supportsHiDPI);
    EXPECT_EQ(PictureGraphics(picture) == nullptr, supportsHiDPI);
    EXPECT_EQ(Own(pictureMaskGetter(picture, false)) == nullptr, supportsHiDPI);

    // Each round saves what the round before has read, in turn as TIFF and PNG, so that a small
    // loss in either would add up. Round 7 writes the PNG that is looked at below.
    for (int round = 0; round < 8; ++round) {
      const bool asTIFF = round % 2 == 0;
      const std::string path = TemporaryPath(asTIFF ? "again.tif" : "again.png");
      FolderItemSaveAsPicture(FolderItemAt(path), picture,
                              asTIFF ? kPictureFormatTIFF : kPictureFormatPNG, -1);
      picture = Open(path);
    }
    EXPECT_TRUE(SameColor(ExportedPixels(picture).At(1, 1), kHalfOrange));
    EXPECT_THAT(Convert({TemporaryPath("again.png"), "txt:-"}), HasSubstr("#FF800080"));
  }
}

// GdkPixbuf's reader leaves a TIFF's colours premultiplied by its alpha, which darkens them.
TEST_F(PictureFile, TIFFKeepsHalfTransparentColoursWhateverItsNameAndInMemory) {
  const std::string path = TemporaryPath("half");
  // The name has no ending, so the file has to be recognised as a TIFF by its contents.
  Convert({"-size", "4x4", "xc:#FF800080", "tiff:" + path});
  const Object picture = Open(path);
  EXPECT_TRUE(SameColor(ExportedPixels(picture).At(1, 1), kHalfOrange));
  EXPECT_TRUE(SameColor(ExportedPixels(FromBytes(ReadFile(path))).At(1, 1), kHalfOrange));
  const std::string exported =
      BlockBytes(Own(PictureExportToData(picture, kPictureFormatTIFF, -1)));
  EXPECT_TRUE(SameColor(ExportedPixels(FromBytes(exported)).At(1, 1), kHalfOrange));
  // Eight bytes are just the header, which points to a directory that has been cut off.
  EXPECT_FALSE(FromBytes(exported.substr(0, 8)));
}

TEST_F(PictureFile, IsTurnedUprightAndKeepsItsResolutionUnlessReadFromMemory) {
  const std::string path = MakeFlag("photo.jpg");
  Convert({path, "-units", "PixelsPerInch", "-density", "300", path});
  const std::string plain = ReadFile(path);
  // The start marker takes 2 bytes and the JFIF segment 18. The Exif segment has to follow right
  // after them.
  constexpr size_t kAfterJFIFHeader = 20;

  for (char orientation = 1; orientation <= 8; ++orientation) {
    // The length of 34, or 0x22, counts itself with 2 bytes, the Exif mark with 6, the TIFF header
    // with 8, the number of entries with 2, the one entry with 12 and the closing link with 4. The
    // literal is split after it because the E of Exif would be taken for another hexadecimal
    // digit.
    const std::string exif =
        "\xFF\xE1\0\x22"
        "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s +
        orientation + std::string(6, '\0');
    // The segment goes into a fresh copy of the plain file each time, so that there is just one
    // orientation in it.
    WriteFile(path, std::string(plain).insert(kAfterJFIFHeader, exif));
    const Object picture = Open(path);
    EXPECT_EQ(Quarters(picture), kUprightFlags[orientation - 1]) << int{orientation};
    // Orientations 5 to 8 lie on their side, so turning them upright swaps 32 by 16 into 16 by 32.
    EXPECT_EQ(pictureWidthGetter(picture), orientation <= 4 ? 32 : 16);
    EXPECT_EQ(PictureVResGetter(picture), 300);

    // The same bytes from memory stay as they are stored: neither the orientation nor the 300 dots
    // per inch is applied.
    const Object asStored = FromBytes(ReadFile(path));
    EXPECT_EQ(Quarters(asStored), "RBBB");
    EXPECT_EQ(std::pair(pictureWidthGetter(asStored), PictureVResGetter(asStored)),
              std::pair(32L, 72L));
  }
}

TEST_F(PictureFile, TIFFIsTurnedUpright) {
  const char* const kOrientations[] = {"TopLeft", "TopRight", "BottomRight", "BottomLeft",
                                       "LeftTop", "RightTop", "RightBottom", "LeftBottom"};
  const std::string path = MakeFlag("oriented.tif");
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // The option changes only the tag and not the pixels, so the file can be written over itself
    // in each round.
    Convert({TemporaryPath("oriented.tif"), "-orient", kOrientations[orientation - 1], path});
    const Object picture = Open(path);
    EXPECT_EQ(Quarters(picture), kUprightFlags[orientation - 1]) << orientation;
    EXPECT_EQ(pictureWidthGetter(picture), orientation <= 4 ? 32 : 16) << orientation;
  }
}

TEST_F(PictureFile, TIFFGivesItsResolutionInDotsPerInch) {
  const std::string path = TemporaryPath("resolution.tif");
  // 100 dots per centimetre are 100 * 2.54 = 254 per inch. Without a unit the result falls back to
  // 72.
  const std::tuple<const char*, const char*, int64_t> cases[] = {
      {"PixelsPerInch", "150", 150}, {"PixelsPerCentimeter", "100", 254}, {"Undefined", "", 72}};
  for (const auto& [units, density, expected] : cases) {
    Command recipe{"-size", "4x2", "xc:red", "-units", units, path};
    // The path has to stay last, as convert takes its last argument for the output.
    if (*density) recipe.insert(recipe.end() - 1, {"-density", density});
    Convert(recipe);
    const Object picture = Open(path);
    EXPECT_EQ(PictureHResGetter(picture), expected) << units;
    EXPECT_EQ(PictureVResGetter(picture), expected) << units;
  }
}

TEST_F(PictureFile, WithSeveralPagesIsAnImageSet) {
  const std::string path = TemporaryPath("pages.tif");
  // The set as a whole measures 4 by 2 like its first page at 36 and 72 dots per inch, but 8 by 4
  // like its second at 150. The pixels of the second page are the same in all three cases.
  for (const auto& [density, width] : {std::pair("36", 4), {"72", 4}, {"150", 8}}) {
    Convert({"-size", "4x2", "xc:red", "-size", "8x4", "xc:lime", "-density", density, path});
    const Object set = Open(path);
    ASSERT_EQ(pictureImageCountGetter(set), 2);
    EXPECT_EQ(pictureWidthGetter(set), width);
    EXPECT_EQ(pictureHeightGetter(set), width / 2);
    EXPECT_EQ(ExportedPixels(Own(pictureIndexedImage(set, 1))).BoxOf(kGreen),
              (PixelBox{0, 0, 8, 4}));
  }
}

TEST_F(PictureFile, TIFFKeepsTheStripsAroundADamagedOne) {
  const std::string path = TemporaryPath("lost strip.tif");
  WriteFile(path, TIFFWithALostStrip());
  // An independent reader agrees on the size, so the directory is well formed and only the strip
  // is lost.
  ASSERT_EQ(Convert({"-ping", path, "-format", "%wx%h", "info:"}), "4x6");
  const Object picture = Open(path);
  ASSERT_TRUE(picture);
  const PixelGrid pixels = ExportedPixels(picture);
  EXPECT_EQ(std::pair(pixels.width, pixels.height), std::pair(4, 6));
  // The corners belong to the first and the last strip. What the lost rows between them look like
  // is left open.
  EXPECT_TRUE(SameColor(pixels.At(0, 0), kBlack));
  EXPECT_TRUE(SameColor(pixels.At(3, 5), kWhite));
}

TEST_F(PictureFile, IsConvertedInAFolderOfItsOwnThatIsThenRemoved) {
  namespace fs = std::filesystem;
  // This needs the real converter, so it must run before the script below takes its place in the
  // PATH.
  const std::string flag = MakeFlag("flag.bmp", "bmp3:");
  const std::string log = TemporaryPath("log");
  WriteFile(TemporaryPath("convert"), "#!/bin/sh\ncp " + flag + " \"$2\"\n" +
                                          "printf '%s\\n' \"$1\" >" + log + "\n" +
                                          "stat --printf '%a %n' \"${2%/*}\" >>" + log + "\n");
  fs::permissions(TemporaryPath("convert"), fs::perms::owner_all);
  setenv("PATH", (TemporaryPath() + ":/usr/bin:/bin").c_str(), true);

  // The space and the semicolon would break a shell command, and a leading dash could pass for an
  // option. The ending in capitals has to count as PICT too.
  const std::string path = TemporaryPath("-odd; name.PCT");
  EXPECT_EQ(Quarters(Open(path)), "RBBB");
  const std::string expected = "pict:" + path + "\n700 ";
  ASSERT_THAT(ReadFile(log), testing::StartsWith(expected));
  // The log ends with the folder's name and no line break, so the rest after the expected text is
  // the exact path. The 700 before it means that only the owner could enter.
  EXPECT_FALSE(fs::exists(ReadFile(log).substr(expected.size())));
}

// The converter would otherwise go by the contents, and so reach any reader it has.
TEST_F(PictureFile, NamedAsPICTIsConvertedOnlyFromPICT) {
  const std::string netpbm = TemporaryPath("netpbm.pict");
  // This text is a picture of 2 by 2 pixels with the colours of the flag. If it were read after
  // all, the result would be RBBB and not Nil.
  WriteFile(netpbm, "P3\n2 2\n255\n255 0 0 0 0 255 0 0 255 0 0 255\n");
  EXPECT_EQ(Quarters(Open(netpbm)), "Nil");
  EXPECT_EQ(Quarters(Open(MakeFlag("real.pct", "pict:"))), "RBBB");
}

TEST_F(PictureFile, IsWrittenInTheFormatAndQualityAskedFor) {
  const Object flag = Open(MakeFlag("flag.png"));
  // With -1 the JPEG formats bring their own quality, such as 25 for 152, and a given 80 overrules
  // it.
  const std::tuple<int64_t, int32_t, const char*> cases[] = {
      {0, -1, "PNG"},       {4, 0, "PNG"},        {151, -1, "JPEG 50"}, {152, -1, "JPEG 25"},
      {155, -1, "JPEG 50"}, {152, 80, "JPEG 80"}, {350, -1, "BMP"},     {403, -1, "TIFF"},
  };
  const std::string path = TemporaryPath("saved");
  for (const auto& [format, quality, description] : cases) {
    FolderItemSaveAsPicture(FolderItemAt(path), flag, format, quality);
    // The quality is printed for the other formats too, where it does not matter, so only the
    // start is compared.
    EXPECT_THAT(Convert({path, "-format", "%m %Q", "info:"}), testing::StartsWith(description));
    EXPECT_EQ(pictureWidthGetter(Open(path)), 32);
  }
}

TEST_F(PictureFile, IsLeftAloneByASaveThatCannotSucceed) {
  const std::string path = TemporaryPath("precious");
  WriteFile(path, "old");
  const Object item = FolderItemAt(path);
  const Object bitmap = NewPicture(2, 2);

  // The first three saves are refused without an exception being looked for; the others name their
  // reason. The one check of the file at the end covers them all.
  FolderItemSaveAsPicture(item, NewVectorPicture(2, 2), kPictureFormatPNG, -1);
  FolderItemSaveAsPicture(item, bitmap, kPictureFormatJPEG, 101);
  FolderItemSaveAsJPEG(item, bitmap);
  FolderItemSaveAsPicture(item, bitmap, kPictureFormatPICT, -1);
  EXPECT_RAISED("UnsupportedFormatException", "SaveAsPicture doesn't support format 200 in Linux.");
  FolderItemSaveAsPicture(item, NewImageSet(2, 2, {bitmap}), kPictureFormatPNG, -1);
  EXPECT_RAISED("UnsupportedOperationException",
                "Saving a multi-representation Picture is not supported");
  FolderItemSaveAsPicture(item, nullptr, kPictureFormatPNG, -1);
  EXPECT_RAISED("NilObjectException");
  FolderItemSaveAsJPEG(item, nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(ReadFile(path), "old");

  FolderItemSaveAsPicture(FolderItemAt(TemporaryPath("no/folder")), bitmap, kPictureFormatPNG, -1);
}

TEST_F(PictureFile, IsNotWrittenIntoAPipe) {
  // No program ever reads from it, and the picture is larger than what it holds unread.
  const std::string pipe = TemporaryPath("pipe.bmp");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The pixels alone take 300 * 300 * 3 = 270000 bytes, more than the 65536 that a pipe on Linux
  // holds by default. A save that wrote into it would wait for a reader that never comes.
  FolderItemSaveAsPicture(FolderItemAt(pipe), NewPicture(300, 300), kPictureFormatBMP, -1);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  char byte = 0;
  // An empty pipe gives 0 or -1 here, and a single byte that got in would give 1.
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

TEST_F(PictureFile, ThatIsThereIsKeptWhenTheNewOneDoesNotFitOnTheDisk) {
  const std::string path = MakeFlag("kept.png");
  const std::string old = ReadFile(path);
  {
    // The limit ends with the block. The BMP needs 32 * 16 * 3 = 1536 bytes for its pixels, so the
    // save breaks off, and the old file must not have been emptied by then.
    const FullDisk full(old.size() / 2);
    FolderItemSaveAsPicture(FolderItemAt(path), Open(path), kPictureFormatBMP, -1);
  }
  EXPECT_EQ(ReadFile(path), old);
}

TEST_F(PictureFile, ThatIsNewIsNotLeftCutShortWhenTheDiskFillsUp) {
  const std::string path = TemporaryPath("new.bmp");
  {
    const FullDisk full(1000);
    FolderItemSaveAsPicture(FolderItemAt(path), NewPicture(200, 200), kPictureFormatBMP, -1);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // The same save succeeds once there is room, so it was the full disk that stopped the first one
  // and nothing is left in its way.
  FolderItemSaveAsPicture(FolderItemAt(path), NewPicture(200, 200), kPictureFormatBMP, -1);
  EXPECT_EQ(pictureWidthGetter(Open(path)), 200);
}

TEST_F(PictureFile, IsRefusedInsideAVirtualVolume) {
  const Object volume = Own(FolderItemCreateVirtualVolume(FolderItemAt(TemporaryPath("volume"))));
  // Nothing was stored under this name, so the exceptions come from where the item lies and not
  // from its contents.
  const Object item = Own(FolderChild(Own(VirtVolRootGetter(volume)), Str("a.png")));
  for (const auto open : {FolderItemOpenImage, FolderItemOpenVectorImage, FolderItemOpenJPEG,
                          FolderItemOpenAsCursor}) {
    EXPECT_FALSE(open(item));
    EXPECT_RAISED("UnsupportedOperationException", "Cannot open this from a Virtual Volume");
  }
  FolderItemSaveAsPicture(item, NewPicture(1, 1), kPictureFormatPNG, -1);
  EXPECT_RAISED("UnsupportedOperationException", "Cannot save this to a Virtual Volume");
  FolderItemSaveAsJPEG(item, NewPicture(1, 1));
  EXPECT_RAISED("UnsupportedOperationException", "Cannot save this to a Virtual Volume");
}

TEST_F(PictureFile, OfTheResourcesFolderJoinsOthersOnlyForHighResolutionDisplays) {
  Command program = OurProgram("shipped_pictures", {"none.png", "1x.png", "2x.tif"});
  const std::string copy = TemporaryPath("app");
  // The program looks for its Resources beside itself, so a copy in the temporary folder gets one
  // that the test can fill step by step.
  std::filesystem::copy_file(OurProgramPath("shipped_pictures"), copy);
  std::replace(program.begin(), program.end(), OurProgramPath("shipped_pictures"), copy);
  EXPECT_THAT(
      RunProgram(program).output,
      HasSubstr("Could not load picture resources because the Resources folder is missing."));

  std::filesystem::create_directory(TemporaryPath("Resources"));
  EXPECT_EQ(RunProgram(program).output, "Nil\nNil\n");
  Convert({"-size", "4x4", "xc:red", TemporaryPath("Resources/1x.png")});
  Convert(
      {"-size", "8x8", "xc:red", "-size", "12x12", "xc:red", TemporaryPath("Resources/2x.tif")});
  // The three images are 1x.png and the two pages of 2x.tif; none.png does not exist and adds
  // nothing.
  EXPECT_EQ(RunProgram(program).output, "4 wide, 0 images\n4 wide, 3 images\n");
  EXPECT_FALSE(PictureOpenFilesFromApp(nullptr));
}

TEST_F(PictureFile, IsNotReadInTheWaysOfOtherPlatforms) {
  // The file is a good JPEG, so the empty results are due to the methods and not to the picture.
  const Object item = FolderItemAt(MakeFlag("flag.jpg"));
  EXPECT_FALSE(FolderItemOpenJPEG(item));
  EXPECT_FALSE(FolderItemOpenAsCursor(item));
  // An upper bound of -1 is that of an empty array.
  EXPECT_EQ(RuntimeUBound(Own(FolderItemOpenAsIcons(item))), -1);
  EXPECT_FALSE(FolderItemOpenVectorImage(item));
  EXPECT_RAISED("UnsupportedFormatException",
                "OpenAsPicture doesn't support vector formats in Linux");
}

}  // namespace
}  // namespace test
