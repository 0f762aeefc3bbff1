#include "standin/properties.h"
#include "standin/window_builder.h"
#include "vell/container.h"
#include "vell/mouse_cursor.h"
#include "vell/window.h"

namespace standin {
namespace {

// Where a container's pass-through properties find these fields in its control's record.
constexpr uint32_t kNameOffset = 72;
constexpr uint32_t kIndexWord = 10;

Properties WindowProperties() {
  return {
      {"Left", "i8", windowPosGetter, windowPosSetter, kVellLeft},
      {"Top", "i8", windowPosGetter, windowPosSetter, kVellTop},
      {"Width", "i8", windowPosGetter, windowPosSetter, kVellWidth},
      {"Height", "i8", windowPosGetter, windowPosSetter, kVellHeight},
      {"MinWidth", "i8", windowMinMaxWidthHeightGetter, windowMinMaxWidthHeightSetter,
       kVellMinWidth},
      {"MinHeight", "i8", windowMinMaxWidthHeightGetter, windowMinMaxWidthHeightSetter,
       kVellMinHeight},
      {"MaxWidth", "i8", windowMinMaxWidthHeightGetter, windowMinMaxWidthHeightSetter,
       kVellMaxWidth},
      {"MaxHeight", "i8", windowMinMaxWidthHeightGetter, windowMinMaxWidthHeightSetter,
       kVellMaxHeight},
      {"Title", "s", windowTitleGetter, windowTitleSetter},
      {"Visible", "b", WindowVisibleGetter, WindowVisibleSetter},
      {"Frame", "i8", windowFrameGetter, windowFrameSetter},
      {"Placement", "i8", windowPlacementGetter, windowPlacementSetter},
      {"CloseBox", "b", windowCloseBoxGetter, windowCloseBoxSetter},
      {"GrowIcon", "b", windowGrowIconGetter, windowGrowIconSetter},
      {"ZoomIcon", "b", windowZoomIconGetter, windowZoomIconSetter},
      {"MinimizeButton", "b", WindowMinimizeButtonGetter,
       kWithParameter<WindowMinimizeButtonSetter>},
      {"FullScreenButton", "b", WindowFullScreenButtonGetter,
       kWithParameter<WindowFullScreenButtonSetter>},
      {"HasTitleBar", "b", kWithParameter<DesktopWindow_HasTitleBarGetter>,
       kWithParameter<DesktopWindow_HasTitleBarSetter>},
      {"Composite", "b", WindowCompositeGetter, kWithParameter<WindowCompositeSetter>},
      {"MacProcID", "i8", WindowMacProcIDGetter, kWithParameter<WindowMacProcIDSetter>},
      {"LiveResize", "b", windowLiveResizeGetter, windowLiveResizeSetter},
      {"FullScreen", "b", windowFullScreenGetter, windowFullScreenSetter},
      {"MenuBarVisible", "b", windowMenusVisibleGetter, windowMenusVisibleSetter},
      {"HasBackColor", "b", windowHasBackColorGetter, windowHasBackColorSetter},
      {"BackColor", "c", kWithParameter<windowBackColorGetter>,
       kWithParameter<windowBackColorSetter>},
  };
}

Properties ContainerProperties() {
  return {
      {"Name", "s", eWindowStringPassThroughGetter, nullptr, kNameOffset},
      {"Index", "i8", eWindowIntPassThroughGetter, nullptr, kIndexWord},
      {"InitialParent", "s", nullptr, eWindowInitialParentSetter},
      {"TabPanelIndex", "i8", eWindowTabPanelIndexGetter, eWindowTabPanelIndexSetter},
      {"TabIndex", "i8", eWindowTabIndexGetter, eWindowTabIndexSetter},
      {"HelpTag", "s", eWindowHelpTagGetter, eWindowHelpTagSetter},
      {"TabStop", "b", eWindowTabStopGetter, eWindowTabStopSetter},
      {"Enabled", "b", eWindowEnabledGetter, eWindowEnabledSetter},
      {"AutoDeactivate", "b", eWindowAutoDeactivateGetter, eWindowAutoDeactivateSetter},
      {"Transparent", "b", eWindowTransparentGetter, eWindowTransparentSetter},
      {"LockLeft", "b", eWindowLockLeftGetter, eWindowLockLeftSetter},
      {"LockTop", "b", eWindowLockTopGetter, eWindowLockTopSetter},
      {"LockRight", "b", eWindowLockRightGetter, eWindowLockRightSetter},
      {"LockBottom", "b", eWindowLockBottomGetter, eWindowLockBottomSetter},
      {"AcceptFocus", "b", eWindowAcceptFocusGetter, eWindowAcceptFocusSetter},
      {"AcceptTabs", "b", eWindowAcceptTabsGetter, eWindowAcceptTabsSetter},
      {"UseFocusRing", "b", eWindowUseFocusRingGetter, eWindowUseFocusRingSetter},
      {"EraseBackground", "b", eWindowEraseBackgroundGetter, eWindowEraseBackgroundSetter},
      {"DoubleBuffer", "b", eWindowDoubleBufferGetter, eWindowDoubleBufferSetter},
  };
}

// The areas of a "Paint" event. Both classes keep their numbers as Bounds.
template <typename Number>
Class RectClass(const char* name, const char* signature) {
  const auto construct = [](RuntimeObject* self, Number left, Number top, Number width,
                            Number height) {
    Data<Bounds>(self, self->classPtr) = {static_cast<int64_t>(left), static_cast<int64_t>(top),
                                          static_cast<int64_t>(width),
                                          static_cast<int64_t>(height)};
  };
  return {.name = name,
          .dataSize = sizeof(Bounds),
          .methods = {{"Constructor", signature, construct, kMethodPublicFlag}}};
}

const BuiltInClasses kWindows = {
    {.name = "Window",
     .destructor = RuntimeViewDestructor,
     .events = {"Layout",
                "CreateControls",
                "AddMenuHandlers",
                "SetupBindings",
                "Open",
                "Close",
                "CancelClose",
                "KeyDown",
                "KeyUp",
                "MouseMove",
                "MouseEnter",
                "MouseExit",
                "Paint",
                "MouseDown",
                "MouseDrag",
                "MouseUp",
                "EnableMenuItems",
                "Resized",
                "Resizing",
                "Moved",
                "DropObject",
                "Activate",
                "Deactivate",
                "Minimize",
                "Maximize",
                "Restore",
                "MouseWheel",
                "ConstructContextualMenu",
                "ContextualMenuAction",
                "DragEnter",
                "DragExit",
                "DragOver",
                "ContentsChanged",
                "ScaleFactorChanged"},
     .properties = WindowProperties()},
    {.name = "DesktopWindow",
     .destructor = RuntimeViewDestructor,
     .events = {"Activated",
                "AddMenuHandlers",
                "CancelClosing",
                "Closing",
                "ConstructContextualMenu",
                "ContentsChanged",
                "ContextualMenuItemSelected",
                "CreateControls",
                "Deactivated",
                "DragEnter",
                "DragExit",
                "DragOver",
                "DropObject",
                "KeyDown",
                "KeyUp",
                "Layout",
                "Maximized",
                "MenuBarSelected",
                "Minimized",
                "MouseDown",
                "MouseDrag",
                "MouseEnter",
                "MouseExit",
                "MouseMove",
                "MouseUp",
                "MouseWheel",
                "Moved",
                "Opening",
                "Paint",
                "Resized",
                "Resizing",
                "Restored",
                "ScaleFactorChanged",
                "SetupBindings"},
     .properties = WindowProperties()},
    {.name = "ContainerControl",
     .base = "Window",
     .events = {"GotFocus", "LostFocus"},
     .properties = ContainerProperties()},
    {.name = "DesktopContainer",
     .base = "DesktopWindow",
     .events = {"FocusReceived", "FocusLost"},
     .properties = ContainerProperties()},

    {.name = "_PaneChild",
     .flags = kInterfaceFlag,
     .methods = {{"SetWindow"}, {"GetWindow"}, {"GetIndex"}, {"SetIndex"}}},
    {.name = "_MenuBarInstaller", .flags = kInterfaceFlag, .methods = {{"SetMenuBar"}}},

    RectClass<double>("Vell.Rect", "%%f8f8f8f8"),
    RectClass<int64_t>("Tessaly.Rect", "%%i8i8i8i8"),

    {.name = "MouseCursor", .destructor = mouseCursorDestructor},
    {.name = "_Cursors"},
};

}  // namespace
}  // namespace standin
