/*
 * Checks how text is measured, wrapped, condensed and drawn, mostly by comparing one result with
 * another that must equal it. Page supplies a sheet with a fixed font, and its Draw starts afresh,
 * draws at one place and hands back the pixels. Expected values come from Pango itself, from
 * shorter texts that look the same where the sheet shows them, or from prefixes built one
 * character at a time. Settings stay on a Page from one call to the next, so the order of calls
 * within a test matters.
 */
#include <pango/pangocairo.h>

#include <cmath>

#include "tests/support/pixels.h"

namespace test {
namespace {

constexpr uint32_t kUTF16 = 0x100;
constexpr uint32_t kLatin1 = 0x201;

// A sheet whose font is DejaVu Sans, 20 pixels high.
struct Page : Sheet {
  Page() : Sheet(200, 90) {
    graphicsTextFontSetter(g, 0, Str("DejaVu Sans"));
    graphicsTextSizeSetter(g, 0, 20);
  }

  double Width(std::string_view text) const { return RuntimeGraphicsStringWidth(g, Str(text)); }

  // Starts a new page first, so the pixels returned hold this text alone and two results from one
  // Page can be compared. The text begins at x 10 with its first baseline at y 30, numbers that
  // the tests build their limits on. A width of 0 sets no limit.
  PixelGrid Draw(std::string_view text, double width = 0, bool condense = false) const {
    RuntimeGraphicsNextPage(g);
    RuntimeGraphicsDrawStringCondensed(g, Str(text), 10, 30, width, condense);
    return Pixels();
  }
};

// Measures apart from the code under test, with a layout of its own. The description gives the
// size in points. The layout and the context are released here, but the default font map belongs
// to Pango.
int WidthInPango(const char* font, const char* text) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text, -1);
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  pango_font_description_free(description);
  g_object_unref(layout);
  g_object_unref(context);
  return width;
}

TEST(Text, IsMeasuredInTheFontThatTheSettingsDescribe) {
  struct Case {
    const char* font;
    float size;
    uint8_t unit;
    bool bold;
    bool italic;
    const char* description;
  };
  // Units 0, 1 and 2 make three points of four, so 20 becomes 15 and 16 becomes 12. Unit 3
  // multiplies by 72, and unit 4 does so after dividing by 25.4, so 0.5 and 12.7 both give 36. A
  // size of 0 or below leaves the size to the system font, whose names ignore case. The 40 in the
  // last name must not be read as a size; the comma in its description marks where the family name
  // ends.
  const Case cases[] = {
      {"DejaVu Sans", 20, 0, false, false, "DejaVu Sans 15"},
      {"dejavu serif", 20, 2, true, false, "DejaVu Serif Bold 15"},
      {"DejaVu Serif", 16, 1, false, true, "DejaVu Serif Italic 12"},
      {"DejaVu Sans Mono", 0.5, 3, false, false, "DejaVu Sans Mono 36"},
      {"DejaVu Sans Mono", 12.7f, 4, false, false, "DejaVu Sans Mono 36"},
      {"System", 0, 0, false, false, "Sans 10"},
      {"smallsystem", -1, 0, false, false, "Sans 8"},
      {"No Such Font 40", 20, 0, false, false, "No Such Font, 15"},
  };
  const Page page;
  for (const Case& c : cases) {
    graphicsTextFontSetter(page.g, 0, Str(c.font));
    graphicsTextSizeSetter(page.g, 0, c.size);
    GraphicsTextUnitSetter(page.g, c.unit);
    graphicsBoldSetter(page.g, 0, c.bold);
    graphicsItalicSetter(page.g, 0, c.italic);
    EXPECT_EQ(page.Width("Sphinx of quartz "), WidthInPango(c.description, "Sphinx of quartz "))
        << c.description;
  }
  // 5 is past the last unit. The width is not looked at; the call is there because the failed
  // check is expected once a text has been measured.
  GraphicsTextUnitSetter(page.g, 5);
  page.Width("x");
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
}

