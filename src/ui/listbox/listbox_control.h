// The language classes of the list box.
#pragma once

#include <array>
#include <cstdint>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "graphics/geometry/units.h"
#include "ui/control/font_properties.h"
#include "ui/control/runtime_control.h"
#include "ui/databound/receiver_list.h"
#include "ui/listbox/list_metrics.h"

namespace vell {

class RuntimeListbox;

// The record of a list box control of either class. It keeps every property, since the object
// exists before its pane and after it; the pane takes them over when it is made.
struct ListboxControl : RuntimeControl {
  RuntimeListbox* Pane() const;

  string mDataSource;
  string mDataField;
  bool mHierarchical = false;
  bool mEnableDrag = false;
  bool mEnableDragReorder = false;
  bool mHasHeading = false;
  bool mUseFocusRing = true;
  bool mScrollBarHorizontal = false;
  bool mScrollBarVertical = true;
  bool mBorder = true;
  int64_t mSelectionType = 0;
  int64_t mHeadingIndex = -1;  // -1: no column is sorted when the pane is made
  int64_t mColumnCount = 1;
  int64_t mScrollPosition = 0;
  int64_t mScrollPositionX = 0;
  int64_t mGridLinesHorizontal = 0;
  int64_t mGridLinesVertical = 0;
  bool mRequiresSelection = false;
  bool mAutoHideScrollbars = true;
  string mInitialValue;
  string mColumnWidths;
  bool mColumnsResizable = false;
  int64_t mDefaultRowHeight = -1;  // negative: the height that the text calls for
  int64_t mScrollWidth = 0;
  int64_t mScrollOffset = 0;
  int64_t mHeaderHeight = -1;
  FontProperties mFont;
  bool mInSelectionChanged = false;
  std::array<uint8_t, kMaxListColumns> mColumnTypes{};
  std::array<uint8_t, kMaxListColumns> mColumnAlignments{};
  std::array<Points, kMaxListColumns> mColumnAlignmentOffsets{};
  int32_t mLastIndex = -1;
  int32_t mLastAddedRowIndex = -1;
  // While set, the rows come from a binding and the list keeps no entries of its own.
  ObjectHandle mBoundData;
  ReceiverList mGotFocusReceivers;
  ReceiverList mLostFocusReceivers;
  bool mPaneCreated = false;
  bool mShowDropIndicator = false;
};

extern ClassDecl<ListboxControl> ListboxClass;
// The newer class.
extern ClassDecl<ListboxControl> DesktopListboxClass;

}  // namespace vell
