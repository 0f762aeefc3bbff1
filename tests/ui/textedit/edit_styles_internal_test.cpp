/*
 * Checks how character and paragraph styles are kept as tags on a GTK text buffer, and how they
 * are read back. The fixture opens a small pane that owns a buffer and the styles on it, and puts
 * a styled text object on top. Tests change styles through that object, through the styles'
 * selection methods or straight on the buffer, then compare runs, tag names or encoded style data.
 * A randomized test does the same operations on a plain model and expects equal results. Tests
 * that open a second pane close the first one before, and teardown closes whichever is left.
 */
#include <gtk/gtk.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "graphics/drawing/fonts.h"
#include "tests/support/application.h"
#include "ui/pane/sub_pane.h"
#include "ui/pane/weak_pane.h"
#include "ui/textedit/edit_styles_gtk.h"
#include "ui/textedit/styled_text.h"
#include "vell/styled_text.h"

namespace test {
namespace {

using vell::EditStylesGTK;
using vell::FontStyle;
using vell::RGBAColor;

// A text area's pane as far as its styles go: a buffer, and the styles on it.
class StylesPane : public vell::SubPane {
 public:
  explicit StylesPane(bool styled, const FontStyle& font)
      : SubPane(nullptr, {}), styles(*this, buffer.Get(), styled, font) {}

  // Declared before `styles`, because members are built in this order and the constructor of
  // `styles` takes the buffer. Adopt takes over the reference that gtk_text_buffer_new returns.
  vell::GObjectRef<GtkTextBuffer> buffer =
      vell::GObjectRef<GtkTextBuffer>::Adopt(gtk_text_buffer_new(nullptr));
  EditStylesGTK styles;
};

// Gives no size, so a text without a size tag reads as size 0.
FontStyle SystemFont() { return {.name = vell::string("System", vell::kEncodingUTF8)}; }

// Tags need GTK started.
class EditStyles : public ApplicationTest {
 protected:
  // The pane closes before the base class tears down, while GTK is still there for its buffer and
  // tags.
  void TearDown() override {
    Close();
    ApplicationTest::TearDown();
  }

  void Close() {
    styledText = nullptr;
    // Asks mLife and not mPane, which keeps its old value after the pane has closed. This lets a
    // test close the pane itself and teardown call this again.
    if (vell::SubPane* pane = mLife.Get()) pane->Close();
  }

  // Needs a Close between two calls, since the members can follow just one pane.
  StylesPane& Open(bool styled = true, const FontStyle& font = SystemFont()) {
    mPane = new StylesPane(styled, font);
    mLife = mPane;
    styledText = Own(vell::NewStyledTextOn(mPane->styles).Release());
    return *mPane;
  }

  GtkTextBuffer* Buffer() { return mPane->buffer.Get(); }
  EditStylesGTK& Styles() { return mPane->styles; }

  // Replaces the whole text, and the new characters carry no style tags.
  void SetText(const char* text) { gtk_text_buffer_set_text(Buffer(), text, -1); }

  // Offsets count characters, not bytes, and `end` is not included.
  void Select(int start, int end) {
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(Buffer(), &from, start);
    gtk_text_buffer_get_iter_at_offset(Buffer(), &to, end);
    gtk_text_buffer_select_range(Buffer(), &from, &to);
  }

  std::string Text() { return Take(StyledTextGetter(styledText)); }

  std::vector<std::string> TagNames() {
    std::vector<std::string> names;
    // The table promises no order, so the names are sorted before they are returned.
    gtk_text_tag_table_foreach(
        gtk_text_buffer_get_tag_table(Buffer()),
        [](GtkTextTag* tag, void* list) {
          // g_object_get hands out a copy of the name, which has to be freed after the string is
          // made. This relies on every tag having a name.
          char* name = nullptr;
          g_object_get(tag, "name", &name, nullptr);
          static_cast<std::vector<std::string>*>(list)->push_back(name);
          g_free(name);
        },
        &names);
    std::sort(names.begin(), names.end());
    return names;
  }