TEST(Text, StandsOnItsBaseline) {
  const Page page;
  EXPECT_EQ(RuntimeGraphicsTextAscent(page.g, 0), 19);
  EXPECT_EQ(RuntimeGraphicsTextHeight(page.g, 0), 24);
  for (const double wrapWidth : {0, 150}) {
    // None of these letters goes below the baseline, so the bottom edge of the ink is the baseline
    // itself. Giving a width that the text does not fill must not shift it.
    const PixelBox ink = page.Draw("HELL", wrapWidth).InkBox();
    EXPECT_EQ(ink.y + ink.height, 30);
    EXPECT_NEAR(ink.x, 12, 1);
  }
}

TEST(Text, StandsOnItsBaselineWhenALetterComesFromATallerFont) {
  // Nimbus Sans has no Hebrew; the letter comes from DejaVu Sans, which rises higher.
  for (const char* text : {"H", "H\u05E9"}) {
    for (const double width : {0, 80}) {
      const Sheet sheet(100, 60);
      graphicsTextFontSetter(sheet.g, 0, Str("Nimbus Sans"));
      graphicsTextSizeSetter(sheet.g, 0, 20);
      RuntimeGraphicsDrawString(sheet.g, Str(text), 10, 40, width);
      const PixelBox ink = sheet.Pixels().InkBox();
      // Placing the text by the top of its line would push the baseline down as soon as the taller
      // font raises that line.
      EXPECT_EQ(ink.y + ink.height, 40) << text << " " << width;
    }
  }
}

TEST(Text, WrapsAtWords) {
  const Page page;
  const String text = Str("one two six");
  EXPECT_EQ(RuntimeGraphicsStringHeight(page.g, text, 1e12), 24);
  EXPECT_EQ(RuntimeGraphicsStringHeight(page.g, text, page.Width("one two ") + 1), 48);
  // In measuring height, zero and negative widths break after each word, giving three lines of 24,
  // whereas a width of 0 in drawing means no wrapping.
  EXPECT_EQ(RuntimeGraphicsStringHeight(page.g, text, 0), 72);
  EXPECT_EQ(RuntimeGraphicsStringHeight(page.g, text, -5), 72);
  EXPECT_EQ(RuntimeGraphicsStringHeight(page.g, nullptr, 10), 0);
  // At a width of 50 the words take three lines, so the last baseline lies at 30 + 2 * 24 = 78.
  // The check below confirms that two such lines could not hold them.
  const PixelBox ink = page.Draw("one two six", 50).InkBox();
  EXPECT_EQ(ink.y + ink.height, 30 + 48);
  EXPECT_GT(page.Width("one two six"), 100);
}

TEST(Text, IsMeasuredWholeHoweverLong) {
  // Joins count pieces in all, the last given apart so that a text of lines need not end with an
  // empty one.
  const auto repeated = [](std::string_view piece, int count, std::string_view last) {
    std::string text;
    for (int i = 1; i < count; ++i) text += piece;
    return text += last;
  };
  const Page page;
  graphicsTextSizeSetter(page.g, 0, 1000);
  // Each of the longer ones is over two million pixels long or high.
  EXPECT_NEAR(page.Width(repeated("W", 3000, "W")), 3 * page.Width(repeated("W", 1000, "W")), 3);
  const auto height = [&](int lines) {
    return RuntimeGraphicsStringHeight(page.g, Str(repeated("W\n", lines, "W")), 0);
  };
  EXPECT_NEAR(height(3000), 3 * height(1000), 3);
}

