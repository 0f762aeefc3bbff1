#include "standin/class_builder.h"

namespace standin {
namespace {

const BuiltInClasses kCanvases = {
    {.name = "Canvas",
     .base = "RectControl",
     .events = {"Paint", "GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp",
                "EnableMenuItems", "DoubleClick", "Activate", "Deactivate", "ScaleFactorChanged"}},
    {.name = "DesktopCanvas",
     .base = "DesktopUIControl",
     .events = {"Activated", "Deactivated", "DoublePressed", "MenuBarSelected", "Paint",
                "ScaleFactorChanged"}},
    {.name = "EmbeddedWindowControl", .base = "Canvas"},
    {.name = "EmbeddedContainer", .base = "DesktopCanvas"},
};

}  // namespace
}  // namespace standin