  // The names of the tags on a character, but those of its paragraph's alignment.
  std::set<std::string> StyleTagsAt(int offset) {
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(Buffer(), &at, offset);
    std::set<std::string> names;
    // The list belongs to the caller but the tags in it do not, so the list alone is freed.
    GSList* tags = gtk_text_iter_get_tags(&at);
    for (GSList* item = tags; item; item = item->next) {
      char* name = nullptr;
      g_object_get(item->data, "name", &name, nullptr);
      // Left out because the character operations compared with this set neither add nor remove
      // alignment tags.
      const std::string_view alignments[] = {"left justify", "center", "right justify"};
      if (std::find(std::begin(alignments), std::end(alignments), name) == std::end(alignments)) {
        names.insert(name);
      }
      g_free(name);
    }
    g_slist_free(tags);
    return names;
  }

  // Each run as text:start+length, with a * for bold.
  std::vector<std::string> Runs() {
    // Two bold characters "bc" from offset 1 give "bc:1+2*". Text and position come from different
    // calls for the same index, so both have to agree on the runs.
    std::vector<std::string> runs;
    for (int64_t i = 0; i < StyledTextRunCountGetter(styledText); ++i) {
      const Object run = Own(StyledTextRunGetter(styledText, i));
      const Object range = Own(TextRangeGetter(styledText, i));
      runs.push_back(Take(StyleRunGetText(run)) + ":" + std::to_string(RangeStartPosGetter(range)) +
                     "+" + std::to_string(RangeLengthGetter(range)) +
                     (StyleRunBoldGetter(run) ? "*" : ""));
    }
    return runs;
  }

  Object styledText;

