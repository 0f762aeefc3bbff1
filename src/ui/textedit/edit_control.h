// The pane of every text field and text area: one line in an entry, or several in a text view.
#pragma once

#include <cstdint>
#include <utility>

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/control/control_pane.h"
#include "ui/databound/data_aware_pane.h"
#include "ui/pane/pane_delegate.h"
#include "values/color/color.h"

namespace vell {

class EditControl;
class FolderItemImp;
class StyledTextDelegate;

// A key that reaches a text control, as the window composed it.
struct EditKey {
  enum class Kind : uint8_t {
    kCharacter,  // it types `text`: no Control, Alt or Super, and a character that prints
    kBackspace,
    kDelete,
    kTab,  // without any modifier but Shift
    kReturn,
    kEnter,  // on the keypad
    kEscape,
    kOther,  // a shortcut, an arrow, a function key
  };

  Kind kind = Kind::kOther;
  // What "KeyDown" reports: the character in UTF-8, the language's code of an editing key, or
  // nothing for a key that has neither.
  string text;
  uint32_t keyCode = 0;  // the GDK key value
  uint32_t modifiers = 0;
};

// `character` is the code point that the window composed, or the language's code of the key.
EditKey ClassifyEditKey(uint32_t character, uint32_t keyCode, uint32_t modifiers);

// What an edit pane reports, beyond what every pane does. Every call is made inside an EventScope,
// and none once the pane is closing; the pane may be closing when a call returns.
class EditControlDelegate : public PaneDelegate {
 public:
  // A key is about to replace the `length` characters from `start` by `text` (UTF-8; empty for a
  // deletion). True means that the delegate dealt with it, and the pane does not apply the key.
  virtual bool ValidateChange(EditControl& /*pane*/, int64_t /*start*/, int64_t /*length*/,
                              int64_t /*insertAt*/, const string& /*text*/, bool /*keepSelected*/) {
    return false;
  }

  // Once for each change, whether the user or the application made it.
  virtual void TextChanged(EditControl& /*pane*/) {}
  virtual void SelectionChanged(EditControl& /*pane*/) {}

  // Every key press, before the pane acts on it, in place of PaneDelegate::KeyDown. True means
  // used.
  virtual bool EditKeyDown(EditControl& /*pane*/, const EditKey& /*key*/) { return false; }

  virtual void EnableMenuItems(EditControl& /*pane*/) {}
  virtual bool MenuAction(EditControl& /*pane*/, RuntimeObject* /*item*/) { return false; }

  // The pane is about to close, once, whatever closes it: the last call.
  virtual void PaneClosing(EditControl& /*pane*/) {}
};

// How a new pane is made. A styled pane is always a text view, even for one line, which it then
// keeps to one.
struct EditPaneOptions {
  bool multiLine = false;
  bool styled = false;
  bool hasBorder = true;
  bool verticalScrollBar = true;
  bool horizontalScrollBar = false;
  FontStyle font;
};

enum class EditTextAlignment : int64_t { kDefault = 0, kLeft = 1, kCenter = 2, kRight = 3 };

// Positions and lengths count characters from 0, and are clamped to the text. Text comes in and
// goes out as Strings; what reaches the widget is UTF-8, with U+FFFD for each damaged sequence.
//
// The pane applies the keys as GTK does, but offers each typed character, Backspace and Delete to
// the delegate first (ValidateChange), except in a read-only pane, where keys change nothing.
class EditControl : public DataAwarePane {
 public:
  // The text.

  virtual string GetText(TextEncodingCode encoding) const = 0;
  string Text() const { return GetText(kEncodingUTF8); }
  virtual int64_t TextLength() const = 0;
  virtual void SetText(StringRef text) = 0;
  virtual void SetCueText(StringRef /*text*/) {}

  // The selection, or where the caret is. A field answers SelEnd 0 without a selection.
  virtual void SelectRange(int64_t start, int64_t end) = 0;
  virtual bool HasSelection() const = 0;
  virtual int64_t SelStart() const = 0;
  virtual int64_t SelEnd() const = 0;
  virtual int64_t SelLength() const = 0;
  // SelStart and SelLength together, for a pane that finds both for less than the two cost.
  virtual std::pair<int64_t, int64_t> SelStartAndLength() const {
    return {SelStart(), SelLength()};
  }
  virtual void SetSelStart(int64_t position) = 0;
  void SetSelLength(int64_t length);
  // New text with the selection from `start` to `end`, reported as one change once both are there.
  virtual void SetTextAndSelection(StringRef text, int64_t start, int64_t end) = 0;
  virtual string SelText(TextEncodingCode encoding) const = 0;
  // Replaces the selection and leaves the caret after the text.
  virtual void SetSelText(StringRef text) = 0;

  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void DeleteSelection() = 0;

  // Settings. Those for one line only are ignored by a text area.

  virtual bool IsReadOnly() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void SetHasBorder(bool hasBorder) = 0;
  virtual const FontStyle& GetFontStyle() const = 0;
  virtual void SetFontStyle(const FontStyle& font) = 0;
  virtual void SetPassword(bool password) = 0;
  virtual void SetLimitText(int64_t count) = 0;  // 0 for none
  // The most characters that the pane takes, 0 for no limit. A text area has none.
  virtual int64_t LimitText() const { return 0; }
  void SetAcceptTabs(bool accepts) { mAcceptsTabs = accepts; }
  bool AcceptsTabs() const { return mAcceptsTabs; }
  // The whole control's. A value outside the four is kept and changes nothing.
  virtual void SetTextAlignment(int64_t alignment) = 0;
  int64_t GetTextAlignment() const { return mAlignment; }