TEST(Text, CondensesToTheLongestPrefixThatFits) {
  const std::vector<std::string> texts[] = {
      {"i", "i", "l", " ", "W", "M", "W", "i", "i", "i", "i", "i", "W"},
      {"漢", "字", "é", "か", "な", "😀", "交", "じ", "り"},
  };
  const Page page;
  for (const auto& characters : texts) {
    std::string whole;
    for (const std::string& character : characters) whole += character;
    // Starts one pixel above the suffix alone and stops short of the whole text, so the suffix is
    // needed and has room.
    for (double width = page.Width("...") + 1; width < page.Width(whole); width += 11) {
      std::string prefix;
      for (const std::string& character : characters) {
        // Filling the remaining width exactly already counts as not fitting. If the suffix took 19
        // pixels of 60, a prefix of 40 would be taken and one of 41 would not.
        if (page.Width(prefix + character) >= width - page.Width("...")) break;
        prefix += character;
      }
      EXPECT_TRUE(SamePixels(page.Draw(whole, width, true), page.Draw(prefix + "..."))) << width;
    }
    EXPECT_TRUE(SamePixels(page.Draw(whole, page.Width(whole), true), page.Draw(whole)));
    // With room for the suffix and nothing more, not even the suffix is drawn.
    EXPECT_EQ(page.Draw(whole, page.Width("..."), true).InkBox(), PixelBox{});
  }
}

TEST(Text, CondensesWithoutPartingALetterFromItsVowelSign) {
  // Each consonant with the vowel sign after it is one character, wider than the consonant alone.
  const std::vector<std::string> characters{"ກຳ", "ກຳ", "a", "ກຳ", "ກຳ", "ກຳ", "ກຳ"};
  const Page page;
  // If the sign added no width, no limit in the loop could tempt the text to be cut between the
  // two, and the test would prove nothing.
  ASSERT_GT(page.Width("ກຳ"), page.Width("ກ"));
  std::string whole;
  for (const std::string& character : characters) whole += character;
  for (double width = page.Width("...") + 1; width < page.Width(whole); width += 3) {
    std::string prefix;
    for (const std::string& character : characters) {
      // Measures the prefix joined to the suffix, where the test before adds up their separate
      // widths.
      if (page.Width(prefix + character + "...") >= width) break;
      prefix += character;
    }
    EXPECT_TRUE(SamePixels(page.Draw(whole, width, true), page.Draw(prefix + "..."))) << width;
  }
}

TEST(Text, CondensesToWhatFitsTogetherWithTheSuffix) {
  const Page page;
  // Spacing of 300 adds the width of three spaces between letters, so a fit worked out from
  // unspaced widths would run past the right limit of 10 + width.
  GraphicsSetCharacterSpacing(page.g, 300);
  for (double width = 60; width < 300; width += 7) {
    const PixelBox ink = page.Draw("WAVE WAVE WAVE WAVE WAVE WAVE", width, true).InkBox();
    EXPECT_GT(ink.width, 0);
    EXPECT_LE(ink.x + ink.width, 10 + width);
  }
}

TEST(Text, IsMeasuredAndCondensedHoweverLongItsLine) {
  const Page page;
  const std::string line(200000, 'W');
  // The widths must agree exactly, so no rounding may add up along the line.
  EXPECT_EQ(page.Width(line), 200 * page.Width(std::string(1000, 'W')));
  const PixelBox ink = page.Draw(line, 100, true).InkBox();
  EXPECT_GT(ink.width, 0);
  EXPECT_LE(ink.x + ink.width, 10 + 100);
}

// Pango places glyphs in 32-bit units, which a text over about two million pixels overflows.
TEST(Text, IsDrawnWholeHoweverLongOrTall) {
  // The short text has to look like the long one in the part that the sheet shows.
  struct Case {
    std::string shortText;
    std::string longText;
    double width;
    bool underline;
  };
  const auto repeated = [](std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
  };
  // For the unwrapped line from the right, the sheet shows the left end, which holds its last
  // letters, so one letter is repeated throughout. The wrapped one has thirty words in its short
  // text, so that its first line is filled as in the long text.
  const Case cases[] = {
      {"WW", repeated("W", 12000), 0, false},
      {"WW", repeated("W", 12000), 0, true},
      {"W\nW", repeated("W\n", 12000), 0, false},
      {"W\nW", repeated("W\n", 12000), 5000, true},
      {"W W", repeated("W ", 60000), 2500, false},
      // Lines from the right are aligned to the right of the widest line or of the width.
      {"שש", repeated("ש", 12000), 0, false},
      {repeated("ש ", 30), repeated("ש ", 60000), 5000, false},
  };
  for (const Case& c : cases) {
    PixelGrid drawn[2];
    for (const int i : {0, 1}) {
      const Sheet sheet(300, 300);
      graphicsTextFontSetter(sheet.g, 0, Str("DejaVu Sans"));
      graphicsTextSizeSetter(sheet.g, 0, 300);
      graphicsUnderlineSetter(sheet.g, 0, c.underline);
      RuntimeGraphicsDrawString(sheet.g, Str(i == 0 ? c.shortText : c.longText), -50, 200, c.width);
      drawn[i] = sheet.Pixels();
    }
    EXPECT_NE(drawn[0].InkBox(), PixelBox{});
    EXPECT_TRUE(SamePixels(drawn[1], drawn[0])) << &c - cases;
  }
}