 private:
  StylesPane* mPane = nullptr;
  vell::WeakPane<> mLife;
};

// Bold is written in either case, so the run does not depend on what a new one starts with.
Object NewRun(std::string_view text, bool bold = false) {
  Object run = New("StyleRun");
  StyleRunDrovConstructor(run, Str(text));
  StyleRunBoldSetter(run, bold);
  return run;
}

// As unsigned bytes, values such as 0xFF compare equal to the numbers in the expected lists.
std::vector<uint8_t> BytesOf(const vell::string& data) {
  return {data.View().begin(), data.View().end()};
}

TEST_F(EditStyles, MakesTheTagsOfItsKindOfPaneUpFront) {
  // A pane without styles gets the alignment tags alone.
  Open(false);
  EXPECT_THAT(TagNames(), ElementsAre("center", "left justify", "right justify"));
  Close();
  Open(true);
  EXPECT_THAT(TagNames(), ElementsAre("bold", "center", "italic", "left justify", "right justify",
                                      "underline"));
  // Made later, the style tags win over the alignment tags.
  GtkTextTagTable* table = gtk_text_buffer_get_tag_table(Buffer());
  EXPECT_GT(gtk_text_tag_get_priority(gtk_text_tag_table_lookup(table, "bold")),
            gtk_text_tag_get_priority(gtk_text_tag_table_lookup(table, "right justify")));
}

TEST_F(EditStyles, CutsTheTextIntoRunsOfOneStyle) {
  Open();
  SetText("abcd");
  EXPECT_THAT(Runs(), ElementsAre("abcd:0+4"));
  StyledTextSetBold(styledText, 1, 2, true);
  EXPECT_THAT(Runs(), ElementsAre("a:0+1", "bc:1+2*", "d:3+1"));
  EXPECT_TRUE(StyledTextGetBold(styledText, 1, 2));
  // A range is bold only when all of its characters are: "ab" and "cd" are mixed and give false.
  EXPECT_FALSE(StyledTextGetBold(styledText, 0, 2));
  EXPECT_FALSE(StyledTextGetBold(styledText, 1, 3));
  EXPECT_TRUE(StyledTextGetBold(styledText, 2, 0)) << "the character after the place";
  // A second styled text on the same styles sees the runs made through the first one.
  EXPECT_EQ(StyledTextRunCountGetter(Own(vell::NewStyledTextOn(Styles()).Release())), 3);
}

TEST_F(EditStyles, InsertsRunsAtCharactersNotBytes) {
  Open();
  SetText("äöüxy");
  StyledTextSetBold(styledText, 3, 2, true);
  // Run 1 starts at character 3, which is byte 6 in UTF-8, and the text shows the dash landing
  // there. It takes no bold from the run after it, so it joins the plain run before it.
  InsertStyledTextRun(styledText, NewRun("-"), 1);
  EXPECT_EQ(Text(), "äöü-xy");
  // The appended run has the style of "xy", so the two read as one run.
  AppendStyledTextRun(styledText, NewRun("!", true));
  EXPECT_THAT(Runs(), ElementsAre("äöü-:0+4", "xy!:4+3*"));
  RemoveStyledTextRun(styledText, 0);
  EXPECT_EQ(Text(), "xy!");
  // A negative index inserts at the front, one past the count at the end.
  InsertStyledTextRun(styledText, NewRun("<"), -2);
  InsertStyledTextRun(styledText, NewRun(">"), 9);
  EXPECT_EQ(Text(), "<xy!>");
}

TEST_F(EditStyles, FollowsEditsThatItDidNotMake) {
  Open();
  SetText("one two three");
  StyledTextSetBold(styledText, 4, 3, true);
  EXPECT_THAT(Runs(), ElementsAre("one :0+4", "two:4+3*", " three:7+6"));
  GtkTextIter at;
  gtk_text_buffer_get_iter_at_offset(Buffer(), &at, 0);
  // Goes to the buffer directly, past the styled text. Run 1 is still "two", now at offset 9, and
  // removing it leaves the two spaces around it.
  gtk_text_buffer_insert(Buffer(), &at, "zero ", -1);
  RemoveStyledTextRun(styledText, 1);
  EXPECT_EQ(Text(), "zero one  three");

  // Replacing the text also drops the styles, so one plain run remains.
  gtk_text_buffer_set_text(Buffer(), "fresh", -1);
  EXPECT_THAT(Runs(), ElementsAre("fresh:0+5"));
}

TEST_F(EditStyles, HandsOutCopiesOfItsRuns) {
  Open();
  SetText("abcdef");
  StyledTextSetItalic(styledText, 0, 3, true);
  const Object run = Own(StyledTextRunGetter(styledText, 0));
  // The longer text stays in the copy: the next run still starts at 3, and the buffer is
  // unchanged.
  StyleRunSetText(run, Str("much longer"));
  const Object range = Own(TextRangeGetter(styledText, 1));
  EXPECT_EQ(RangeStartPosGetter(range), 3);
  RemoveStyledTextRun(styledText, 1);
  EXPECT_EQ(Text(), "abc");
}

TEST_F(EditStyles, RefusesBadIndicesAndPositions) {
  Open();
  SetText("abc");
  // The text is a single run, so these are the nearest indices on either side of the valid one.
  for (const int64_t index : {-1, 1}) {
    EXPECT_EQ(StyledTextRunGetter(styledText, index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
    EXPECT_EQ(TextRangeGetter(styledText, index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
    RemoveStyledTextRun(styledText, index);
    EXPECT_RAISED("OutOfBoundsException");
  }
  // Start plus length would overflow in both calls. The first starts past the text and changes
  // nothing; the second is cut at the end and styles "bc".
  StyledTextSetBold(styledText, INT64_MAX - 1, 10, true);
  StyledTextSetBold(styledText, 1, INT64_MAX, true);
  EXPECT_THAT(Runs(), ElementsAre("a:0+1", "bc:1+2*"));
  EXPECT_TRUE(StyledTextGetBold(styledText, 2, INT64_MAX));
}

TEST_F(EditStyles, ReadsFontsSizesAndColoursOverRanges) {
  Open();
  SetText("abcdef");
  StyledTextSetFont(styledText, 0, 3, Str("Serif"));
  StyledTextSetSize(styledText, 0, 3, 20);
  StyledTextSetColor(styledText, 0, 3, 0xFF8000);
  EXPECT_EQ(Take(StyledTextGetFont(styledText, 0, 3)), "Serif");
  EXPECT_EQ(Take(StyledTextGetFont(styledText, 3, 3)), "System");
  // A range with more than one font has no common name and gives an empty string; mixed sizes and
  // colours give 0.
  EXPECT_EQ(Take(StyledTextGetFont(styledText, 0, 6)), "");
  EXPECT_EQ(StyledTextGetSize(styledText, 1, 2), 20.0f);
  EXPECT_EQ(StyledTextGetSize(styledText, 0, 6), 0.0f);
  EXPECT_EQ(StyledTextGetColor(styledText, 2, 1), 0xFF8000u);
  // Covers "c" in orange and "d" in the default colour. Black reads as 0 too, so this result alone
  // does not tell mixed from black.
  EXPECT_EQ(StyledTextGetColor(styledText, 2, 2), 0u);

  // The tag's name ends in the colour as six hex digits, which is how it is found again.
  GtkTextTag* orange =
      gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(Buffer()), "foregroundColorFF8000");
  ASSERT_NE(orange, nullptr);
  GdkRGBA* rgba = nullptr;
  g_object_get(orange, "foreground-rgba", &rgba, nullptr);
  EXPECT_EQ(rgba->red, 1.0);
  gdk_rgba_free(rgba);

  Select(3, 5);
  // The same colour as 0xFF8000, so both ways of setting it have to end at one tag. The runs are
  // "abc" with its font and size, "de" with the colour alone, and "f".
  Styles().SetSelTextColor(RGBAColor(255, 128, 0));
  EXPECT_EQ(StyledTextGetColor(styledText, 0, 5), 0xFF8000u) << "the same tag";
  EXPECT_EQ(StyledTextRunCountGetter(styledText), 3);
}

// The tags of each character of the text, as the operations on its runs and ranges should leave
// them: one of each kind at most, whatever the characters next to new text carry.
struct TaggedText {
  std::string text;
  // One set for each byte of `text`. The model is filled with ASCII alone, so bytes and characters
  // are the same.
  std::vector<std::set<std::string>> tags;
  std::string defaultFamily;

  // Text and tags grow by the same length, which keeps their indices in step. The new characters
  // get exactly `with`, nothing from their neighbours.
  void Insert(int64_t at, const std::string& more, const std::set<std::string>& with) {
    text.insert(static_cast<size_t>(at), more);
    tags.insert(tags.begin() + at, more.size(), with);
  }

  // Over the range cut at the end of the text, the tags of the kind go and `added` comes.
  void Replace(int64_t start, int64_t length, const std::string& kind, const std::string& added) {
    const auto size = std::ssize(text);
    for (int64_t i = std::min(start, size); i < std::min(start + length, size); ++i) {
      // `kind` is a prefix, so "fontSize" removes "fontSize10" as well as "fontSize12.5". Removing
      // before inserting keeps at most one tag of a kind, and an empty `added` just switches the
      // style off.
      std::erase_if(tags[i], [&](const std::string& name) { return name.starts_with(kind); });
      if (!added.empty()) tags[i].insert(added);
    }
  }

  // A character's style as the runs read it: a missing font, size or colour is the pane's.
  std::string StyleOf(int64_t i) const {
    // Starting from the defaults makes an untagged character equal to one tagged with the default,
    // so an explicit black does not split a run. The set is sorted, so bold comes before italic
    // whatever the order in which they were set.
    std::string font = "fontName" + defaultFamily;
    std::string size = "fontSize0";
    std::string color = "foregroundColor000000";
    std::string flags;
    for (const std::string& name : tags[i]) {
      if (name.starts_with("fontName")) font = name;
      if (name.starts_with("fontSize")) size = name;
      if (name.starts_with("foregroundColor")) color = name;
      if (name == "bold" || name == "italic") flags += name;
    }
    return flags + font + size + color;
  }

  // The start and length of each run.
  std::vector<std::pair<int64_t, int64_t>> RunBounds() const {
    std::vector<std::pair<int64_t, int64_t>> runs;
    int64_t start = 0;
    // Goes one step past the last character to close the final run. "abcd" with "bc" in bold gives
    // 0+1, 1+2 and 3+1; an empty text never enters the loop and has no runs.
    for (int64_t i = 1; i <= std::ssize(text); ++i) {
      if (i == std::ssize(text) || StyleOf(i) != StyleOf(i - 1)) {
        runs.emplace_back(start, i - start);
        start = i;
      }
    }
    return runs;
  }

  // Each run as text:start+length, with a * for bold.
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    for (const auto& [start, length] : RunBounds()) {
      runs.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)) + ":" +
                     std::to_string(start) + "+" + std::to_string(length) +
                     (tags[start].contains("bold") ? "*" : ""));
    }
    return runs;
  }
};

TEST_F(EditStyles, GivesEachCharacterTheTagsOfTheLastStyleSetOnIt) {
  // Fixed seeds make a failure repeatable from the seed and step in its message.
  for (unsigned seed = 0; seed < 20; ++seed) {
    Open();
    TaggedText model{
        .text = "abcdefghij",
        .defaultFamily = vell::MapSystemFontName(vell::string("System", vell::kEncodingUTF8),
                                                 vell::FontNameMapping::kToGtk)
                             .ToStdString()};
    model.tags.resize(model.text.size());
    SetText(model.text.c_str());
    std::mt19937 random(seed);
    const auto pick = [&](int64_t low, int64_t high) {
      return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    const char* const fonts[] = {"Serif", "Monospace"};
    const float sizes[] = {10, 12.5f};
    // Black is also the default: it adds a tag but reads the same as no colour.
    const uint32_t colors[] = {0xFF0000, 0x000000};
    for (int step = 0; step < 80; ++step) {
      // The start may be at the very end and the length may reach past it, so cut and empty ranges
      // come up as well.
      const int64_t start = pick(0, std::ssize(model.text));
      const int64_t length = pick(0, 5);
      const bool on = pick(0, 1) != 0;
      const int64_t choice = pick(0, 1);
      // Taken before the operation, because run indices refer to the runs as they were before the
      // change.
      const std::vector<std::pair<int64_t, int64_t>> bounds = model.RunBounds();
      const int64_t runs = std::ssize(bounds);
      // Eight numbers for seven operations: 5 and 6 both insert a run, and 7 removes one.
      switch (pick(0, 7)) {
        case 0:
          StyledTextSetBold(styledText, start, length, on);
          model.Replace(start, length, "bold", on ? "bold" : "");
          break;
        case 1:
          StyledTextSetItalic(styledText, start, length, on);
          model.Replace(start, length, "italic", on ? "italic" : "");
          break;
        case 2:
          StyledTextSetFont(styledText, start, length, Str(fonts[choice]));
          model.Replace(start, length, "fontName", std::string("fontName") + fonts[choice]);
          break;
        case 3:
          StyledTextSetSize(styledText, start, length, sizes[choice]);
          model.Replace(start, length, "fontSize", choice == 0 ? "fontSize10" : "fontSize12.5");
          break;
        case 4:
          StyledTextSetColor(styledText, start, length, colors[choice]);
          model.Replace(start, length, "foregroundColor",
                        choice == 0 ? "foregroundColorFF0000" : "foregroundColor000000");
          break;
        case 5:
        case 6: {
          // One to three equal letters from k to z, which do not occur in the starting text.
          const std::string text(static_cast<size_t>(pick(1, 3)),
                                 static_cast<char>('k' + step % 16));
          const Object run = NewRun(text, on);
          StyleRunItalicSetter(run, choice == 0);
          // Font and colour use the opposite index to size, so the inserted run mixes values from
          // both ends of the lists.
          StyleRunSetFont(run, Str(fonts[1 - choice]));
          StyleRunSizeSetter(run, sizes[choice]);
          StyleRunTextColorSetter(run, colors[1 - choice]);
          std::set<std::string> with{
              std::string("fontName") + fonts[1 - choice],
              choice == 0 ? "fontSize10" : "fontSize12.5",
              choice == 0 ? "foregroundColor000000" : "foregroundColorFF0000"};
          if (on) with.insert("bold");
          if (choice == 0) with.insert("italic");
          const int64_t index = pick(0, runs);
          // An index equal to the number of runs means the end of the text, as it has no start of
          // its own.
          const int64_t at = index < runs ? bounds[index].first : std::ssize(model.text);
          // At the end, appending and inserting at the count have to give the same result, so one
          // of them is picked at random.
          if (index == runs && pick(0, 1) == 0) {
            AppendStyledTextRun(styledText, run);
          } else {
            InsertStyledTextRun(styledText, run, index);
          }
          model.Insert(at, text, with);
          break;
        }
        default: {
          // Removals can empty the text, and then there is no run to pick.
          if (runs == 0) break;
          const int64_t index = pick(0, runs - 1);
          const auto [at, count] = bounds[index];
          RemoveStyledTextRun(styledText, index);
          model.text.erase(static_cast<size_t>(at), static_cast<size_t>(count));
          model.tags.erase(model.tags.begin() + at, model.tags.begin() + at + count);
        }
      }
      ASSERT_EQ(Text(), model.text) << "seed " << seed << ", step " << step;
      for (int64_t i = 0; i < std::ssize(model.text); ++i) {
        // Tags are compared character by character, since two characters can read alike and still
        // carry different tags.
        ASSERT_EQ(StyleTagsAt(static_cast<int>(i)), model.tags[i])
            << "seed " << seed << ", step " << step << ", character " << i;
      }
      if (step % 5 == 0) {
        ASSERT_EQ(Runs(), model.Runs()) << "seed " << seed << ", step " << step;
      }
    }
    // The next seed opens a new pane. A failed assertion leaves the test before this, and then
    // teardown closes the pane.
    Close();
  }
}

TEST_F(EditStyles, ChangesAndReadsTheSelection) {
  Open();
  SetText("abcdef");
  Select(1, 4);
  Styles().SetSelBold(true);
  Styles().SetSelTextFont(vell::string("Serif", vell::kEncodingUTF8));
  Select(2, 3);
  Styles().SetSelBold(false);
  Styles().SetSelTextSize(12);
  // Repeated on purpose: a tag table takes no second tag of the same name, so the existing one has
  // to be used again.
  Styles().SetSelTextSize(12);
  Select(1, 4);
  // "c" is no longer bold, so the selection "bcd" is mixed. The font was set on all three and
  // still reads as one.
  EXPECT_FALSE(Styles().SelBold());
  EXPECT_EQ(Styles().SelTextFont().ToStdString(), "Serif");
  EXPECT_EQ(Styles().SelTextSize(), 0.0f) << "mixed";
  Select(0, 2);
  EXPECT_EQ(Styles().SelTextFont().ToStdString(), "");
  Select(1, 2);
  EXPECT_TRUE(Styles().SelBold());
  // An empty selection reads the character after it, here the untouched "f".
  Select(5, 5);
  EXPECT_EQ(Styles().SelTextFont().ToStdString(), "System");
  EXPECT_EQ(Styles().SelTextColor(), RGBAColor(0, 0, 0));
  Select(4, 4);
  Styles().ToggleSelectionItalic();
  EXPECT_FALSE(Styles().SelItalic()) << "an empty selection changes nothing";

  Select(0, 6);
  Styles().ToggleSelectionUnderline();
  EXPECT_TRUE(StyledTextGetUnderline(styledText, 0, 6));
  // Plain takes off the underline and the bold, while the size's tag is still in the table
  // afterwards.
  Styles().SetSelPlain();
  EXPECT_FALSE(StyledTextGetUnderline(styledText, 0, 1));
  EXPECT_FALSE(StyledTextGetBold(styledText, 1, 1));
  EXPECT_THAT(TagNames(), testing::Contains("fontSize12"));
}

TEST_F(EditStyles, AlignsParagraphs) {
  Open();
  SetText("first\nsecond");
  // The first number is the paragraph's index, the second the alignment. "second" is paragraph 1
  // and starts at offset 6.
  StyledTextSetAlignment(styledText, 1, 3);
  EXPECT_EQ(ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styledText, 1))), 3);
  EXPECT_EQ(ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styledText, 0))), 0);
  Select(7, 9);
  EXPECT_EQ(Styles().SelAlignment(), 3);
  Styles().SetSelAlignment(2);
  EXPECT_EQ(Styles().SelAlignment(), 2);
  // The selection began at 7, yet offset 6 reads 2 as well, because an alignment covers its whole
  // paragraph.
  EXPECT_EQ(Styles().GetAlignment(6, 1), 2) << "the whole paragraph";
  // The first paragraph has no alignment yet, so the search goes on to the second and finds 2.
  EXPECT_EQ(Styles().GetAlignment(0, 12), 2) << "the first alignment met";
  Styles().SetAlignment(0, 12, 3);
  EXPECT_EQ(Styles().GetAlignment(0, 1), 3);
  Styles().SetAlignment(0, 12, 2);
  EXPECT_EQ(Styles().GetAlignment(6, 6), 2);
  // 7 is not a known alignment and leaves the old one in place.
  Styles().SetAlignment(0, 12, 7);
  EXPECT_EQ(Styles().GetAlignment(0, 12), 2);
  Select(0, 0);
  EXPECT_EQ(Styles().SelAlignment(), 2);
}

