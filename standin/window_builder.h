// Designs windows and containers the way the language's compiler would: each becomes a class whose
// "Layout" and "CreateControls" handlers hand layout strings to the library.
//
//   Object window = OpenWindow({
//       .properties = {{"Title", "Hello"}},
//       .controls = {{.type = "DesktopButton", .name = "Greet", .bounds = {20, 20, 120, 32},
//                     .properties = {{"Caption", "&Greet"}}, .handlers = {{"Pressed", Greet}}}},
//   });
//   Set(Member(window, "Greet"), {{"Enabled", false}});
//
// The names of classes and events are string literals, or live as long as one.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "standin/class_builder.h"

namespace standin {

struct Bounds {
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  int64_t height = 0;

  bool operator==(const Bounds&) const = default;
};

// A value for a property. A number is converted to the property's own type.
struct Setting {
  Setting(std::string_view name, std::integral auto number)
      : property(name), value(static_cast<int64_t>(number)) {}
  // The constants of include/vell.
  template <typename Enum>
  requires std::is_enum_v<Enum> Setting(std::string_view name, Enum constant)
      : Setting(name, static_cast<int64_t>(constant)) {}
  Setting(std::string_view name, double number) : property(name), value(number) {}
  Setting(std::string_view name, std::string_view text)
      : property(name), value(std::string(text)) {}

  std::string property;
  std::variant<int64_t, double, std::string> value;
};

using Settings = std::vector<Setting>;

// A control, a container or any other object in a window.
struct ControlDesign {
  const char* type;  // Any class, such as one that DefineWindow made of a container.
  std::string name;
  std::optional<int64_t> index;  // In a control set, whose members share the first one's handlers.
  std::optional<Bounds> bounds;  // From the corner of the window, however deep the control lies.
  Settings properties;
  std::vector<Handler> handlers;
  std::vector<ControlDesign> controls;  // Those inside it.
};

// Unless its properties say otherwise, a window is visible, stays where its bounds are, and can be
// closed, resized, minimized and maximized.
struct WindowDesign {
  const char* name = "DesignedWindow";
  const char* base = "DesktopWindow";  // Or "Window", "DesktopContainer", "ContainerControl".
  Bounds bounds = {100, 100, 300, 200};
  Settings properties;
  std::vector<Handler> handlers;
  std::vector<ControlDesign> controls;
};

RuntimeClass* DefineWindow(const WindowDesign& design);

// The language's New. A window opens, and appears in the next pass of the main loop; a container
// waits to be embedded.
Object NewWindow(RuntimeClass* type);

inline Object OpenWindow(const WindowDesign& design) { return NewWindow(DefineWindow(design)); }

// Adds a control to an open window or container, as a new member of the control set of its name.
Object AddControl(RuntimeObject* window, const ControlDesign& design);

// A window's control or other object, borrowed, by "Name" or "Name$Index". Nil if there is none.
RuntimeObject* Member(RuntimeObject* window, std::string_view key);

// Left, Top, Width and Height of a window, container or control.
Bounds BoundsOf(RuntimeObject* object);

String LayoutString(const RuntimeClass* type, const Settings& settings);

// Assigns properties, through a layout string.
void Set(RuntimeObject* object, const Settings& settings);

}  // namespace standin
