/*
 * The GTK helpers are checked one by one: captions, control fonts, theme colors, clipboards and
 * log handlers. Most tests apply a helper to a real label or to the toolkit's settings and read
 * the outcome back through GTK or Pango, so they need the application fixture. Those that only
 * convert values or print logs do without it.
 */
#include <cstdlib>

#include "tests/support/desktop.h"
#include "ui/gtk/clipboards.h"
#include "ui/gtk/control_font.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/log_handlers.h"
#include "ui/gtk/theme_colors.h"
#include "values/color/system_color.h"

namespace vell {
namespace {

using namespace test;

using GtkSupport = ApplicationTest;

string Utf8(const char* text) { return string(text, kEncodingUTF8); }

GObjectRef<GtkWidget> NewLabel() {
  // A new GTK widget has a floating reference. Sinking it gives an ordinary one for the holder to
  // own, since no container will take the label.
  return GObjectRef<GtkWidget>::Adopt(g_object_ref_sink(gtk_label_new("Text")));
}

// Describes the font that GTK resolved for the widget as family/size/weight. The size is in whole
// points because the integer division drops the fraction: a size of 14.6 is 10.95 points and reads
// as 10, and a size of 16 reads as 12.
std::string StyledFont(GtkWidget* widget) {
  PangoFontDescription* font = nullptr;
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  // This getter returns a new font description, which the caller has to free.
  gtk_style_context_get(style, gtk_style_context_get_state(style), "font", &font, nullptr);
  const std::string text = std::string(pango_font_description_get_family(font)) + "/" +
                           std::to_string(pango_font_description_get_size(font) / PANGO_SCALE) +
                           "/" + std::to_string(pango_font_description_get_weight(font));
  pango_font_description_free(font);
  return text;
}

TEST(Mnemonics, TakeGtksForm) {
  // GTK marks a mnemonic with an underscore, so a literal one must be doubled. A doubled ampersand
  // stands for one character: in "&&&x" the first two give "&" and the third marks the x, hence
  // "&_x".
  const std::pair<const char*, const char*> cases[] = {{"&Open", "_Open"},
                                                       {"Save && Quit", "Save & Quit"},
                                                       {"snake_case", "snake__case"},
                                                       {"A&", "A_"},
                                                       {"&&&x", "&_x"},
                                                       {"", ""}};
  for (const auto& [caption, expected] : cases) {
    EXPECT_EQ(ConvertMnemonics(Utf8(caption)).View(), expected);
  }
  // The caption is Latin-1, where é is the single byte 0xE9, and has to come out as UTF-8.
  EXPECT_EQ(ConvertMnemonics(string("&\xE9", kEncodingISOLatin1)).View(), "_é");
}

TEST(ControlFont, LabelsGetStyleSheetsLaterThanOtherWidgets) {
  // At 22, 20 other widgets already use a style sheet. Labels still do not at 24, 5, but do at 24,
  // 30.
  EXPECT_FALSE(UsesFontStyleSheet(20, 30, false));
  EXPECT_TRUE(UsesFontStyleSheet(22, 20, false));
  EXPECT_FALSE(UsesFontStyleSheet(24, 5, true));
  EXPECT_TRUE(UsesFontStyleSheet(24, 30, true));
}

TEST_F(GtkSupport, AnyFontNameReachesTheWidgetWholeAndReplacesTheLast) {
  const auto label = NewLabel();
  // The provider is kept across calls, so that a later font can replace the one before it on the
  // same widget.
  GObjectRef<GtkCssProvider> provider;
  ApplyControlFont(label.Get(), {.name = Utf8("Serif"), .bold = true, .size = 14.6f}, provider);
  EXPECT_EQ(StyledFont(label.Get()), "Serif/10/700");

  // These names contain what could end a CSS string or declaration, or, like the final 4, pass for
  // a size in a Pango description. The weight of 400 also shows that the bold of the first call is
  // gone.
  for (const char* name :
       {"Source Serif 4", "x; font-weight: bold; }", "a\"b\\c", "Quote\" Mark", "Back\\ Slash"}) {
    ApplyControlFont(label.Get(), {.name = Utf8(name), .size = 16}, provider);
    EXPECT_EQ(StyledFont(label.Get()), std::string(name) + "/12/400");
  }
}

// A size that GTK cannot hold in Pango units would leave the widget without a font.
TEST_F(GtkSupport, AFontTooLargeForTheToolkitIsShownAtTheLargestSize) {
  const auto label = NewLabel();
  GObjectRef<GtkCssProvider> provider;
  ApplyControlFont(label.Get(), {.name = Utf8("Serif"), .size = 1e7f}, provider);
  EXPECT_EQ(StyledFont(label.Get()), "Serif/12288/400");
}

TEST_F(GtkSupport, AnOlderToolkitGetsTheFontAsAttributes) {
  const auto label = NewLabel();
  ApplyPangoFont(label.Get(), {.name = Utf8("DejaVu Serif"), .underline = true, .size = 16});
  // The string is newly allocated and is freed below.
  gchar* attributes = pango_attr_list_to_string(gtk_label_get_attributes(GTK_LABEL(label.Get())));
  EXPECT_THAT(attributes, HasSubstr("DejaVu Serif 12"));
  EXPECT_THAT(attributes, HasSubstr("underline low"));
  g_free(attributes);
}

TEST_F(GtkSupport, ADamagedCaptionIsShownAsFarAsItCanBe) {
  const auto label = NewLabel();
  // The byte 0xFF never occurs in UTF-8, and GTK accepts only valid text, so U+FFFD has to take
  // its place. The label's text comes back without the mnemonic mark.
  SetLabelTextWithMnemonic(GTK_LABEL(label.Get()), Utf8("&a\xFF"));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label.Get())), "a\uFFFD");
}

