#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/controls/popup_menu.h"
#include "ui/databound/receiver_list.h"

namespace vell {

class RuntimePopupRouter final : public ControlRouter<PopupMenuDelegate> {
 public:
  explicit RuntimePopupRouter(RuntimeControl& control);
  void SelectionChanged(PopupMenu& pane) override;
  void TextChanged(PopupMenu& pane) override;

 private:
  bool mIsReporting = false;
};

// The record of a pop-up menu or combo box. The rows are the pane's.
struct ComboBoxControl : DataAwareControl {
  PopupMenu* Pane() const { return static_cast<PopupMenu*>(mPane); }

  FontProperties mFont;
  string mInitialValue;  // the rows of the pane to come, one on a line
  string mHint;
  ReceiverList mDataReceivers;
  int64_t mPendingSelection = 0;
  int32_t mLastAddedRowIndex = kNoRow;
  bool mAutoComplete = false;
  bool mUseFocusRing = false;
};

// ComboBox and DesktopComboBox are their subclasses.
extern ClassDecl<ComboBoxControl> PopupMenuClass;
extern ClassDecl<ComboBoxControl> DesktopPopupMenuClass;

}  // namespace vell
