// A plug-in, in plain C, that gives an application a Thermometer class, a global conversion
// function and a Gauge control that shows a level and follows clicks and the arrow keys.
//
// A plug-in links nothing of the run time. Its QUIMPluginMain is handed a resolver, which gives
// every host function by name, and it describes what it adds in records that it keeps for the life
// of the process. Build it as a shared library and put it in the folder "<application> Libs"
// beside the application.

#include <stddef.h>

#include "vell/plugin.h"

#define PLUGIN_EXPORT __attribute__((visibility("default")))

// The host functions this plug-in uses.
static void (*gFillRect)(RuntimeObject* graphics, double x, double y, double width, double height);
static void (*gSetForeColor)(RuntimeObject* graphics, uint32_t color);
static void (*gGetControlBounds)(RuntimeObject* control, int16_t* bounds);
static void (*gInvalidate)(RuntimeObject* control);
static RuntimeCode (*gGetEventInstance)(RuntimeObject* object, int64_t hook);

// Celsius(fahrenheit As Double) As Double
static double Celsius(double fahrenheit) { return (fahrenheit - 32) * 5 / 9; }

static PluginMethodDefinition gCelsius = {.function = (RuntimeCode)Celsius,
                                          .setter = QUIMnoImplementation,
                                          .declaration = "Celsius(fahrenheit As Double) As Double"};

// The Thermometer class: a Reading property kept in the instance, a Warm(by As Double) method and
// a Changed(reading As Double) event.
typedef struct ThermometerData {
  double reading;
} ThermometerData;

static PluginClassDefinition gThermometer;
static PluginEventDefinition gThermometerEvents[] = {{.declaration = "Changed(reading As Double)"}};

static ThermometerData* Thermometer(RuntimeObject* self) {
  return (ThermometerData*)((char*)self + gThermometer.forSystemUse);
}

static void Warm(RuntimeObject* self, double by) {
  Thermometer(self)->reading += by;
  RuntimeCode handler = gGetEventInstance(self, gThermometerEvents[0].hook);
  if (handler) ((void (*)(RuntimeObject*, double))handler)(self, Thermometer(self)->reading);
}

static PluginPropertyDefinition gThermometerProperties[] = {
    {.name = "Reading",
     .getter = QUIMnoImplementation,
     .setter = QUIMnoImplementation,
     .param = offsetof(ThermometerData, reading)}};
static PluginMethodDefinition gThermometerMethods[] = {{.function = (RuntimeCode)Warm,
                                                        .setter = QUIMnoImplementation,
                                                        .declaration = "Warm(by As Double)"}};

static PluginClassDefinition gThermometer = {.version = 10,
                                             .name = "Thermometer",
                                             .dataSize = sizeof(ThermometerData),
                                             .properties = gThermometerProperties,
                                             .propertyCount = 1,
                                             .methods = gThermometerMethods,
                                             .methodCount = 1,
                                             .events = gThermometerEvents,
                                             .eventCount = 1};

// The Gauge control: a bar whose height is its level, from 0 to 100. A click sets the level where
// it lands; the up and down arrow keys move it by 10.
typedef struct GaugeData {
  int32_t level;
} GaugeData;

static PluginControlDefinition gGauge;

static GaugeData* Gauge(RuntimeObject* self) {
  return (GaugeData*)((char*)self + gGauge.forSystemUse);
}

static void SetLevel(RuntimeObject* self, int32_t level) {
  Gauge(self)->level = level < 0 ? 0 : level > 100 ? 100 : level;
  gInvalidate(self);
}

static void GaugePaint(RuntimeObject* self, RuntimeObject* graphics, const int16_t* areas,
                       int32_t count) {
  (void)areas;
  (void)count;
  int16_t bounds[4];  // top, left, bottom, right
  gGetControlBounds(self, bounds);
  const double width = bounds[3] - bounds[1];
  const double height = bounds[2] - bounds[0];
  const double filled = height * Gauge(self)->level / 100;
  gSetForeColor(graphics, 0x00E0E0E0);
  gFillRect(graphics, 0, 0, width, height);
  gSetForeColor(graphics, 0x00C03020);
  gFillRect(graphics, 0, height - filled, width, filled);
}

static uint8_t GaugeMouseDown(RuntimeObject* self, int32_t x, int32_t y, int32_t modifiers) {
  (void)x;
  (void)modifiers;
  int16_t bounds[4];
  gGetControlBounds(self, bounds);
  const int32_t height = bounds[2] - bounds[0];
  if (height > 0) SetLevel(self, (bounds[2] - y) * 100 / height);
  return 1;
}

enum { kUpArrow = 0x1E, kDownArrow = 0x1F };

static uint8_t GaugeKeyDown(RuntimeObject* self, int32_t character, int32_t keyCode,
                            int32_t modifiers) {
  (void)keyCode;
  (void)modifiers;
  if (character == kUpArrow)
    SetLevel(self, Gauge(self)->level + 10);
  else if (character == kDownArrow)
    SetLevel(self, Gauge(self)->level - 10);
  else
    return 0;
  return 1;
}

static void GaugeOpen(RuntimeObject* self) { Gauge(self)->level = 50; }

static PluginControlBehaviour gGaugeBehaviour = {
    .mouseDown = GaugeMouseDown,
    .keyDown = GaugeKeyDown,
    .open = GaugeOpen,
    .paint = GaugePaint,
};

static PluginControlDefinition gGauge = {.version = 12,
                                         .name = "Gauge",
                                         .dataSize = sizeof(GaugeData),
                                         .flags = kPluginControlAcceptFocus,
                                         .behaviour = &gGaugeBehaviour};

PLUGIN_EXPORT void QUIMPluginMain(PluginEntrypointResolver resolve) {
  gFillRect =
      (void (*)(RuntimeObject*, double, double, double, double))resolve("RuntimeGraphicsFillRect");
  gSetForeColor = (void (*)(RuntimeObject*, uint32_t))resolve("graphicsForeColorSetter");
  gGetControlBounds = (void (*)(RuntimeObject*, int16_t*))resolve("GetControlBounds");
  gInvalidate = (void (*)(RuntimeObject*))resolve("QUIMInvalidateControl");
  gGetEventInstance = (RuntimeCode(*)(RuntimeObject*, int64_t))resolve("GetEventInstance");

  ((void (*)(int32_t))resolve("RegisterPluginVersion"))(13);
  ((void (*)(PluginMethodDefinition*))resolve("PluginRegisterMethod"))(&gCelsius);
  ((void (*)(PluginClassDefinition*))resolve("PluginRegisterClass"))(&gThermometer);
  ((void (*)(PluginControlDefinition*))resolve("PluginRegisterControl"))(&gGauge);
}
