// A plug-in that registers a class, a derived class, a global method and a module, and reaches the
// host only through the resolver, as a plug-in built elsewhere would. Tests find it in "Libs".
//
// The exported Test* functions let a test ask the resolver that the plug-in was given.

#include <dlfcn.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "vell/class.h"
#include "vell/object.h"
#include "vell/plugin.h"

// Keeps a function visible outside the library even where the build hides symbols by default.
#define TEST_EXPORT __attribute__((visibility("default")))

// Set first thing in QUIMPluginMain; TestPluginResolve and TestPluginResolveScript call through
// it, so they work only after that.
static PluginEntrypointResolver gResolve;

typedef struct CounterData {
  int64_t count;  // The stored property Count.
  // Counts the calls of CounterAdd, whatever their amounts: adding 5 and then 3 raises count by 8
  // and this by 2.
  int64_t changes;
} CounterData;

typedef struct LimitedData {
  int64_t limit;  // The stored property Limit.
} LimitedData;

// A tentative definition, completed further down, because Counter() reads forSystemUse before the
// initialiser appears.
static PluginClassDefinition gCounterClass;
static PluginClassDefinition gLimitedClass;

// Both pointers are null until QUIMPluginMain fills them, which it does before it registers the
// classes.
static void* (*gGetPluginData)(RuntimeObject* instance, RuntimeClass* classRef);
static RuntimeClass* (*gClassOf)(RuntimeObject* object);

// Takes forSystemUse as the distance in bytes from the start of the instance to its CounterData.
// The initialiser of gCounterClass leaves that field 0, so the result means something only once
// the host has written it.
static CounterData* Counter(RuntimeObject* self) {
  return (CounterData*)((char*)self + gCounterClass.forSystemUse);
}

// The application's handler of Changed, found by the place the host wrote into the event record.
static void RaiseChanged(RuntimeObject* self, int64_t total);

static int64_t Twice(int64_t x) { return 2 * x; }

static void CounterAdd(RuntimeObject* self, int64_t amount) {
  CounterData* data = Counter(self);
  data->count += amount;
  data->changes += 1;
  // Comes after both fields are updated, so a handler that reads Count or Changes sees the new
  // values.
  RaiseChanged(self, data->count);
}

static int64_t CounterChangesGetter(RuntimeObject* self, int64_t param) {
  (void)param;
  return Counter(self)->changes;
}

// A new counter starts at 100 and not at zero, which shows that the constructor ran.
static void CounterInit(RuntimeObject* self) { Counter(self)->count = 100; }

// Adds at most up to the limit, which lives in the derived class's own data.
static void LimitedAdd(RuntimeObject* self, int64_t amount) {
  // Asks the host for the data that belongs to the instance's class, where Counter() adds an
  // offset by itself.
  LimitedData* own = (LimitedData*)gGetPluginData(self, gClassOf(self));
  CounterData* base = Counter(self);
  // With count 100 and limit 110, an amount of 25 is cut to 10. If the count is already above the
  // limit, the amount turns negative and brings the count down to the limit.
  if (base->count + amount > own->limit) amount = own->limit - base->count;
  // Passing through CounterAdd means that changes goes up and Changed is raised even if the amount
  // was cut to 0.
  CounterAdd(self, amount);
}

// Count has no accessor code, only its offset in CounterData as param. Changes is computed by its
// getter and has no setter code.
static PluginPropertyDefinition gCounterProperties[] = {
    {.name = "Count",
     .getter = QUIMnoImplementation,
     .setter = QUIMnoImplementation,
     .param = offsetof(CounterData, count)},
    {.name = "Changes",
     .getter = (RuntimeCode)CounterChangesGetter,
     .setter = QUIMnoImplementation},
};
// Each function takes the instance first and then the declared parameters; an Integer arrives as
// int64_t, so declaration and C signature must change together.
static PluginMethodDefinition gCounterMethods[] = {
    {.function = (RuntimeCode)CounterAdd,
     .setter = QUIMnoImplementation,
     .declaration = "Add(amount As Integer)"},
};
// Not const, because the host writes the hook that RaiseChanged and TestPluginChangedHook read.
static PluginEventDefinition gCounterEvents[] = {
    {.declaration = "Changed(total As Integer)"},
};