TEST_F(EditStyles, WritesStyleDataOfEachCharacter) {
  Open(true, {.name = vell::string("System", vell::kEncodingUTF8), .size = 12});
  SetText("ab");
  StyledTextSetColor(styledText, 1, 1, 0xFF0000);
  // A record is a flag byte, then the values it announces, then the size. "a" is 0 and 12; "b" has
  // flag 16, so three colour bytes come before its 12.
  EXPECT_THAT(BytesOf(Styles().TextStyleData()), ElementsAre(0, 12, 16, 0xFF, 0, 0, 12));

  StyledTextSetFont(styledText, 0, 2, Str("Serif"));
  // Flag 1 is bold and flag 8 announces a font, written as its length and name. "b" has the same
  // font as "a", so its record does not repeat it.
  StyledTextSetBold(styledText, 0, 1, true);
  EXPECT_THAT(BytesOf(Styles().TextStyleData()),
              ElementsAre(1 | 8, 5, 'S', 'e', 'r', 'i', 'f', 12, 16, 0xFF, 0, 0, 12));
}

TEST_F(EditStyles, WritesTheStyleDataOfAFieldFromItsFont) {
  // The size takes one byte, so 11.5 is written as 11. The font is named in the first record
  // alone, and the system font not at all.
  const FontStyle serif{.name = vell::string("Serif", vell::kEncodingUTF8), .size = 11.5f};
  EXPECT_THAT(BytesOf(vell::SingleLineStyleData(serif, 2)),
              ElementsAre(8, 5, 'S', 'e', 'r', 'i', 'f', 11, 0, 11));
  EXPECT_THAT(BytesOf(vell::SingleLineStyleData(SystemFont(), 1)), ElementsAre(0, 0));
}