TEST_F(GtkSupport, TheColorsFollowTheThemeAndTheApplicationIsTold) {
  EXPECT_FALSE(GetDarkModeFlag());
  EXPECT_EQ(GetSystemColor(SystemColor::kFill), RGBAColor(0xF6, 0xF5, 0xF4));
  EXPECT_EQ(GetThemeColor(ThemeColor::kSelection), RGBAColor(0x35, 0x84, 0xE4));
  EXPECT_EQ(GetThemeColor(ThemeColor::kListAccent), RGBAColor(200, 200, 200));
  EXPECT_EQ(GetThemeColor(ThemeColor{10}), GetBlackColor());

  bool wasDarkInHandler = false;
  // The handler reads the flag itself, because the flag must already have changed when the event
  // is raised. The check right after g_object_set also requires the event to arrive during that
  // call.
  AddHandler(App(), "AppearanceChanged",
             [&](RuntimeObject*) { wasDarkInHandler = GetDarkModeFlag(); });
  g_object_set(gtk_settings_get_default(), "gtk-theme-name", "HighContrastInverse", nullptr);
  EXPECT_TRUE(wasDarkInHandler);
  const RGBAColor background = GetThemeColor(ThemeColor::kWindowBackground);
  // Integer arithmetic rounds down: a red of 50 would give 150 / 4 = 37.
  EXPECT_EQ(GetThemeColor(ThemeColor::kInactiveSelection).red, background.red * 3 / 4);
  EXPECT_EQ(GetSystemColor(SystemColor::kDarkBevel), background);
}

TEST_F(GtkSupport, EachKindOfDataHasItsOwnSelection) {
  const auto nameOf = [](GtkClipboard* clipboard) {
    // The atom's name is an allocated string, so it is copied before being freed.
    gchar* name = gdk_atom_name(gtk_clipboard_get_selection(clipboard));
    const std::string copy = name;
    g_free(name);
    return copy;
  };
  EXPECT_EQ(nameOf(GetGtkClipboard()), "CLIPBOARD");
  EXPECT_EQ(nameOf(GetPictureClipboard()), "PICTURECLIPBOARD");
  EXPECT_EQ(nameOf(GetClipboardForType(Utf8("note"), true)), "_note");
}

TEST(LogHandlers, PrintOnlyErrorsUnlessAskedForEverything) {
  // A length of -1 says that the value ends with a null character.
  const GLogField fields[] = {
      {"MESSAGE", "text", -1}, {"CODE_FILE", "file.c", -1}, {"code_func", "function", -1}};
  const auto logWarnings = [&] {
    DisplayLogHandler("Gtk", G_LOG_LEVEL_WARNING, "plain", nullptr);
    // The writer reports a log as handled even when it prints nothing; otherwise GLib would take
    // it as not written.
    EXPECT_EQ(DisplayLogWriter(G_LOG_LEVEL_WARNING, fields, 3, nullptr), G_LOG_WRITER_HANDLED);
  };
  // The setting has to be looked up at each log, since both behaviors are expected within one
  // process.
  unsetenv("VELL_DISPLAY_LOG");
  logWarnings();
  // The writer hands errors to GLib, which ends the process; a program of its own shows that.
  DisplayLogHandler("Gtk", G_LOG_LEVEL_ERROR, "fatal", nullptr);
  // The whole output is compared, so this also shows that the two warnings before it left no
  // trace.
  EXPECT_EQ(TakeStandardError(), "[Gtk] fatal\n");

  setenv("VELL_DISPLAY_LOG", "", true);
  logWarnings();
  // CODE_FILE is passed in as well, but is not among the fields printed.
  EXPECT_EQ(TakeStandardError(), "[Gtk] plain\n[MESSAGE] text\n[code_func] function\n");
}

TEST_F(GtkSupport, CriticalsOfEitherKindEndATest) {
  // The failed precondition inside GTK goes through g_log, while the next line uses the structured
  // log. Each statement runs in a child process, so the test itself survives.
  EXPECT_DEATH(gtk_widget_show(nullptr), "");
  EXPECT_DEATH(g_log_structured_standard("Gtk", G_LOG_LEVEL_CRITICAL, "", "", "", "text"), "");
}

}  // namespace
}  // namespace vell