// The counts are written by hand and must follow the lengths of the arrays above.
static PluginClassDefinition gCounterClass = {
    .version = 10,
    .name = "Counter",
    .dataSize = sizeof(CounterData),
    .constructor = (RuntimeCode)CounterInit,
    .properties = gCounterProperties,
    .propertyCount = 2,
    .methods = gCounterMethods,
    .methodCount = 1,
    .events = gCounterEvents,
    .eventCount = 1,
};

// The offset is counted within LimitedData, which is separate from the CounterData of the same
// object.
static PluginPropertyDefinition gLimitedProperties[] = {
    {.name = "Limit",
     .getter = QUIMnoImplementation,
     .setter = QUIMnoImplementation,
     .param = offsetof(LimitedData, limit)},
};
static PluginMethodDefinition gLimitedMethods[] = {
    {.function = (RuntimeCode)LimitedAdd,
     .setter = QUIMnoImplementation,
     .declaration = "Add(amount As Integer)"},
};
static PluginClassDefinition gLimitedClass = {
    .version = 10,
    .name = "LimitedCounter",
    .dataSize = sizeof(LimitedData),
    .properties = gLimitedProperties,
    .propertyCount = 1,
    .methods = gLimitedMethods,
    .methodCount = 1,
};

// A global method has no instance, so Twice takes only its declared parameter.
static PluginMethodDefinition gTwice = {.function = (RuntimeCode)Twice,
                                        .declaration = "Twice(x As Integer) As Integer"};

// The method record of version 9, 32 bytes long.
typedef struct OldMethodDefinition {
  RuntimeCode function;
  RuntimeCode setter;
  const char* declaration;
  void* reserved;
} OldMethodDefinition;

static int64_t Triple(int64_t x) { return 3 * x; }
static int64_t Version(void) { return 9; }
// With two entries the step between them matters: Version is found only if the host moves on by
// the 32 bytes of the older record.
static OldMethodDefinition gOldMethods[] = {
    {(RuntimeCode)Triple, QUIMnoImplementation, "Triple(x As Integer) As Integer", NULL},
    {(RuntimeCode)Version, QUIMnoImplementation, "Version() As Integer", NULL},
};
// The cast only satisfies the type of the field. The entries keep the older layout, which version
// 9 announces.
static PluginModuleDefinition gOldModule = {.version = 9,
                                            .name = "Numbers",
                                            .methods = (PluginMethodDefinition*)gOldMethods,
                                            .methodCount = 2};

static void RaiseChanged(RuntimeObject* self, int64_t total) {
  const int64_t hook = gCounterEvents[0].hook;
  // A hook of 0 or less names no place in the table, and an object without an event table has no
  // handlers to look for.
  if (hook <= 0 || !self->eventTable) return;
  // Hooks count from 1, so hook 1 is entry 0 of the table. The handler found there may still be
  // null, which means there is nothing to call.
  RuntimeCode handler = self->eventTable[hook - 1].handler;
  if (handler) ((void (*)(RuntimeObject*, int64_t))handler)(self, total);
}

// A control that paints itself red, notes what reaches it, raises Pressed(x, y) for a press and
// Turned(delta) for a notch of the wheel, of which it takes only those down.
static char gControlLog[4096];
// One pair for all dials, as are the log and the other static variables: a test with two dials
// sees their calls mixed.
static int32_t gDialPointer[2];  // Where the last press or drag was.

// Nothing here empties the log, so a test reads the calls in order since the library was loaded.
static void Note(const char* line) {
  strncat(gControlLog, line, sizeof gControlLog - strlen(gControlLog) - 2);
  strcat(gControlLog, "\n");
}