TEST_F(EditStyles, GivesTextTheStylesOfItsStyleData) {
  Open();
  SetText("Plain, bold and red.");
  StyledTextSetBold(styledText, 7, 4, true);
  StyledTextSetColor(styledText, 16, 3, 0xC00000);
  StyledTextSetFont(styledText, 0, 5, Str("Serif"));
  StyledTextSetSize(styledText, 12, 3, 18);
  const vell::string data = Styles().TextStyleData();
  const std::vector<std::string> runs = Runs();

  Close();
  Open();
  SetText("Plain, bold and red.");
  // The result is one more than the number of characters styled: 20 characters give 21.
  EXPECT_EQ(Styles().ApplyStyleData(data), 21);
  EXPECT_EQ(Runs(), runs);
  EXPECT_EQ(Styles().TextStyleData().View(), data.View());
}

TEST_F(EditStyles, ReadsDamagedStyleDataAsFarAsItGoes) {
  Open();
  SetText("abcd");
  // Two whole records, then one that announces a name of 200 bytes with two left. Reading stops
  // there, so "ab" turns bold and "cd" stays as it was.
  const uint8_t data[] = {1, 12, 1, 12, 8 | 1, 200, 'S', 'e'};
  EXPECT_EQ(Styles().ApplyStyleData(Str({reinterpret_cast<const char*>(data), sizeof data}).Get()),
            3);
  EXPECT_THAT(Runs(), ElementsAre("ab:0+2*", "cd:2+2"));
}

