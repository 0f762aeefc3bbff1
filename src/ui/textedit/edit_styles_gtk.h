// The styles of a multi-line edit pane, kept as tags of its GtkTextBuffer. A tag is found by its
// name and never changes once made:
//
//   "bold", "italic", "underline"      the three fixed styles, made for a styled pane
//   "fontName" + GTK family            made on first use
//   "fontSize" + size as "%g"          made on first use, its size in Pango units from then on
//   "foregroundColor" + RRGGBB         made on first use
//   "left justify", "center", "right justify"   paragraph alignment, made for every pane
//
// A character without a tag of a kind has the pane's font, its size or black. Reading the styles
// never moves the selection, so it fires no event.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/gobject_ref.h"
#include "graphics/geometry/font_style.h"
#include "ui/textedit/style_run_cache.h"
#include "ui/textedit/styled_text_delegate.h"
#include "values/color/color.h"

typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkTextIter GtkTextIter;
typedef struct _GtkTextTag GtkTextTag;

namespace vell {

class SubPane;

// What the pane calls:
//  - it makes one when it makes the buffer of a multi-line pane, before any text goes in, and
//    tells it of a new font with SetPaneFont;
//  - its style and alignment operations of the selection, TextStyleData, and its StyledTextDelegate
//    side come here; a StyledText of the area is made with NewStyledTextOn(*this);
//  - SetTextAndStyle: the pane sets the text as SetText does, calls ApplyStyleData and, if it is
//    still open, puts the caret at the character that that answers.
// A single-line pane has none: see SingleLineStyle.
class EditStylesGTK final : public StyledTextDelegate {
 public:
  // Only a styled pane has character styles; every one has alignments. Around a change of the text
  // it keeps `pane` alive, since the text's handlers may close it, and does nothing more once it is
  // closed.
  EditStylesGTK(SubPane& pane, GtkTextBuffer* buffer, bool styled, const FontStyle& font);
  ~EditStylesGTK() override;

  void SetPaneFont(const FontStyle& font);

  // Of the selection. Only a styled pane changes, and then only a selection that is not empty,
  // except that a colour's tag is made all the same. An empty selection reads the character after
  // the caret; one that holds several fonts, sizes or colours reads "", 0 or black.
  void SetSelBold(bool value);
  void SetSelItalic(bool value);
  void SetSelUnderline(bool value);
  void SetSelTextFont(StringRef name);
  void SetSelTextSize(float size);
  void SetSelTextColor(RGBAColor color);
  // Removes bold, italic and underline from the selection.
  void SetSelPlain();
  void ToggleSelectionBold();
  void ToggleSelectionItalic();
  void ToggleSelectionUnderline();
  bool SelBold();
  bool SelItalic();
  bool SelUnderline();
  string SelTextFont();
  float SelTextSize();
  RGBAColor SelTextColor();
  // 0 and 1 left, 2 centre, 3 right; any other changes nothing. The alignment at the start of the
  // selection reads 1 when none was set.
  void SetSelAlignment(int64_t alignment);
  int64_t SelAlignment();

  // The style data of the whole text, and the styles of data applied to the text that is there.
  string TextStyleData();
  int64_t ApplyStyleData(StringRef data);

  // A range over several values reads false, "", 0 or 0. A range is cut at the end of the text.
  void SetBold(int64_t start, int64_t length, bool value) override;
  void SetItalic(int64_t start, int64_t length, bool value) override;
  void SetUnderline(int64_t start, int64_t length, bool value) override;
  void SetFont(int64_t start, int64_t length, const string& name) override;
  void SetSize(int64_t start, int64_t length, float size) override;
  void SetTextColor(int64_t start, int64_t length, Color color) override;
  bool GetBold(int64_t start, int64_t length, bool* mixed) override;
  bool GetItalic(int64_t start, int64_t length, bool* mixed) override;
  bool GetUnderline(int64_t start, int64_t length, bool* mixed) override;
  string GetFont(int64_t start, int64_t length, bool* mixed) override;
  float GetSize(int64_t start, int64_t length, bool* mixed) override;
  Color GetTextColor(int64_t start, int64_t length, bool* mixed) override;

  // The runs are each maximal stretch of one style. Only a styled pane inserts or removes them.
  int64_t RunCount() override;
  ObjectHandle Run(int64_t index) override;
  void InsertRun(const StyleRunData& run, int64_t index) override;
  void AppendRun(const StyleRunData& run) override;
  void RemoveRun(int64_t index) override;
  ObjectHandle RunRange(int64_t index) override;

  // The first alignment that the range's characters carry, 0 for none. An alignment is set on the
  // whole of every paragraph that the range touches.
  int64_t GetAlignment(int64_t start, int64_t length) override;
  void SetAlignment(int64_t start, int64_t length, int64_t alignment) override;

  string Text() override;