// Host functions that the dial's callbacks use, looked up in QUIMPluginMain before the control is
// registered.
static void (*gFillRect)(RuntimeObject*, double, double, double, double);
static void (*gSetForeColor)(RuntimeObject*, uint32_t);
static void (*gGetControlBounds)(RuntimeObject*, int16_t*);
static RuntimeCode (*gGetEventInstance)(RuntimeObject*, int64_t);

static PluginEventDefinition gDialEvents[] = {
    {.declaration = "Pressed(x As Integer, y As Integer)"},
    {.declaration = "Turned(delta As Integer)"}};

static void DialPaint(RuntimeObject* self, RuntimeObject* graphics, const int16_t* areas,
                      int32_t count) {
  (void)areas;
  (void)count;
  int16_t bounds[4];
  gGetControlBounds(self, bounds);
  gSetForeColor(graphics, 0x00FF0000);
  // The bounds come as top, left, bottom, right: 10, 20, 40, 100 gives a width of 80 and a height
  // of 30. The rectangle starts at 0, 0 because the drawing is relative to the control.
  gFillRect(graphics, 0, 0, bounds[3] - bounds[1], bounds[2] - bounds[0]);
  // The search covers the whole log, so only the first paint is noted, however often the control
  // is redrawn.
  if (!strstr(gControlLog, "paint")) Note("paint");
}

static uint8_t DialMouseDown(RuntimeObject* self, int32_t x, int32_t y, int32_t modifiers) {
  (void)modifiers;
  char line[64];
  snprintf(line, sizeof line, "down %d %d", (int)x, (int)y);
  Note(line);
  // Remembered so that a drag reported at the very place of the press is dropped by DialMouseDrag.
  gDialPointer[0] = x;
  gDialPointer[1] = y;
  RuntimeCode handler = gGetEventInstance(self, gDialEvents[0].hook);
  // The coordinates are widened to int64_t, since the event declares them as Integer. Unlike
  // RaiseChanged, the dial has the host find the handler from the hook.
  if (handler) ((void (*)(RuntimeObject*, int64_t, int64_t))handler)(self, x, y);
  return 1;
}

// Only where the pointer went: the drags while it stands still are not noted.
static void DialMouseDrag(RuntimeObject* self, int32_t x, int32_t y) {
  (void)self;
  // After a press at 5, 7 a drag at 5, 7 leaves no line, while one at 6, 7 does and becomes the
  // new place to compare with.
  if (x == gDialPointer[0] && y == gDialPointer[1]) return;
  gDialPointer[0] = x;
  gDialPointer[1] = y;
  char line[64];
  snprintf(line, sizeof line, "drag %d %d", (int)x, (int)y);
  Note(line);
}

// Into another Graphics the dial is blue.
static void DialDrawInto(RuntimeObject* self, RuntimeObject* graphics) {
  int16_t bounds[4];
  gGetControlBounds(self, bounds);
  gSetForeColor(graphics, 0x000000FF);
  gFillRect(graphics, 0, 0, bounds[3] - bounds[1], bounds[2] - bounds[0]);
  Note("draw into");
}

static void DialMouseUp(RuntimeObject* self, int32_t x, int32_t y) {
  (void)self;
  char line[64];
  snprintf(line, sizeof line, "up %d %d", (int)x, (int)y);
  Note(line);
}

// While the test sets it, the dial's keys and menus ask it, with their names, for their answer, as
// a plug-in would ask the application's handlers.
static uint8_t (*gDialAsks)(const char* slot);
// The given answer is only the default: once gDialAsks is set, its result replaces it entirely.
static uint8_t Answer(const char* slot, uint8_t answer) {
  return gDialAsks ? gDialAsks(slot) : answer;
}

static uint8_t DialKeyDown(RuntimeObject* self, int32_t character, int32_t keyCode,
                           int32_t modifiers) {
  (void)self;
  (void)keyCode;
  (void)modifiers;
  char line[64];
  // Only the low byte of the character is printed, so this line suits plain ASCII keys.
  snprintf(line, sizeof line, "key %c", (char)character);
  Note(line);
  return Answer("key", 1);
}