TEST_F(EditStyles, CutsALongFontNameAtACharacter) {
  Open();
  SetText("ab");
  // With "é" the name has 256 bytes, more than a length byte can hold. A cut at 255 would split
  // the "é", so the data keeps 254 while the tag keeps the whole name.
  std::string name(254, 'x');
  name += "é";
  StyledTextSetFont(styledText, 0, 1, Str(name));
  EXPECT_EQ(Take(StyledTextGetFont(styledText, 0, 1)), name);
  const vell::string data = Styles().TextStyleData();
  // The first record takes 257 bytes and the second, which names "System" again, takes 9. The
  // first size is therefore at index 256 and the next flags at 257.
  ASSERT_EQ(data.Length(), (1 + 1 + 254 + 1) + (1 + 1 + 6 + 1u));
  EXPECT_EQ(static_cast<uint8_t>(data[1]), 254);
  EXPECT_EQ(static_cast<uint8_t>(data[256]), 0) << "the size byte";
  EXPECT_EQ(static_cast<uint8_t>(data[257]), 8) << "the next record, whose font is System again";
}

TEST_F(EditStyles, NamesSizesAsTheCLocaleWritesThem) {
  // German uses a decimal comma, which must not get into the tag's name, as the size is found by
  // that name.
  UseLocale("de_DE");
  Open();
  SetText("abc");
  Select(0, 2);
  Styles().SetSelTextSize(10.5f);
  EXPECT_THAT(TagNames(), testing::Contains("fontSize10.5"));
  EXPECT_EQ(StyledTextGetSize(styledText, 0, 2), 10.5f);
}