// Pango lays out each paragraph of a text in time that grows with all the text before it.
TEST(Text, IsMeasuredAndDrawnHoweverManyItsLines) {
  // Cycles through two words from the left, one word from the right and an empty line, so counts
  // must be multiples of three for the sum of heights below.
  const auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i % 3 == 0 ? "one two\n" : i % 3 == 1 ? "שלום\n" : "\n";
    return text;
  };
  const Page page;
  const auto height = [&](const std::string& text) {
    return RuntimeGraphicsStringHeight(page.g, Str(text), 0);
  };
  // Three lines, without the empty one after their last end of line, which is as high as a line
  // of the font's own letters.
  const double lastLine = height("one");
  const double group = height(lines(3)) - lastLine;
  const std::string first = lines(6);
  // These make 6666 and 66666 groups, with the final empty line added once. Only the top lines
  // show on a sheet 90 pixels high, so six lines are enough to compare with.
  for (const int count : {19998, 199998}) {
    const std::string text = lines(count);
    EXPECT_EQ(height(text), count / 3 * group + lastLine);
    EXPECT_EQ(page.Width(text), page.Width(first));
    EXPECT_TRUE(SamePixels(page.Draw(text), page.Draw(first))) << count;
    const PixelGrid wrapped = page.Draw(text, 60);
    EXPECT_NE(wrapped.InkBox(), PixelBox{});
    EXPECT_TRUE(SamePixels(wrapped, page.Draw(first, 60))) << count;
  }
}

TEST(Text, SpacingAndUnderlineCoverEveryLaterText) {
  const Page page;
  const double plain = page.Width("ééééééé");
  const double space = page.Width(" ");
  GraphicsSetCharacterSpacing(page.g, 100);
  graphicsUnderlineSetter(page.g, 0, true);
  // An earlier text, which must not use up the spacing or the underline.
  page.Draw("i");
  // Seven letters have six gaps, and spacing of 100 widens each by one space.
  EXPECT_EQ(page.Width("ééééééé"), plain + 6 * space);
  // Rows 31 to 35 lie below the baseline, where these letters have no ink, so the width found is
  // that of the underline.
  EXPECT_NEAR(page.Draw("ééééééé").Part({0, 31, 200, 5}).InkBox().width, plain + 6 * space, 2);
}

TEST(Text, IsOutlinedOrFilledWithTheBrush) {
  const Page page;
  graphicsTextSizeSetter(page.g, 0, 100);
  // Draws again at each call, so that it shows the settings of that moment. The point lies well
  // inside the block, where only the fill can colour it.
  const auto middleOfBlock = [&] { return page.Draw("█").At(40, 20); };
  EXPECT_EQ(middleOfBlock(), kBlack);
  GraphicsPictureBrushSetter(page.g, SolidPicture(1, 1, kBlue), 2);
  EXPECT_EQ(middleOfBlock(), kBlue);
  Graphics_OutlineSetter(page.g, 0, true);
  EXPECT_EQ(middleOfBlock(), kWhite);
  EXPECT_NE(page.Pixels().InkBox(), PixelBox{});
}