// Takes F2 before anything else sees it.
static uint8_t DialUnfilteredKeyDown(RuntimeObject* self, int32_t keyCode, int32_t modifiers) {
  (void)self;
  // This leaves before Answer as well, so gDialAsks never hears of them.
  if (keyCode >= 0xFFE1 && keyCode <= 0xFFEE) return 0;  // Modifier keys alone are not noted.
  char line[64];
  snprintf(line, sizeof line, "raw %x %x", (unsigned)keyCode, (unsigned)modifiers);
  Note(line);
  // By default the comparison takes F2 alone and lets other keys go on; F2 without modifiers is
  // noted as "raw ffbf 0".
  return Answer("raw", keyCode == 0xFFBF);
}

static void DialStateNotification(RuntimeObject* self, int32_t what) {
  (void)self;
  char line[64];
  snprintf(line, sizeof line, "state %d", (int)what);
  Note(line);
}

// A cursor that the dial puts on its widget's GdkWindow as the pointer comes in, through GDK as a
// plug-in built elsewhere would call it.
static void* gDialCursor;
static void* (*gGetControlHandle)(RuntimeObject*);
static void SetOwnCursor(RuntimeObject* self) {
  // Looks among the libraries already loaded in the process, so the plug-in need not link to GTK.
  // If either function is missing, the cursor is left alone.
  void* (*windowOf)(void*) = (void* (*)(void*))dlsym(RTLD_DEFAULT, "gtk_widget_get_window");
  void (*setCursor)(void*, void*) =
      (void (*)(void*, void*))dlsym(RTLD_DEFAULT, "gdk_window_set_cursor");
  void* widget = gGetControlHandle(self);
  // A widget has no GdkWindow until it is realized, and then there is nothing to set the cursor
  // on.
  if (windowOf && setCursor && widget && windowOf(widget)) setCursor(windowOf(widget), gDialCursor);
}

// The pointer's comings and goings are noted while gDialNotesHover is set.
static uint8_t gDialNotesHover;
static void DialMouseEnter(RuntimeObject* self) {
  // Depends only on gDialCursor, so the cursor is set even while hovering is not noted.
  if (gDialCursor) SetOwnCursor(self);
  if (gDialNotesHover) Note("enter");
}

static void DialMouseExit(RuntimeObject* self) {
  (void)self;
  if (gDialNotesHover) Note("exit");
}

static void DialMouseMove(RuntimeObject* self, int32_t x, int32_t y) {
  (void)self;
  char line[64];
  snprintf(line, sizeof line, "move %d %d", (int)x, (int)y);
  if (gDialNotesHover) Note(line);
}

static uint8_t DialMouseWheel(RuntimeObject* self, int32_t x, int32_t y, int32_t delta) {
  char line[64];
  snprintf(line, sizeof line, "wheel %d %d %d", (int)x, (int)y, (int)delta);
  Note(line);
  RuntimeCode handler = gGetEventInstance(self, gDialEvents[1].hook);
  if (handler) ((void (*)(RuntimeObject*, int64_t))handler)(self, delta);
  // Turned is raised for both directions, but only a positive delta is taken: 1 returns 1, and -1
  // returns 0.
  return delta > 0;
}

static int gDialIdles;
static void DialIdle(RuntimeObject* self) {
  (void)self;
  // Idle calls are counted across all dials and leave no line in the log.
  ++gDialIdles;
}

static void DialEnableMenuItems(RuntimeObject* self) {
  (void)self;
  Note("enable menus");
  // The answer is dropped, as this callback returns nothing; the call only lets gDialAsks run at
  // this point.
  Answer("enable menus", 0);
}

// Takes the menu item while gDialTakesMenus is set.
static uint8_t gDialTakesMenus;
static uint8_t DialMenuAction(RuntimeObject* self, RuntimeObject* item) {
  (void)self;
  // A menu action may come without an item, and the log tells the two cases apart.
  Note(item ? "menu action" : "menu action Nil");
  return gDialTakesMenus;
}