// A size of 12 is 12 points, 9 points when it means pixels at 96 to the inch, and 864 points when
// it means inches. The tag is named after the 12 as given, whatever the unit.
TEST_F(EditStyles, TurnsPointsOfAnotherUnitIntoPangoUnits) {
  const std::pair<vell::FontUnit, int> cases[] = {{vell::FontUnit::kPoints, 12 * PANGO_SCALE},
                                                  {vell::FontUnit::kPixels, 9 * PANGO_SCALE},
                                                  {vell::FontUnit::kInches, 864 * PANGO_SCALE}};
  for (const auto& [unit, pango] : cases) {
    Open(true, {.name = vell::string("System", vell::kEncodingUTF8), .unit = unit});
    SetText("a");
    StyledTextSetSize(styledText, 0, 1, 12);
    int size = 0;
    g_object_get(gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(Buffer()), "fontSize12"),
                 "size", &size, nullptr);
    EXPECT_EQ(size, pango);
    Close();
  }
}

TEST_F(EditStyles, ReadsStylesWithoutMovingTheSelection) {
  Open();
  SetText("some text");
  StyledTextSetBold(styledText, 2, 3, true);
  Select(1, 2);
  int moves = 0;
  // Connected after Select, whose own moves would otherwise be counted. Using the selection as a
  // scratch range would show up here, as it moves the buffer's marks.
  g_signal_connect_swapped(Buffer(), "mark-set", G_CALLBACK(+[](int* count) { ++*count; }), &moves);
  Styles().TextStyleData();
  Runs();
  Styles().ApplyStyleData(Styles().TextStyleData());
  EXPECT_EQ(moves, 0);
}