 private:
  enum class TagKind : uint8_t {
    kOther,
    kBold,
    kItalic,
    kUnderline,
    kFont,
    kSize,
    kColor,
    kLeft,
    kCenter,
    kRight,
  };
  struct TagInfo {
    std::string name;
    TagKind kind = TagKind::kOther;
    std::string value;  // What follows the prefix of a font, size or colour.
  };
  // The raw values of one stretch of characters, as the tag names give them.
  struct TaggedStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string font;
    std::string size;
    std::string color;
  };
  class StyleApplier;
  // The tags over a range, read in one pass: each with the number of the range's stretches of one
  // style that carry it.
  struct RangeTags {
    std::vector<std::pair<GtkTextTag*, int32_t>> counts;
    int32_t stretches = 0;

    bool Covers(GtkTextTag* tag) const;
    bool Touches(GtkTextTag* tag) const;
  };

  struct Range {
    int32_t start;
    int32_t end;
  };
  Range Clip(int64_t start, int64_t length) const;
  Range WholeParagraphs(Range range) const;
  GtkTextTag* AlignmentTagAt(const GtkTextIter& iter) const;
  void AlignInsertedText();
  GtkTextIter IterAt(int32_t offset) const;
  int32_t CharacterCount() const;

  const TagInfo& InfoOf(GtkTextTag* tag);
  TaggedStyle TaggedStyleAt(const GtkTextIter& iter);
  CharacterStyle StyleOf(const TaggedStyle& tagged) const;
  std::vector<CachedRun> ReadRuns(int64_t from, int64_t to);
  RunSequence<CachedRun>& Runs();

  // The value of a kind over a range: the default for an empty range, "" where it varies.
  std::string ScanTagValue(TagKind kind, Range range);
  bool CoversRange(GtkTextTag* tag, Range range) const;
  bool TouchesRange(GtkTextTag* tag, Range range) const;
  RangeTags TagsOver(Range range);
  std::vector<GtkTextTag*> TagsByPrefix(const RangeTags& over,
                                        std::initializer_list<const char*> prefixes);
  void RemoveTagsByPrefix(Range range, std::initializer_list<const char*> prefixes);
  void ReplaceTagsByPrefix(Range range, const char* prefix, GtkTextTag* kept,
                           const RangeTags& over);
  void ApplyTag(GtkTextTag* tag, Range range);
  void ToggleTag(GtkTextTag* tag, Range range, bool on);
  void SetTag(GtkTextTag* tag, Range range, bool on, const RangeTags& over);
  void ChangeTag(GtkTextTag* tag, Range range, bool on);

  GtkTextTag* FontTag(const string& family);
  GtkTextTag* SizeTag(float size);
  GtkTextTag* ColorTag(RGBAColor color);
  void ApplyFont(Range range, const string& name);
  void ApplySize(Range range, float size);
  void ApplyColor(Range range, RGBAColor color);
  void ApplyFont(Range range, const string& name, const RangeTags& over);
  void ApplySize(Range range, float size, const RangeTags& over);
  void ApplyColor(Range range, RGBAColor color, const RangeTags& over);

  Range Selection() const;
  // The selection, or the character after the caret when it is empty.
  Range SelectionOrNextCharacter() const;

  // False when the pane was closed meanwhile.
  bool ReplaceRange(Range range, const std::string& text);
  void InsertRunAt(const StyleRunData& run, int32_t position);
  bool CheckRunIndex(int64_t index);

  static void OnInsertText(GtkTextBuffer*, GtkTextIter* end, char* text, int length,
                           EditStylesGTK* self);
  static void OnDeleteRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                            EditStylesGTK* self);
  static void OnTagChange(GtkTextBuffer*, GtkTextTag* tag, GtkTextIter* start, GtkTextIter* end,
                          EditStylesGTK* self);
  static void OnTagRemoved(void* table, GtkTextTag* tag, EditStylesGTK* self);
  static void OnBeginUserAction(GtkTextBuffer*, EditStylesGTK* self);
  static void OnEndUserAction(GtkTextBuffer*, EditStylesGTK* self);

  SubPane& mPane;
  GObjectRef<GtkTextBuffer> mBuffer;
  const bool mStyled;
  FontStyle mFont;
  std::string mDefaultFamily;
  std::string mDefaultSize;
  GtkTextTag* mBold = nullptr;
  GtkTextTag* mItalic = nullptr;
  GtkTextTag* mUnderline = nullptr;
  GtkTextTag* mLeft = nullptr;
  GtkTextTag* mCenter = nullptr;
  GtkTextTag* mRight = nullptr;
  std::unordered_map<GtkTextTag*, TagInfo> mTags;
  // What was inserted and has yet to take the alignment of its paragraph.
  std::vector<Range> mUnaligned;
  int32_t mUserActions = 0;
  StyleRunCache mRuns;
  uint64_t mTextRevision = 0;
  uint64_t mCachedTextRevision = UINT64_MAX;
  string mText;
};

// What the style operations of a single-line pane answer: no tags, the pane's font in its size.
CharacterStyle SingleLineStyle(const FontStyle& font);
string SingleLineStyleData(const FontStyle& font, int64_t length);

}  // namespace vell