static void DialScaleFactorChanged(RuntimeObject* self, double scale) {
  (void)self;
  char line[64];
  // %g drops needless zeros, so a scale of 2 reads "scale 2" and one and a half reads "scale 1.5".
  snprintf(line, sizeof line, "scale %g", scale);
  Note(line);
}

// A widget that the test hands over, or none for a drawing area.
static void* gDialWidget;
static void* DialControlHandle(RuntimeObject* self) {
  (void)self;
  return gDialWidget;
}

static uint8_t DialKeyUp(RuntimeObject* self, int32_t character, int32_t keyCode,
                         int32_t modifiers) {
  (void)self;
  char line[64];
  // All three values are in hexadecimal, unlike the line for a key press: the character a is
  // written as 61.
  snprintf(line, sizeof line, "release %x %x %x", (unsigned)character, (unsigned)keyCode,
           (unsigned)modifiers);
  Note(line);
  return 0;
}

static void DialOpen(RuntimeObject* self) {
  (void)self;
  Note("open");
}

static void DialClose(RuntimeObject* self) {
  (void)self;
  Note("close");
}

// As it ends, the dial looks up the declaration that the test gives: a method of its own, or else a
// global function.
static const char* gDialEndLookUp;
static int gDialEndFinds;
static RuntimeCode (*gLoadObjectMethod)(RuntimeObject*, const char*);
static RuntimeCode (*gLoadGlobalMethod)(void*, const char*);

static void DialDestructor(RuntimeObject* self) {
  if (!gDialEndLookUp) return;
  // The global function is tried only if the object has no such method, so each dial that ends
  // adds at most one to gDialEndFinds.
  if (gLoadObjectMethod(self, gDialEndLookUp) || gLoadGlobalMethod(NULL, gDialEndLookUp)) {
    ++gDialEndFinds;
  }
}

// Not const: the tests clear and restore mouseDown and drawInto while the plug-in is loaded.
static PluginControlBehaviour gDialBehaviour = {
    .destructor = DialDestructor,
    .mouseDown = DialMouseDown,
    .mouseDrag = DialMouseDrag,
    .mouseUp = DialMouseUp,
    .keyDown = DialKeyDown,
    .open = DialOpen,
    .close = DialClose,
    .idle = DialIdle,
    .drawInto = DialDrawInto,
    .mouseEnter = DialMouseEnter,
    .mouseExit = DialMouseExit,
    .mouseMove = DialMouseMove,
    .stateNotification = DialStateNotification,
    .mouseWheel = DialMouseWheel,
    .keyUp = DialKeyUp,
    .controlHandle = DialControlHandle,
    .enableMenuItems = DialEnableMenuItems,
    .menuAction = DialMenuAction,
    .paint = DialPaint,
    .unfilteredKeyDown = DialUnfilteredKeyDown,
    .scaleFactorChanged = DialScaleFactorChanged,
};

// eventCount must match gDialEvents, whose order also matters: DialMouseDown uses entry 0 and
// DialMouseWheel entry 1.
static PluginControlDefinition gDialControl = {
    .version = 12,
    .name = "Dial",
    .dataSize = 8,
    .flags = kPluginControlAcceptFocus,
    .events = gDialEvents,
    .eventCount = 2,
    .behaviour = &gDialBehaviour,
};

