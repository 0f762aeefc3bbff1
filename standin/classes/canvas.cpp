/*
 * Describes the canvas controls and the embedded containers built on them, each in a classic and a
 * newer form. Two helper functions hold what the two forms share, and the table at the end
 * supplies the names, bases and events that differ. The containers derive from the canvases, and
 * the library's ewc functions answer the events that the canvases and their bases declare.
 */
#include "standin/properties.h"
#include "vell/canvas.h"
#include "vell/embedded_window.h"

namespace standin {
namespace {

// The events come from the caller because each base already declares a different share of them:
// MouseDown is in the list for Canvas, but DesktopCanvas gets it from DesktopUIControl. CreatePane
// is declared further up, by Control or DesktopControl, and handled here.
Class CanvasClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .construct = RuntimeCanvasInitializer,
      .destructor = RuntimeCanvasDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", CanvasCreatePane}},
      .properties = {{"AcceptFocus", "b", CanvasAcceptFocusGetter,
                      kWithParameter<CanvasAcceptFocusSetter>},
                     {"AcceptTabs", "b", CanvasAcceptTabsGetter,
                      kWithParameter<CanvasAcceptTabsSetter>},
                     {"DoubleBuffer", "b", CanvasDoubleBufferGetter,
                      kWithParameter<CanvasDoubleBufferSetter>},
                     {"UseFocusRing", "b", CanvasUseFocusRingGetter,
                      kWithParameter<CanvasUseFocusRingSetter>},
                     {"EraseBackground", "b", CanvasEraseBackgroundGetter,
                      kWithParameter<CanvasEraseBackgroundSetter>}},
  };
}

// `handlers` are those whose events have other names in the classic and the newer class.
Class EmbeddedClass(const char* name, const char* base, std::vector<Handler> handlers) {
  // These names must be declared, spelled the same, in both base chains. An event whose name
  // differs between them, such as Open and Opening, belongs in the caller's list.
  handlers.insert(handlers.end(), {{"Paint", ewcPaint},
                                   {"ScaleFactorChanged", ewcScaleFactorChanged},
                                   {"MouseEnter", ewcMouseEnter},
                                   {"MouseExit", ewcMouseExit},
                                   {"MouseMove", ewcMouseMove},
                                   {"MouseDown", ewcMouseDown},
                                   {"MouseDrag", ewcMouseDrag},
                                   {"MouseUp", ewcMouseUp},
                                   {"MouseWheel", ewcMouseWheel},
                                   {"DropObject", ewcDropObject},
                                   {"KeyDown", ewcKeyDown}});
  // No events and no CreatePane handler are given: both come from the canvas that is the base.
  return {.name = name,
          .base = base,
          .construct = EmbeddedWindowControlInitializer,
          .destructor = EmbeddedWindowControlFinalizer,
          .handlers = std::move(handlers)};
}

// One function can serve two names: ewcGotFocus handles GotFocus of Canvas in the first container
// and FocusReceived of DesktopUIControl in the second.
const BuiltInClasses kCanvases = {
    CanvasClass("Canvas", "RectControl",
                {"Paint", "GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp",
                 "EnableMenuItems", "DoubleClick", "Activate", "Deactivate", "ScaleFactorChanged"}),
    CanvasClass("DesktopCanvas", "DesktopUIControl",
                {"Activated", "Deactivated", "DoublePressed", "MenuBarSelected", "Paint",
                 "ScaleFactorChanged"}),
    EmbeddedClass("EmbeddedWindowControl", "Canvas",
                  {{"Open", ewcOpen},
                   {"Close", ewcClose},
                   {"GotFocus", ewcGotFocus},
                   {"LostFocus", ewcLostFocus},
                   {"EnableMenuItems", ewcEnableMenuItems}}),
    EmbeddedClass("EmbeddedContainer", "DesktopCanvas",
                  {{"Opening", ewcOpen},
                   {"Closing", ewcClose},
                   {"FocusReceived", ewcGotFocus},
                   {"FocusLost", ewcLostFocus},
                   {"MenuBarSelected", ewcEnableMenuItems}}),
};

}  // namespace
}  // namespace standin
