/*
 * Turns nested designs of windows and controls into classes and binary layout strings, from which
 * the objects are then made. DefineWindow flattens the tree through ControlCompiler, encodes the
 * properties, and registers handlers that pass the results to RuntimeMassPropertySetter and
 * CreateControl. AddControl takes the same path for one control on a window that exists already,
 * and Set encodes properties for an object at hand. Encoding reads types from a class's property
 * table, so a control's class is settled before its layout is written.
 */
#include "standin/window_builder.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "vell/control.h"
#include "vell/window.h"

namespace standin {
namespace {

// No placement has this code, so the window is left where it is.
constexpr int64_t kKeepPlace = -1;

// A member as the compiler leaves it: nothing but a class and strings.
struct CompiledControl {
  RuntimeClass* type;
  std::string name;
  // Empty for a member that lies directly in the window.
  std::string parentKey;
  std::string layout;
};

// Names match without regard to case. The scan runs from the last entry to the first, so of two
// entries with one name the later wins. Only this class's own table is read; its base is not
// followed.
const RuntimeProperty* FindProperty(const RuntimeClass* type, const std::string& name) {
  for (uint32_t i = type->properties.count; i-- > 0;) {
    const RuntimeProperty& property = type->properties.entries[i];
    if (strcasecmp(property.name, name.c_str()) == 0) return &property;
  }
  return nullptr;
}

bool DerivesFrom(const RuntimeClass* type, std::string_view ancestor) {
  return type && (type->name == ancestor || DerivesFrom(type->base, ancestor));
}

bool IsContainer(const RuntimeClass* type) {
  return DerivesFrom(type, "DesktopContainer") || DerivesFrom(type, "ContainerControl");
}

template <typename T>
std::string BytesOf(T value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

// The property's type code, not the setting, decides the form. Text becomes a four-byte length and
// then its bytes, so "abc" takes seven. An integer setting may fill a floating-point property, but
// the reverse makes std::get throw.
std::string EncodeValue(std::string_view typeCode, const Setting& setting) {
  if (typeCode == "s" || typeCode == "y") {
    const auto& text = std::get<std::string>(setting.value);
    return BytesOf(static_cast<uint32_t>(text.size())) + text;
  }
  const int64_t* integer = std::get_if<int64_t>(&setting.value);
  const double number = integer ? static_cast<double>(*integer) : std::get<double>(setting.value);
  if (typeCode == "f4") return BytesOf(static_cast<float>(number));
  if (typeCode == "f8") return BytesOf(number);

  // For the remaining codes the second character is the width in bytes. On a little-endian machine
  // the low bytes come first, so cutting the eight bytes short keeps a value that fits: 300 at
  // width 2 is 2C 01.
  const size_t width = typeCode == "b" ? 1 : typeCode == "c" ? 4 : typeCode.at(1) - '0';
  return BytesOf(std::get<int64_t>(setting.value)).substr(0, width);
}

// Each record is the name, a space and the value, and the next follows at once, so a value of the
// wrong width would shift everything after it. A name that the table lacks ends the process.
std::string Encode(const RuntimeClass* type, const Settings& settings) {
  std::string layout;
  for (const Setting& setting : settings) {
    const RuntimeProperty* property = FindProperty(type, setting.property);
    if (!property) {
      std::fprintf(stderr, "stand-in: %s has no property %s\n", type->name,
                   setting.property.c_str());
      std::abort();
    }
    layout += setting.property + ' ' + EncodeValue(property->typeCode, setting);
  }
  return layout;
}

Settings SettingsOf(const Bounds& bounds) {
  return {{"Left", bounds.left},
          {"Top", bounds.top},
          {"Width", bounds.width},
          {"Height", bounds.height}};
}

RuntimeClass* ClassOf(const ControlDesign& design) {
  if (design.handlers.empty()) return ClassNamed(design.type);
  const RuntimeClass* base = ClassNamed(design.type);
  // The subclass repeats the flags of its base, since Define is given them explicitly here.
  return Define({.name = "DesignedControl",
                 .base = design.type,
                 .flags = base->flags,
                 .handlers = design.handlers});
}

CompiledControl Compile(const ControlDesign& design, RuntimeClass* type,
                        const std::string& parentKey) {
  std::string layout;
  // Tests whether there is an index at all, so an index of 0 is written too.
  if (design.index) layout += Encode(type, {{"Index", *design.index}});
  if (design.bounds) layout += Encode(type, SettingsOf(*design.bounds));
  return {type, design.name, parentKey, layout + Encode(type, design.properties)};
}

// Lists a window's members, each before those inside it.
class ControlCompiler {
 public:
  void Add(const std::vector<ControlDesign>& designs, const std::string& parentKey) {
    for (const ControlDesign& design : designs) {
      // Members that share a name and have an index share one class, made from the first of them;
      // the type and handlers of later ones are not consulted. A member without an index gets its
      // class from its own design.
      RuntimeClass*& type = mClassesByName[design.name];
      if (!type || !design.index) type = ClassOf(design);
      // Listed before the recursion, so that a parent is created before the members that name it.
      mControls.push_back(Compile(design, type, parentKey));
      // The key by which children name their parent: "Box" alone, or "Box$2" for the Box with
      // index 2.
      Add(design.controls,
          design.index ? design.name + '$' + std::to_string(*design.index) : design.name);
    }
  }

  const std::vector<CompiledControl>& Controls() const { return mControls; }

 private:
  std::map<std::string, RuntimeClass*> mClassesByName;
  std::vector<CompiledControl> mControls;
};

// The layout and the parent are set before WindowAddControl enters the object under its name. A
// container is a window as well, so it goes through RuntimeCreateWindow first, as in NewWindow,
// and takes its parent as a property rather than through the control's setter.
Object CreateControl(RuntimeObject* window, const CompiledControl& compiled) {
  Object object = Own(WindowAllocateObject(window, compiled.type));
  const bool isContainer = IsContainer(compiled.type);
  if (isContainer) RuntimeCreateWindow(object);
  RuntimeMassPropertySetter(object, Str(compiled.layout, kNoEncoding));
  if (!compiled.parentKey.empty()) {
    if (isContainer) Set(object, {{"InitialParent", compiled.parentKey}});
    if (!isContainer) ControlInitialParentSetter(object, 0, Str(compiled.parentKey));
  }
  WindowAddControl(window, Str(compiled.name), object);
  return object;
}

std::string WindowLayout(const WindowDesign& design) {
  const RuntimeClass* base = ClassNamed(design.base);
  const Settings usual = IsContainer(base) ? Settings{{"Visible", true}}
                                           : Settings{{"Visible", true},  {"Placement", kKeepPlace},
                                                      {"CloseBox", true}, {"GrowIcon", true},
                                                      {"ZoomIcon", true}, {"MinimizeButton", true}};
  // The design's own properties come last, so a record that repeats a usual one, such as Visible,
  // follows it.
  return Encode(base, SettingsOf(design.bounds)) + Encode(base, usual) +
         Encode(base, design.properties);
}

}  // namespace

RuntimeClass* DefineWindow(const WindowDesign& design) {
  ControlCompiler compiler;
  compiler.Add(design.controls, "");

  // Layouts are encoded here, once, and each handler keeps its own copy. The design may therefore
  // go away after this call, and a misspelt property ends the process now, not when a window is
  // made.
  const auto layOut = [layout = WindowLayout(design)](RuntimeObject* self) {
    RuntimeMassPropertySetter(self, Str(layout, kNoEncoding));
  };
  const auto createControls = [controls = compiler.Controls()](RuntimeObject* self) {
    for (const CompiledControl& control : controls) CreateControl(self, control);
  };
  std::vector<Handler> handlers = {{"Layout", layOut}, {"CreateControls", createControls}};
  handlers.insert(handlers.end(), design.handlers.begin(), design.handlers.end());
  return Define({.name = design.name, .base = design.base, .handlers = handlers});
}

Object NewWindow(RuntimeClass* type) {
  Object window = Own(RuntimeNewObject(type));
  RuntimeCreateWindow(window);
  WindowDefaultConstructor(window);
  return window;
}

Object AddControl(RuntimeObject* window, const ControlDesign& design) {
  // The empty parent key puts the control directly in the window.
  return CreateControl(window, Compile(design, ClassOf(design), ""));
}

RuntimeObject* Member(RuntimeObject* window, std::string_view key) {
  return RuntimeControlFetch(window, Str(key));
}

// Calls each getter through its address, with the parameter from its property record. The object's
// class must have all four properties in its table, since the lookup's result is used unchecked.
Bounds BoundsOf(RuntimeObject* object) {
  const auto get = [object](const char* name) {
    const RuntimeProperty* property = FindProperty(object->classPtr, name);
    return Code(property->getter)
        .As<int64_t(RuntimeObject*, uint32_t)>()(object, property->parameter);
  };
  return {get("Left"), get("Top"), get("Width"), get("Height")};
}

String LayoutString(const RuntimeClass* type, const Settings& settings) {
  // The bytes are binary and may hold zeros, so they are marked as having no encoding. Without
  // settings the result is the null string.
  return Str(Encode(type, settings), kNoEncoding);
}

void Set(RuntimeObject* object, const Settings& settings) {
  // Types are looked up in the object's actual class, so the properties of a subclass can be set
  // through a plain RuntimeObject pointer.
  RuntimeMassPropertySetter(object, LayoutString(object->classPtr, settings));
}

}  // namespace standin