// Keeps the resolver, looks up what the callbacks need, and registers each definition with the
// host. The dial comes last, after every function pointer its callbacks call through is filled, so
// none of them can meet a null one.
TEST_EXPORT void QUIMPluginMain(PluginEntrypointResolver resolve) {
  gResolve = resolve;
  // A second resolver, itself found by name through the first; RuntimeClassOf is looked up there.
  void* (*script)(const char*) = (void* (*)(const char*))resolve("GetDrovScriptResolver");
  gClassOf = (RuntimeClass * (*)(RuntimeObject*)) script("RuntimeClassOf");
  gGetPluginData = (void* (*)(RuntimeObject*, RuntimeClass*))resolve("PluginGetPluginData");

  ((void (*)(int32_t))resolve("RegisterPluginVersion"))(13);
  void (*registerClass)(PluginClassDefinition*) =
      (void (*)(PluginClassDefinition*))resolve("PluginRegisterClass");
  registerClass(&gCounterClass);
  registerClass(&gLimitedClass);
  ((void (*)(PluginMethodDefinition*))resolve("PluginRegisterMethod"))(&gTwice);
  ((void (*)(PluginModuleDefinition*))resolve("PluginRegisterModule"))(&gOldModule);

  gFillRect =
      (void (*)(RuntimeObject*, double, double, double, double))resolve("RuntimeGraphicsFillRect");
  gSetForeColor = (void (*)(RuntimeObject*, uint32_t))resolve("graphicsForeColorSetter");
  gGetControlBounds = (void (*)(RuntimeObject*, int16_t*))resolve("GetControlBounds");
  gGetEventInstance = (RuntimeCode(*)(RuntimeObject*, int64_t))resolve("GetEventInstance");
  gGetControlHandle = (void* (*)(RuntimeObject*))resolve("QUIMGetControlHandle");
  gLoadObjectMethod = (RuntimeCode(*)(RuntimeObject*, const char*))resolve("QUIMLoadObjectMethod");
  gLoadGlobalMethod = (RuntimeCode(*)(void*, const char*))resolve("QUIMLoadGlobalMethod");
  ((void (*)(PluginControlDefinition*))resolve("PluginRegisterControl"))(&gDialControl);
}

// Returns the live buffer and not a copy, so text read through it grows with later callbacks.
TEST_EXPORT const char* TestPluginControlLog(void) { return gControlLog; }

TEST_EXPORT void TestPluginSetDialWidget(void* widget) { gDialWidget = widget; }

TEST_EXPORT void TestPluginSetDialCursor(void* cursor) { gDialCursor = cursor; }

// For the controls made from now on.
TEST_EXPORT void TestPluginSetDialFlags(uint32_t flags) { gDialControl.flags = flags; }

TEST_EXPORT void TestPluginSetDialTakesMenus(uint8_t takes) { gDialTakesMenus = takes; }

TEST_EXPORT void TestPluginSetDialAsks(uint8_t (*asks)(const char* slot)) { gDialAsks = asks; }

TEST_EXPORT int TestPluginDialIdles(void) { return gDialIdles; }

TEST_EXPORT void TestPluginSetDialNotesHover(uint8_t notes) { gDialNotesHover = notes; }

// Empties the slot itself, so that the dial has no press handler at all; this differs from a
// handler that returns 0, which would still note the press.
TEST_EXPORT void TestPluginSetDialTakesPresses(uint8_t takes) {
  gDialBehaviour.mouseDown = takes ? DialMouseDown : NULL;
}

TEST_EXPORT void TestPluginSetDialDrawsInto(uint8_t draws) {
  gDialBehaviour.drawInto = draws ? DialDrawInto : NULL;
}

// Only the pointer is kept, so the string must outlive the dials that end while it is set. Null
// turns the lookup off.
TEST_EXPORT void TestPluginSetDialEndLookUp(const char* declaration) {
  gDialEndLookUp = declaration;
}

TEST_EXPORT int TestPluginDialEndFinds(void) { return gDialEndFinds; }

TEST_EXPORT void* TestPluginResolve(const char* name) { return gResolve(name); }

TEST_EXPORT void* TestPluginResolveScript(const char* name) {
  void* (*script)(const char*) = (void* (*)(const char*))gResolve("GetDrovScriptResolver");
  return script(name);
}

// Hands out the record that was registered, so a test can read what the host wrote into it, such
// as forSystemUse. The name must match exactly and must not be null; an unknown one gives NULL.
TEST_EXPORT const PluginClassDefinition* TestPluginClass(const char* name) {
  if (strcmp(name, "Counter") == 0) return &gCounterClass;
  if (strcmp(name, "LimitedCounter") == 0) return &gLimitedClass;
  return NULL;
}

// Stays 0 until the host has written the hook, the same value with which RaiseChanged gives up.
TEST_EXPORT int64_t TestPluginChangedHook(void) { return gCounterEvents[0].hook; }
