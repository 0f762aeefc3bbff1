// The language's text fields and text areas: the classic EditField, TextField and TextArea and the
// newer DesktopTextField and DesktopTextArea share one record.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/databound/data_aware_pane.h"
#include "ui/textedit/edit_control.h"
#include "values/color/color.h"

namespace vell {

struct EditControlObject;

// Fires a text control's events on its owner, under the classic names or the newer ones, and does
// the Edit menu's commands. The list box derives from it for the editor of its cells, whose owner
// is the editor's own object.
class RuntimeEditRouter : public ControlRouter<EditControlDelegate> {
 public:
  // The owner is a text control of one of the five classes.
  explicit RuntimeEditRouter(RuntimeControl& owner);

  bool ValidateChange(EditControl& pane, int64_t start, int64_t length, int64_t insertAt,
                      const string& text, bool keepSelected) override;
  void TextChanged(EditControl& pane) override;
  void SelectionChanged(EditControl& pane) override;
  void GotFocus(SubPane& pane) override;
  void LostFocus(SubPane& pane) override;
  bool EditKeyDown(EditControl& pane, const EditKey& key) override;
  void EnableMenuItems(EditControl& pane) override;
  bool MenuAction(EditControl& pane, RuntimeObject* item) override;
  void PaneClosing(EditControl& pane) override;

  // Shows the literals of a mask that was set before the pane existed, as a mask set on the pane
  // shows them. A text that does not fit the mask stays as it is, and nothing is refused.
  void ShowMaskLiterals(EditControl& pane);

 protected:
  EditControlObject& Owner() const { return Control<EditControlObject>(); }

 private:
  // Reports a change that the mask refused, to the handler or with a beep.
  void Refuse(const string& candidate, int64_t position);
};

struct EditControlObject : DataAwareControl {
  EditControl* Pane() const { return static_cast<EditControl*>(mPane); }

  FontProperties mFont;
  bool mHasBorder = true;
  bool mMultiLine = false;
  bool mScrollBarHorizontal = false;
  bool mScrollBarVertical = true;
  bool mReadOnly = false;
  bool mSpellCheck = false;  // until there is a pane
  string mText;              // without the formatting
  int64_t mLimitText = 0;
  Color mBackColor = 0xFFFFFF;
  Color mTextColor = 0;
  ObjectHandle mBackgroundColor;  // a Color-convertible object of the newer API, or Nil
  ObjectHandle mTextColorObject;
  // Set while the text or the selection changes under the library's own hand, which fires nothing.
  bool mInTextChange = false;
  bool mInSelChange = false;
  // Set while the handler of a refused change runs.
  bool mInValidationFailure = false;
  bool mPassword = false;
  bool mStyled = false;
  bool mAcceptTabs = false;
  bool mLiveUpdate = false;
  bool mUseFocusRing = true;
  bool mHideSelection = true;
  ObjectHandle mValueSource;  // a "DataNotifier", which tells this of new values, until closing
  int64_t mAlignment = 0;
  // The selection of the text without the formatting, while the formatting shows.
  int64_t mSavedSelStart = 0;
  int64_t mSavedSelEnd = 0;
  string mFormat;
  string mFormattedText;
  bool mShowsFormattedText = false;  // The pane shows mFormattedText, formatted from mText.
  string mMask;
  ObjectHandle mStyledText;
  string mCueText;
  double mLineHeight = 0;
  double mLineSpacing = 1;
  int64_t mUnicodeMode = 0;  // 1: a text area's positions count characters as Text does
};

// A text area has several lines unless it is told otherwise.
struct TextAreaObject : EditControlObject {
  TextAreaObject() { mMultiLine = true; }
};

extern ClassDecl<EditControlObject> EditFieldClass;
extern ClassDecl<EditControlObject> TextFieldClass;
extern ClassDecl<TextAreaObject> TextAreaClass;
extern ClassDecl<EditControlObject> DesktopTextControlClass;
extern ClassDecl<EditControlObject> DesktopTextFieldClass;
extern ClassDecl<TextAreaObject> DesktopTextAreaClass;

// The record of an entry point's object. Nil raises NilObjectException and gives null.
EditControlObject* EditFieldOrRaise(RuntimeObject* self);

// Tells the present value source that the field no longer listens, and the new one, if any, that
// it does.
void BindValueSource(EditControlObject& field, RuntimeObject* source);

// Shows the text with its Format while another pane has the focus, and keeps the formatted text.
void RefreshFormattedText(EditControlObject& field, EditControl& pane);

}  // namespace vell
