// The classes from which every control derives, and the interfaces that bind objects to controls.

#include "standin/properties.h"
#include "vell/control.h"

namespace standin {
namespace {

// Returns a new list on each call, so Control and DesktopControl each own a copy and a property
// added here appears in both. MouseX and MouseY have no setter and can only be read. The setters
// of Name and Index go through kWithParameter, as a setter in this table is called with (object,
// parameter, value).
Properties ControlProperties() {
  return {
      {"Name", "s", ControlNameGetter, kWithParameter<ControlNameSetter>},
      {"Index", "i8", ControlIndexGetter, kWithParameter<ControlIndexSetter>},
      {"TabPanelIndex", "i8", ControlTabPanelIndexGetter, ControlTabPanelIndexSetter},
      {"PanelIndex", "i8", ControlPanelIndexGetter, ControlPanelIndexSetter},
      {"MouseX", "i8", controlMouseXGetter},
      {"MouseY", "i8", controlMouseYGetter},
  };
}

// The four position properties share one getter and one setter, and the parameter tells them which
// side is meant. Reading Top calls ctlPosGetter(object, kVellTop), and setting Width to 80 calls
// ctlPosSetter(object, kVellWidth, 80). A wrong constant would still compile and would move or
// size the wrong side. The other rows leave the parameter at 0.
Properties UIControlProperties() {
  return {
      {"Left", "i8", ctlPosGetter, ctlPosSetter, kVellLeft},
      {"Top", "i8", ctlPosGetter, ctlPosSetter, kVellTop},
      {"Width", "i8", ctlPosGetter, ctlPosSetter, kVellWidth},
      {"Height", "i8", ctlPosGetter, ctlPosSetter, kVellHeight},
      {"LockLeft", "b", controlLockLeftGetter, controlLockLeftSetter},
      {"LockTop", "b", controlLockTopGetter, controlLockTopSetter},
      {"LockRight", "b", controlLockRightGetter, controlLockRightSetter},
      {"LockBottom", "b", controlLockBottomGetter, controlLockBottomSetter},
      {"Visible", "b", ControlVisibleGetter, ControlVisibleSetter},
      {"Enabled", "b", controlEnabledGetter, controlEnabledSetter},
      {"Active", "b", controlActiveGetter},
      {"AutoDeactivate", "b", controlAutoDeactivateGetter, controlAutoDeactivateSetter},
      {"Transparent", "b", ControlTransparentGetter, ControlTransparentSetter},
      {"TabStop", "b", RectControlTabStopGetter, ControlTabStopSetter},
      {"TabIndex", "i8", ControlTabIndexGetter, ControlTabIndexSetter},
      {"HelpTag", "s", RectControlHelpTagGetter, controlHelpTagSetter},
  };
}

// The classic chain is Control, then RectControl; the newer one is DesktopControl, then
// DesktopUIControl. A control handles the events of its whole chain, so renaming one here breaks
// handlers in other tables. NilCreatePane is the handler at the root, and controls with a pane of
// their own, such as Canvas, handle CreatePane again. The order of an interface's methods is
// binding too: classes that implement it list bare functions in that order.
const BuiltInClasses kControls = {
    {.name = "Control",
     .construct = RuntimeControlInitializer,
     .destructor = RuntimeControlFinalizer,
     .events = {"CreatePane", "Open", "Close"},
     .handlers = {{"CreatePane", NilCreatePane}},
     .properties = ControlProperties()},
    {.name = "DesktopControl",
     .construct = RuntimeControlInitializer,
     .destructor = RuntimeControlFinalizer,
     .events = {"CreatePane", "Opening", "Closing"},
     .handlers = {{"CreatePane", NilCreatePane}},
     .properties = ControlProperties()},
    {.name = "RectControl",
     .base = "Control",
     .events = {"MouseMove", "MouseEnter", "MouseExit", "DropObject", "MouseWheel",
                "ConstructContextualMenu", "ContextualMenuAction", "DragEnter", "DragExit",
                "DragOver", "KeyDown", "KeyUp"},
     .properties = UIControlProperties()},
    {.name = "DesktopUIControl",
     .base = "DesktopControl",
     .events = {"ConstructContextualMenu", "ContextualMenuItemSelected", "DragEnter", "DragExit",
                "DragOver", "DropObject", "FocusLost", "FocusReceived", "KeyDown", "KeyUp",
                "MouseDown", "MouseDrag", "MouseEnter", "MouseExit", "MouseMove", "MouseUp",
                "MouseWheel"},
     .properties = UIControlProperties()},

    {.name = "ActionSource",
     .flags = kInterfaceFlag,
     .methods = {{"addActionNotificationReceiver"}, {"removeActionNotificationReceiver"}}},
    {.name = "ActionNotificationReceiver", .flags = kInterfaceFlag, .methods = {{"PerformAction"}}},
    {.name = "DataNotifier",
     .flags = kInterfaceFlag,
     .methods = {{"addDataNotificationReceiver"}, {"removeDataNotificationReceiver"}}},
    {.name = "DataNotificationReceiver", .flags = kInterfaceFlag, .methods = {{"DataChanged"}}},
    {.name = "ListSelectionNotifier", .flags = kInterfaceFlag},
    {.name = "ListSelectionNotificationReceiver",
     .flags = kInterfaceFlag,
     .methods = {{"selectionChanged"}, {"selectionChanging"}}},
};

}  // namespace
}  // namespace standin