  // A black text colour is the theme's while `blackIsDefault` says so. Opaque white is the theme's
  // background.
  virtual void SetControlTextColor(RGBAColor color, bool blackIsDefault) = 0;
  virtual void SetControlBackColor(RGBAColor color) = 0;
  // Of the font's height, in a text area; 1 and less add nothing between lines.
  virtual void SetLineSpacing(double spacing) = 0;

  // Underlines misspelt words of a text area. The spell-checking library is loaded on the first
  // turn-on; without one the flag is kept, and nothing is checked.
  virtual void SetSpellCheck(bool on) { mSpellCheck = on; }
  bool SpellCheck() const { return mSpellCheck; }

  bool IsMultiline() const { return mMultiline; }
  bool IsStyled() const { return mStyled; }

  // Positions on the screen. A field answers 0, except CharPosAtLineNum and CharPosAtXY, which
  // answer 1, and its setters do nothing. Lines are those shown when the text wraps.

  virtual int64_t ScrollPosition() { return 0; }  // the first line shown
  virtual void SetScrollPosition(int64_t /*line*/) {}
  virtual int64_t ScrollPositionX() { return 0; }  // in pixels
  virtual void SetScrollPositionX(int64_t /*x*/) {}
  virtual int64_t LineNumAtCharPos(int64_t /*position*/) { return 0; }
  // From 1: the line's first character plus 1, or the count plus 1 past the last line.
  virtual int64_t CharPosAtLineNum(int64_t /*line*/) { return 1; }
  // The point is in the visible part of the text. A text area answers the offset of the character
  // there, and the place before it is its insertion position.
  virtual int64_t CharPosAtXY(Points /*x*/, Points /*y*/) { return 1; }
  virtual int64_t InsertionPosAtXY(Points /*x*/, Points /*y*/) { return 0; }
  // Whether the end of the text is in view. False for a field.
  virtual bool IsScrolledToEnd() { return false; }
  // Shows the end of a text area, and keeps it in view as the text grows and GTK learns how high
  // its lines are, until the user or the application scrolls.
  virtual void KeepEndInView() {}

  // Files hold plain UTF-8. False when the file cannot be read or written, or is a pipe or a
  // device; a failed read leaves the text as it was.
  bool OpenFile(FolderItemImp& file);
  bool SaveFile(FolderItemImp& file);

  // The styles of a styled text area, which the language's StyledText reaches; null otherwise.
  virtual StyledTextDelegate* Styles() { return nullptr; }

  // The character styles of the selection, or of the character after the caret, and the alignment
  // of its paragraph, in a styled text area. Another pane ignores them, and answers false, 0,
  // black and its own font's name. SelPlain is always false, and SetSelPlain makes plain whatever
  // its flag.
  virtual bool SelBold() { return false; }
  virtual bool SelItalic() { return false; }
  virtual bool SelUnderline() { return false; }
  bool SelPlain() { return false; }
  virtual string SelTextFont();
  virtual float SelTextSize() { return 0; }
  virtual RGBAColor SelTextColor() { return GetBlackColor(); }
  virtual int64_t SelAlignment() { return static_cast<int64_t>(EditTextAlignment::kLeft); }
  virtual void SetSelBold(bool /*bold*/) {}
  virtual void SetSelItalic(bool /*italic*/) {}
  virtual void SetSelUnderline(bool /*underline*/) {}
  virtual void SetSelPlain() {}
  virtual void SetSelTextFont(StringRef /*name*/) {}
  virtual void SetSelTextSize(float /*size*/) {}
  virtual void SetSelTextColor(RGBAColor /*color*/) {}
  virtual void SetSelAlignment(int64_t /*alignment*/) {}

  // A record of every character's style; see ui/textedit/style_data.h.
  virtual string TextStyleData() { return {}; }
  virtual void SetTextAndStyle(StringRef text, StringRef /*styleData*/) { SetText(text); }

  // Pane behaviour.

  void Close() override;
  bool AcceptFocus() override;
  bool AcceptsTabKey(TabDirection) override { return mAcceptsTabs; }
  void GotFocus() override;
  void EnableMenuItems() override;
  bool MenuAction(RuntimeObject* item) override;
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;
  bool UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) override;

 protected:
  EditControl(const PanePlace& place, EditControlDelegate* delegate, DataAwareControl& control,
              const EditPaneOptions& options);

  // The widget's changes and selection moves come here, however GTK reports them.
  void ReportTextChanged();
  void CheckSelectionChanged();

  // While the delegate hears of a change, the widget's own reports are held back.
  virtual void BlockChangeHandlers() = 0;
  virtual void UnblockChangeHandlers() = 0;

  // The text view of a text area takes the focus from the frame around it.
  virtual void FocusInnerWidget() {}

  // The widget is about to type a key's character, in place of the selection if there is one.
  virtual void ExpectTyping() {}

  // The widget does not get a key, which may have ended a dead key or a compose sequence that it
  // was following: it forgets the sequence, which would otherwise end with a later key.
  virtual void ForgetComposing() {}

  void StoreAlignment(int64_t alignment) { mAlignment = alignment; }

 private:
  struct Selection {
    int64_t start = 0;
    int64_t length = 0;
    bool operator==(const Selection&) const = default;
  };

  bool HandleKey(const EditKey& key);
  bool DecideKey(const EditKey& key);
  Selection CurrentSelection() const {
    const auto [start, length] = SelStartAndLength();
    return {start, length};
  }

  const bool mMultiline;
  const bool mStyled;
  bool mAcceptsTabs = false;
  bool mSpellCheck = false;
  int64_t mAlignment = 0;
  Selection mReportedSelection;
};

// The delegate is not owned; it lives until the pane closes.
EditControl* NewEditControlPane(const PanePlace& place, EditControlDelegate* delegate,
                                DataAwareControl& control, const EditPaneOptions& options);

}  // namespace vell