TEST_F(EditStyles, ReplacesTextThatIsNotUTF8) {
  Open();
  const Object run = NewRun("");
  // 0xE9 alone is not valid UTF-8 and no encoding is given, so each such byte becomes a
  // replacement character while the "t" stays.
  StyleRunSetText(run, Str("\xE9t\xE9", kNoEncoding));
  AppendStyledTextRun(styledText, run);
  EXPECT_EQ(Text(), "\uFFFDt\uFFFD");
}

TEST_F(EditStyles, LeavesItsStyledTextsWhenItGoes) {
  Open();
  SetText("abc");
  // A second reference holder that outlives the pane; Close drops the fixture's own styled text.
  const Object kept = Own(vell::NewStyledTextOn(Styles()).Release());
  Close();
  EXPECT_EQ(StyledTextGetter(kept), nullptr);
  EXPECT_EQ(StyledTextRunCountGetter(kept), 0);
  EXPECT_EQ(StyledTextRunGetter(kept, 0), nullptr);
  // These two have no result to compare: they pass by returning without a pane to work on.
  StyledTextSetBold(kept, 0, 1, true);
  AppendStyledTextRun(kept, NewRun("x"));
}

TEST_F(EditStyles, StopsWhenAHandlerOfTheTextClosesThePane) {
  StylesPane& pane = Open();
  SetText("one two");
  StyledTextSetBold(styledText, 4, 3, true);
  // Closes the pane from inside the buffer's own signal, so the setter below finds its pane gone
  // halfway through its work. `pane` must not be used after that.
  g_signal_connect_swapped(Buffer(), "changed",
                           G_CALLBACK(+[](vell::SubPane* closing) { closing->Close(); }), &pane);
  StyledTextSetter(styledText, Str("replaced"));
  // Null instead of "replaced" shows that the styled text has let go of the pane, and the append
  // after it has to do nothing.
  EXPECT_EQ(StyledTextGetter(styledText), nullptr);
  AppendStyledTextRun(styledText, NewRun("more"));
}

}  // namespace
}  // namespace test
