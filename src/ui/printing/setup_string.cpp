/*
 * Converts print settings to lines of text and back. Writing puts the version line first, and
 * reading accepts only a text that begins with that key. Most lines are applied as they are read,
 * but the resolution and the paper consist of several values, so the reader collects these and
 * applies them once all lines have been seen.
 */
#include "ui/printing/setup_string.h"

#include <cmath>
#include <string>

#include "base/bytes.h"
#include "base/c_handle.h"
#include "base/c_locale.h"
#include "base/saturate.h"
#include "core/string/string_functions.h"
#include "ui/gtk/gtk.h"
#include "vell/number.h"

namespace vell {
namespace {

constexpr const char* kVersionKey = "Linux.SetupString.Version";
constexpr int64_t kVersion = 1;

using PaperSize = CHandle<GtkPaperSize, gtk_paper_size_free>;

// Collects the lines of a setup string.
class Writer {
 public:
  // The value may be null.
  void Text(const char* key, const char* value) {
    // A setting without a value still gets its line, as in "printer=", since a null pointer must
    // not be appended.
    mLines.append(key).append("=").append(value ? value : "").append("\n");
  }
  void Integer(const char* key, int64_t value) { Text(key, std::to_string(value).c_str()); }
  // Independent of the locale, since a decimal comma would not be read back. Six significant
  // digits remain, so a width of 595.2756 is written as 595.276.
  void Number(const char* key, double value) { Text(key, NoLocale::Format("%g", value).c_str()); }

  string Lines() const { return string(mLines, kEncodingUTF8); }

 private:
  std::string mLines;
};

int ReadInteger(const string& value) { return Saturate<int>(ParseDecimalInteger(value.View())); }

// Anything but "0" counts as true, even an empty value.
bool ReadFlag(const string& value) { return value.View() != "0"; }

// Codes run from 0 to `last`. Checking before the cast keeps a number that is no member of the
// enum away from GTK: an orientation of 7 becomes portrait.
template <typename Enum>
Enum ReadCode(const string& value, Enum last, Enum fallback) {
  const int code = ReadInteger(value);
  return code >= 0 && code <= static_cast<int>(last) ? static_cast<Enum>(code) : fallback;
}

// A printer knows a standard paper by its name, so only any other becomes a custom size.
PaperSize NewPaperSize(const char* name, double width, double height) {
  PaperSize standard;
  GList* papers = gtk_paper_size_get_paper_sizes(false);
  for (const GList* link = papers; link; link = link->next) {
    // The handle takes over each paper in turn, so the loop runs on after a match to free the
    // rest. The links of the list are freed separately below.
    PaperSize paper(static_cast<GtkPaperSize*>(link->data));
    if (g_str_equal(gtk_paper_size_get_name(paper.get()), name)) standard = std::move(paper);
  }
  g_list_free(papers);
  if (standard) return standard;
  // Only here do the given width and height count; a standard paper keeps its own.
  return PaperSize(gtk_paper_size_new_custom(name, name, width, height, GTK_UNIT_POINTS));
}

// Applies lines to settings. Those that count only together wait for Finish.
class Reader {
 public:
  explicit Reader(GtkPrintSettings* settings) : mSettings(settings) {}

  // A key that matches none of these, such as the version's, is ignored, and of repeated keys the
  // last one wins.
  void Read(const string& key, const string& value) {
    if (key == "printer") gtk_print_settings_set_printer(mSettings, value.CString());
    if (key == "source") gtk_print_settings_set_default_source(mSettings, value.CString());
    if (key == "collate") gtk_print_settings_set_collate(mSettings, ReadFlag(value));
    if (key == "reverse") gtk_print_settings_set_reverse(mSettings, ReadFlag(value));
    if (key == "usecolor") gtk_print_settings_set_use_color(mSettings, ReadFlag(value));
    if (key == "orientation") {
      gtk_print_settings_set_orientation(
          mSettings,
          ReadCode(value, GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE, GTK_PAGE_ORIENTATION_PORTRAIT));
    }
    if (key == "quality") {
      gtk_print_settings_set_quality(
          mSettings, ReadCode(value, GTK_PRINT_QUALITY_DRAFT, GTK_PRINT_QUALITY_NORMAL));
    }
    if (key == "resolution.x") mResolutionX = ReadInteger(value);
    if (key == "resolution.y") mResolutionY = ReadInteger(value);
    if (key == "paper") mPaperName = value.CString();
    if (key == "paper.width") mPaperWidth = StringVal(value.Get());
    if (key == "paper.height") mPaperHeight = StringVal(value.Get());
  }

  void Finish() {
    // Both start at 0, so a text that gives only one of them leaves the resolution as it was.
    if (mResolutionX >= 1 && mResolutionY >= 1) {
      gtk_print_settings_set_resolution_xy(mSettings, mResolutionX, mResolutionY);
    }
    // A paper needs its name and both lengths; if one is missing or unusable, the paper already
    // set stays.
    if (mPaperName.empty() || !IsLength(mPaperWidth) || !IsLength(mPaperHeight)) return;
    gtk_print_settings_set_paper_size(
        mSettings, NewPaperSize(mPaperName.c_str(), mPaperWidth, mPaperHeight).get());
  }

 private:
  // The comparison also rejects NaN, and isfinite rejects infinity.
  static bool IsLength(double value) { return value > 0 && std::isfinite(value); }

  GtkPrintSettings* mSettings;
  int mResolutionX = 0;
  int mResolutionY = 0;
  std::string mPaperName;
  double mPaperWidth = 0;
  double mPaperHeight = 0;
};

}  // namespace

string WriteSetupString(GtkPrintSettings* settings) {
  Writer writer;
  // This has to stay the first line, because ReadSetupString looks for the key only there.
  writer.Integer(kVersionKey, kVersion);
  writer.Text("printer", gtk_print_settings_get_printer(settings));
  writer.Text("source", gtk_print_settings_get_default_source(settings));
  writer.Integer("collate", gtk_print_settings_get_collate(settings));
  writer.Integer("orientation", gtk_print_settings_get_orientation(settings));
  writer.Integer("resolution.x", gtk_print_settings_get_resolution_x(settings));
  writer.Integer("resolution.y", gtk_print_settings_get_resolution_y(settings));
  writer.Integer("reverse", gtk_print_settings_get_reverse(settings));
  writer.Integer("quality", gtk_print_settings_get_quality(settings));
  writer.Integer("usecolor", gtk_print_settings_get_use_color(settings));
  // Null when no paper has been set; the text then has no paper lines, and reading it leaves the
  // paper alone.
  if (const PaperSize paper{gtk_print_settings_get_paper_size(settings)}) {
    writer.Text("paper", gtk_paper_size_get_name(paper.get()));
    writer.Number("paper.width", gtk_paper_size_get_width(paper.get(), GTK_UNIT_POINTS));
    writer.Number("paper.height", gtk_paper_size_get_height(paper.get(), GTK_UNIT_POINTS));
  }
  return writer.Lines();
}

void ReadSetupString(StringRef text, GtkPrintSettings* settings) {
  const auto lines = splitKeyValuePairs(string(text).ToUTF8(), string('='), string('\n'));
  // Checked before a Reader exists, so a rejected text cannot change some of the settings.
  if (lines.empty() || lines.front().first != kVersionKey) return;
  Reader reader(settings);
  for (const auto& [key, value] : lines) reader.Read(key, value);
  // Must follow the last line, as the parts of the resolution and the paper may come in any order.
  reader.Finish();
}

}  // namespace vell