TEST(Text, LeavesNoPointForTheNextShapeToStartFrom) {
  const Page page;
  const PixelGrid before = page.Draw("x");
  // A current point left behind by the text would be joined to the oval by a line through the area
  // on its left. Only the 150 columns before the oval are compared.
  RuntimeGraphicsDrawOval(page.g, 150, 50, 20, 20);
  EXPECT_TRUE(SamePixels(page.Pixels().Part({0, 0, 150, 90}), before.Part({0, 0, 150, 90})));
}

TEST(Text, ComesInAnyEncodingAndAnySize) {
  const Page page;
  const double width = page.Width("é");
  EXPECT_EQ(RuntimeGraphicsStringWidth(page.g, Str("\xE9", kLatin1)), width);
  // The length is given because the second byte is zero and would end a C string.
  EXPECT_EQ(RuntimeGraphicsStringWidthPrecise(page.g, Str({"\xE9\0", 2}, kUTF16)), width);
  // A byte that cannot occur in UTF-8 counts as one replacement character.
  EXPECT_EQ(page.Width("a\xFF"), page.Width("a\uFFFD"));

  const PixelGrid normal = page.Draw("W");
  // What these sizes draw is not looked at; they must only leave nothing behind that changes the W
  // drawn last.
  for (const float size : {1e9f, INFINITY, NAN, 1e-9f}) {
    graphicsTextSizeSetter(page.g, 0, size);
    page.Draw("W");
  }
  graphicsTextSizeSetter(page.g, 0, 20);
  Graphics_SaveState(page.g);
  Graphics_Scale(page.g, 1e5, 1e5);
  page.Draw("W");
  Graphics_RestoreState(page.g);
  EXPECT_TRUE(SamePixels(page.Draw("W"), normal));
}

// The words at the end of such a name may choose a face, but never turn the letters or draw others.
TEST(Text, TakesOnlyTheFaceFromTheWordsOfAFontNameThatIsNotInstalled) {
  const Page page;
  graphicsTextFontSetter(page.g, 0, Str("No Such Font"));
  const PixelGrid fallback = page.Draw("Hello");
  for (const char* name :
       {"No Such Font Rotated-Left", "No Such Font Small-Caps", "Sans Rotated-Right"}) {
    graphicsTextFontSetter(page.g, 0, Str(name));
    // One of the names starts with Sans, so the fallback must also look like upright Sans.
    EXPECT_TRUE(SamePixels(page.Draw("Hello"), fallback)) << name;
  }

  graphicsTextFontSetter(page.g, 0, Str("DejaVu Sans"));
  const double normalWidth = page.Width("Hello");
  graphicsTextFontSetter(page.g, 0, Str("DejaVu Sans Condensed"));
  EXPECT_LT(page.Width("Hello"), normalWidth);
}

TEST(Text, HasTheDirectionOfItsFirstLetter) {
  const Page page;
  // The answer is 0 for left to right, 1 for right to left and -1 when no letter decides; digits
  // and spaces are passed over.
  EXPECT_EQ(RuntimeGraphicsStringDirection(page.g, Str("12 word")), 0);
  EXPECT_EQ(RuntimeGraphicsStringDirection(page.g, Str("12 שלום word")), 1);
  EXPECT_EQ(RuntimeGraphicsStringDirection(page.g, Str("12")), -1);
  EXPECT_EQ(RuntimeGraphicsStringDirection(page.g, nullptr), -1);
}

TEST(Fonts, AreListedAfterSystem) {
  std::vector<std::string> names;
  for (int64_t i = 0; i < getFontCount(); ++i) names.push_back(Take(getFontName(i)));
  EXPECT_EQ(names.at(0), "System");
  EXPECT_THAT(names, testing::Contains("DejaVu Sans"));
  // The count itself is already one past the last index.
  for (const int64_t index : {int64_t{-1}, getFontCount()}) {
    EXPECT_EQ(getFontName(index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
  }

  const Page page;
  graphicsTextFontSetter(page.g, 0, Str("DEJAVU SANS"));
  // The name comes back as the installed font spells it, not as it was set.
  EXPECT_EQ(Take(graphicsTextFontGetter(page.g, 0)), "DejaVu Sans");
}

}  // namespace
}  // namespace test
