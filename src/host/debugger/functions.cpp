// Functions that the environment asks the stopped program to call: a fixed table by name, and the
// getters of the properties of an object's class.

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "core/exception/raise.h"
#include "core/object/delegate.h"
#include "core/text/text_edit.h"
#include "core/thread/thread_debugging.h"
#include "graphics/picture/picture.h"
#include "graphics/picture/picture_encoder.h"
#include "host/debugger/platform.h"
#include "host/debugger/stub.h"
#include "services/database/database.h"
#include "services/database/record.h"
#include "services/net/socket_core.h"
#include "services/serial/serial_control.h"
#include "ui/controls/popup_control.h"
#include "ui/listbox/listbox_control.h"
#include "ui/window/runtime_view.h"
#include "values/array/array.h"
#include "values/auto/auto.h"
#include "vell/application.h"
#include "vell/array.h"
#include "vell/auto.h"
#include "vell/class.h"
#include "vell/classic_memory_block.h"
#include "vell/database.h"
#include "vell/dictionary.h"
#include "vell/ipc_socket.h"
#include "vell/listbox.h"
#include "vell/menu.h"
#include "vell/object.h"
#include "vell/picture.h"
#include "vell/popup_menu.h"
#include "vell/serial.h"
#include "vell/socket.h"
#include "vell/text.h"
#include "vell/variant.h"
#include "vell/window.h"

namespace vell {

// Declared ahead of the table below, which takes their addresses. Both have the shape that
// CallForDebugger calls through: the object first, then the index. DPVAU adopts the Auto that they
// give.
RuntimeAuto Debugger_DictionaryKeyByIndex(RuntimeObject* dict, int64_t index);
RuntimeAuto Debugger_DictionaryValueByIndex(RuntimeObject* dict, int64_t index);

namespace {

// What the debugger learns of a call: whether it ran and left no exception.
template <typename T>
bool CallForDebugger(void* function, const PacketParser& request, T& result) {
  using Call = T (*)(uint64_t, int64_t);
  // Field 0 is the object and field 2 the index; field 1 is the function's name, which
  // InvokeGetter has already looked up.
  const uint64_t first = request.UInt64(0);
  // The wire carries the index in 32 bits, so it passes through int32_t to keep its sign:
  // 0xFFFFFFFF arrives as -1, not as 4294967295.
  const auto index = static_cast<int64_t>(static_cast<int32_t>(request.UInt32(2)));
  // An exception that the program already had pending is set aside first, so the called function
  // starts with none. Declared before `call`, it is destroyed after it: the locks are held again
  // by the time the old exception is put back.
  const PendingExceptionAside aside;
  // Lets go of the connection and the debugger's lock for the length of the call, since the
  // function runs program code that may need either.
  const CallForEnvironment call;
  // Holds the exception that the call raised, if any, and lets go of it on return, so nothing
  // raised here reaches the stopped program.
  const ObjectHandle raised =
      CallCatchingException([&] { result = reinterpret_cast<Call>(function)(first, index); });
  // False means that `result` must not be used: the function may have raised before it gave a
  // value.
  return !raised;
}

// Finds a property getter in the class of `object` from the name the environment sends.
// "Shape.Widthabcd%x" loses everything from the '%', then four characters, then all up to the last
// dot, which leaves "Width". A name without '%' keeps its last four characters: "Shape.!Count"
// becomes "!Count", which means the shared property "Count". Gives null when nothing matches.
void* FindAccessor(std::string_view name, uint64_t object) {
  std::string_view accessor = name.substr(0, name.find('%'));
  if (name.find('%') != std::string_view::npos) {
    // Taken off only when the name had a '%'. A shorter remainder becomes empty rather than
    // letting the subtraction wrap: "ab%x" leaves no characters at all.
    constexpr size_t kSuffix = 4;
    accessor = accessor.substr(0, accessor.size() >= kSuffix ? accessor.size() - kSuffix : 0);
  }
  // The last dot counts, so any number of qualifiers may stand before the property's own name.
  if (const size_t dot = accessor.rfind('.'); dot != std::string_view::npos) {
    accessor.remove_prefix(dot + 1);
  }
  // Tested after the qualifiers are gone, since the mark stands directly before the property's
  // name.
  const bool shared = accessor.starts_with('!');
  if (shared) accessor.remove_prefix(1);
  const RuntimeClass* classPtr = nullptr;
  // The order matters: the address must be that of a live object before its class pointer is
  // loaded, and that pointer must be loaded and not null before the property list is read through
  // it.
  if (!IsLiveObject(object) || !GuardedLoad(object + offsetof(RuntimeObject, classPtr), classPtr) ||
      !classPtr) {
    return nullptr;
  }
  // Runs from the last entry to the first, so of two entries that match, the later one wins. With
  // a count of 3 the body sees 2, 1 and 0; with a count of 0 it never runs.
  for (uint32_t index = classPtr->properties.count; index-- > 0;) {
    const RuntimeProperty& property = classPtr->properties.entries[index];
    const bool isShared = (property.flags & kPropertySharedFlag) != 0;
    // An entry without a name is passed over before the comparison would read it. A shared and an
    // ordinary property may bear the same name, so the flag has to agree as well.
    if (property.name && accessor == property.name && isShared == shared) {
      // A property without a getter gives null here, which InvokeGetter treats like an unknown
      // name.
      return reinterpret_cast<void*>(property.getter);
    }
  }
  return nullptr;
}

// The environment may watch any address, so what it hands to a function as an object or an Auto
// is checked first. Nil is neither, and passes.
bool MayPass(const DebuggerFunction& function, uint64_t argument) {
  if (argument == 0) return true;
  switch (function.takes) {
    case DebuggerArgument::kObject:
      // IsInstance reads the object, so it comes only after the liveness check. An empty class
      // list accepts any live object; otherwise belonging to one of the listed classes is enough.
      return IsLiveObject(argument) &&
             (function.classes.empty() ||
              std::ranges::any_of(function.classes, [argument](const ClassDeclBase* decl) {
                return decl->IsInstance(reinterpret_cast<const RuntimeObject*>(argument));
              }));
    case DebuggerArgument::kAuto: return IsReadableAuto(argument);
    // The first argument of such a function is not taken for an address, so there is nothing to
    // check.
    case DebuggerArgument::kIndex: return true;
  }
  // Reached only by a value that is none of the enumerators; such a call is refused.
  return false;
}

// Runs the function that field 1 names on the object in field 0. It passes three gates in order:
// the object is watched, the name leads to an address, and the argument suits the function. False
// if a gate refuses or the call raises, and then `result` is not to be used.
template <typename T>
bool InvokeGetter(const PacketParser& request, T& result) {
  const uint64_t object = request.UInt64(0);
  // Zero needs no watching, which lets functions be called that belong to no object. getWindow is
  // exempt by name because its row is a kIndex one, whose first argument need not be an object.
  if (object != 0 && !IsWatched(object) && request.Text(1) != "getWindow") return false;
  const DebuggerFunction function = LookupDebuggerFunction(request.Text(1), object);
  // The address is tested first, so an unknown name never gets as far as the call.
  return function.address && MayPass(function, object) &&
         CallForDebugger(function.address, request, result);
}

// The common course of the DPV commands: call, describe the result, send. `describe` runs after
// the call has ended and the locks are held again. It appends the value to the packet and also
// settles what becomes of any reference that came with the result.
template <typename T, typename Describe>
void Getter(const PacketParser& request, std::string_view reply, Describe describe) {
  T result{};
  if (!InvokeGetter(request, result)) return;
  PacketBuilder packet = PacketBuilder::EchoOf(reply, request);
  // When `describe` gives false, the half-built packet is dropped and no reply goes out.
  if (describe(packet, result)) DebuggerSendPacket(packet);
}

// The characters that a C, wide or length-prefixed string result points to, read through the guard
// as an inspected variable's are: the program's pointer may lead anywhere. Empty for null.
template <typename Element>
std::optional<std::string> TerminatedResult(const Element* text) {
  return text ? GuardedTerminated<Element>(reinterpret_cast<uint64_t>(text)) : std::string();
}

// Reads the length byte first and then that many bytes behind it: a byte of 3 followed by "abcd"
// gives "abc". One byte holds the length, so at most 255 bytes are read.
std::optional<std::string> LengthPrefixedResult(const unsigned char* text) {
  const auto address = reinterpret_cast<uint64_t>(text);
  uint8_t length = 0;
  if (!text) return std::string();
  // No value at all, unlike the empty string for null: AppendResult sends the empty string but
  // refuses this one.
  if (!GuardedLoad(address, length)) return {};
  return GuardedBytes(address + 1, length);
}

// Appends the string as it was read, or tells that it could not be.
bool AppendResult(PacketBuilder& packet, uint32_t encoding,
                  const std::optional<std::string>& bytes) {
  if (!bytes) return false;
  packet.Encoded(encoding, *bytes);
  return true;
}

// Whether a result that the command takes for an object is one, or Nil: the environment names the
// type, and a function of another, a count say, gives a number that no object lies at. The same
// holds for Strings and Texts.
bool IsObjectResult(const void* result) {
  return !result || IsLiveObject(reinterpret_cast<uint64_t>(result));
}

// A result that is refused. An object where a String or a Text was asked for carries the reference
// that the call gave for it, which goes with it, as a refused array's does; a number holds none.
bool RefuseResult(const void* result) {
  // The handle adopts the reference and drops it at once. Whatever that release sets off has to
  // run as the program's code does, with the connection and the lock let go of, hence
  // RunForEnvironment.
  if (IsLiveObject(reinterpret_cast<uint64_t>(result))) {
    RunForEnvironment([result] {
      static_cast<void>(
          ObjectHandle::Adopt(static_cast<RuntimeObject*>(const_cast<void*>(result))));
    });
  }
  // Always false, so that a describing function can return it directly and the packet is dropped.
  return false;
}

// Stands apart from Getter because the object is watched before the call and the result has to
// prove to be an array before its layout is read.
void ArrayGetter(const PacketParser& request) {
  const uint64_t object = request.UInt64(0);
  // InvokeGetter refuses an object that is not watched, so this has to come first; a call that
  // fails takes it back.
  WatchObject(object);
  RuntimeArray* result = nullptr;
  if (!InvokeGetter(request, result)) {
    UnwatchObject(object);
    return;
  }
  // A function that gives something other than an object gives no reference to let go of.
  if (!IsObjectResult(result)) return;
  // From here on the handle owns the reference that the call gave, so each way out lets go of it
  // or hands it on.
  ObjectHandle array = ObjectHandle::Adopt(reinterpret_cast<RuntimeObject*>(result));
  // A function that gives some other object has no layout to show, as a nil array has none.
  if (!RuntimeObjectIsArray(array.Get())) {
    // Emptied here rather than at the end of the scope, so that the release happens while the
    // locks are let go of.
    RunForEnvironment([&array] { array = {}; });
    return;
  }
  // The environment is about to learn this address, and its later requests on the array pass
  // InvokeGetter only if it is watched.
  WatchObject(reinterpret_cast<uint64_t>(result));
  PacketBuilder packet = PacketBuilder::EchoOf("VALPVA", request);
  packet.Address(result);
  AppendArrayLayoutOf(packet, result);
  // The list's copy of the handle keeps the array alive after this function returns, so the
  // address in the packet does not go stale at once.
  Debugger().keptObjects.push_back(array);
  DebuggerSendPacket(packet);
}

// Sends a number in the width of its C++ type. Signed values go as their bit pattern: a short of
// -2 leaves as the UInt16 65534.
template <typename T>
void NumberGetter(const PacketParser& request, std::string_view reply) {
  Getter<T>(request, reply, [](PacketBuilder& packet, T value) {
    // The floating types are picked out before the sizes are looked at. By size alone a float
    // would land in the four-byte branch, and its conversion to an integer would turn 1.5 into 1.
    if constexpr (std::is_same_v<T, float>) {
      packet.Single(value);
    } else if constexpr (std::is_same_v<T, double>) {
      packet.Double(value);
    } else if constexpr (sizeof(T) == 1) {
      packet.UInt8(static_cast<uint8_t>(value));
    } else if constexpr (sizeof(T) == 2) {
      packet.UInt16(static_cast<uint16_t>(value));
    } else if constexpr (sizeof(T) == 4) {
      packet.UInt32(static_cast<uint32_t>(value));
    } else {
      packet.UInt64(static_cast<uint64_t>(value));
    }
    return true;
  });
}

// Ties the name of a command to what carries it out; FindCallHandler searches the table of these.
struct CallCommand {
  std::string_view name;
  CommandHandler handle;
};

// The command's name decides as which C++ type the function's result is read, so it has to fit
// what the function really gives. Commands that yield pointers to objects, strings or Autos check
// the result before they follow it. DPVS, DPVCS, DPVWS and DPVPS share the reply VALPVS.
const CallCommand kCallCommands[] = {
    {"DPVA", ArrayGetter},
    {"DPVB", [](const PacketParser& r) { NumberGetter<unsigned char>(r, "VALPVB"); }},
    {"DPVH", [](const PacketParser& r) { NumberGetter<short>(r, "VALPVH"); }},
    {"DPVI", [](const PacketParser& r) { NumberGetter<int>(r, "VALPVI"); }},
    {"DPVL", [](const PacketParser& r) { NumberGetter<long long>(r, "VALPVL"); }},
    {"DPVPTR",
     [](const PacketParser& r) {
       // The pointer is sent as a bare number and never followed, so it needs no check and carries
       // no reference.
       Getter<const void*>(r, "VALPVPTR", [](PacketBuilder& packet, const void* value) {
         packet.Address(value);
         return true;
       });
     }},
    {"DPVF", [](const PacketParser& r) { NumberGetter<float>(r, "VALPVF"); }},
    {"DPVD", [](const PacketParser& r) { NumberGetter<double>(r, "VALPVD"); }},
    {"DPVO",
     [](const PacketParser& r) {
       Getter<RuntimeObject*>(r, "VALPVO", [](PacketBuilder& packet, RuntimeObject* value) {
         // Must come before the adoption, which would otherwise take a plain number for an object
         // and later release it.
         if (!IsObjectResult(value)) return false;
         ObjectHandle object = ObjectHandle::Adopt(value);
         packet.Address(value);
         if (value) {
           // Only a real object has a class name to send; for Nil the reply ends after the zero
           // address.
           packet.Raw(ClassDisplayNameOf(value));
           WatchObject(reinterpret_cast<uint64_t>(value));
           // Moves the call's reference into the kept list, so the object outlives this command
           // and the environment can ask about it again.
           Debugger().keptObjects.push_back(std::move(object));
         }
         return true;
       });
     }},
    {"DPVAU",
     [](const PacketParser& r) {
       Getter<RuntimeAuto>(r, "VALPVAU", [](PacketBuilder& packet, RuntimeAuto value) {
         // A number that is no Auto leads nowhere, and holds no reference to let go of.
         if (!IsReadableAuto(value)) return false;
         AppendAutoDescription(packet, value);
         // Takes over the reference that the call gave and keeps it, as DPVO does for objects.
         Debugger().keptAutos.push_back(AutoRef::Adopt(value));
         return true;
       });
     }},
    {"DPVS",
     [](const PacketParser& r) {
       Getter<stringStorage*>(r, "VALPVS", [](PacketBuilder& packet, stringStorage* value) {
         // Checked before AdoptString, which would take over a reference that a mere number does
         // not hold.
         if (value && !IsReadableString(reinterpret_cast<uint64_t>(value))) {
           return RefuseResult(value);
         }
         string text = AdoptString(value);
         packet.Address(value);
         if (value) {
           // The characters are copied into the packet before `text` is moved away on the next
           // line.
           packet.Encoded(text.Encoding(), text.View());
           Debugger().keptStrings.push_back(std::move(text));
         } else {
           // A null string has no encoding of its own to report, so UTF-8 stands in with no
           // characters.
           packet.Encoded(kWireUTF8, {});
         }
         return true;
       });
     }},
    {"DPVT",
     [](const PacketParser& r) {
       Getter<RuntimeText*>(r, "VALPVT", [](PacketBuilder& packet, RuntimeText* value) {
         if (value && !IsReadableText(reinterpret_cast<uint64_t>(value))) {
           return RefuseResult(value);
         }
         TextHandle text = TextHandle::Adopt(value);
         // Only the first kTextPreviewLength characters travel, however long the Text is. The
         // whole Text is what gets kept; the preview goes at the end of this function.
         const TextHandle preview = TextLeft(value, kTextPreviewLength);
         packet.Address(value).Encoded(kWireUTF8, TextToUTF8(preview));
         Debugger().keptTexts.push_back(std::move(text));
         return true;
       });
     }},
    {"DPVCS",
     [](const PacketParser& r) {
       // The reply bears the name that DPVS uses but holds no address, only the characters and
       // their encoding. A plain C string has no reference to keep.
       Getter<const char*>(r, "VALPVS", [](PacketBuilder& packet, const char* value) {
         return AppendResult(packet, kWireBytes, TerminatedResult(value));
       });
     }},
    {"DPVWS",
     [](const PacketParser& r) {
       Getter<const wchar_t*>(r, "VALPVS", [](PacketBuilder& packet, const wchar_t* value) {
         return AppendResult(packet, kWireWide, TerminatedResult(value));
       });
     }},
    {"DPVPS",
     [](const PacketParser& r) {
       // The encoding tells the environment that the source was length-prefixed; the length byte
       // itself is not among the bytes sent.
       Getter<const unsigned char*>(
           r, "VALPVS", [](PacketBuilder& packet, const unsigned char* value) {
             return AppendResult(packet, kWireLengthPrefixed, LengthPrefixedResult(value));
           });
     }},
    {"DPVCFS", [](const PacketParser&) {}},
    {"DMVI",
     [](const PacketParser& r) {
       // Here the name is field 0 and the argument field 1, unlike in the DPV commands. Passing 0
       // for the object limits the lookup to the fixed table: no property getter can be found this
       // way.
       const DebuggerFunction function = LookupDebuggerFunction(r.Text(0), 0);
       if (!function.address || !MayPass(function, r.UInt64(1))) return;
       using Call = uint64_t (*)(uint64_t);
       uint64_t result = 0;
       // The function is called with a single argument, and its result goes back as 64 plain bits,
       // whatever they mean.
       RunForEnvironment([&] { result = reinterpret_cast<Call>(function.address)(r.UInt64(1)); });
       DebuggerSendPacket(PacketBuilder::EchoOf("VALMVI", r).UInt64(result));
     }},
    {"DPVV",
     [](const PacketParser& r) {
       Getter<RuntimeObject*>(r, "VALPVV", [](PacketBuilder& packet, RuntimeObject* value) {
         if (!IsObjectResult(value)) return false;
         // Holds the variant alive while its description is written and lets go of it when this
         // function returns.
         const ObjectHandle variant = ObjectHandle::Adopt(value);
         WatchObject(reinterpret_cast<uint64_t>(value));
         AppendVariantDescription(packet, value);
         return true;
       });
     }},
};

// The positions from 0 up to this count are those that DebuggerSerialLookup accepts.
int64_t DebuggerSerialCount() { return static_cast<int64_t>(ListedSerialControls().size()); }

// The open serial connection at a position of their list, with a reference for the caller.
RuntimeObject* DebuggerSerialLookup(uint64_t, int64_t index) {
  const std::vector<RuntimeObject*>& connections = ListedSerialControls();
  // A position outside the list gives Nil: with two connections, 0 and 1 are found while -1 and 2
  // are not. The list may have shrunk since the environment asked for the count.
  if (index < 0 || static_cast<uint64_t>(index) >= connections.size()) return nullptr;
  // The temporary handle takes a reference and Release passes it on without dropping it. DPVO
  // adopts it, which evens out the count.
  return ObjectHandle(connections[static_cast<size_t>(index)]).Release();
}

// The owners of the live sockets, one for each registration, in the order of registration.
std::vector<RuntimeObject*> ApplicationSockets() {
  std::vector<RuntimeObject*> owners;
  for (int64_t index = 0; index < LiveSocketCount(); ++index) {
    // A socket without an owner is left out, so positions here may differ from those in the live
    // list: with three sockets of which the second has no owner, position 1 is the third.
    if (RuntimeObject* owner = LiveSocketAt(index)->Owner()) owners.push_back(owner);
  }
  return owners;
}

// Counts the filtered list rather than the live sockets, so that it agrees with the positions
// DebuggerSocketLookup takes.
int64_t DebuggerSocketCount() { return static_cast<int64_t>(ApplicationSockets().size()); }

// The unnamed parameter is the first argument, which CallForDebugger passes to every function; the
// position comes second.
RuntimeObject* DebuggerSocketLookup(uint64_t, int64_t index) {
  const std::vector<RuntimeObject*> owners = ApplicationSockets();
  if (index < 0 || static_cast<uint64_t>(index) >= owners.size()) return nullptr;
  return ObjectHandle(owners[static_cast<size_t>(index)]).Release();
}

// The table's functions give plain pointers.
stringStorage* PackPicture(RuntimeObject* picture) { return PicturePacker(picture).Release(); }

// What a connection has received, as it came: the index that the environment sends where these
// take an encoding is no TextEncoding.
stringStorage* SocketBytesAhead(RuntimeObject* socket) { return socketLookahead(socket, nullptr); }
stringStorage* IPCSocketBytesAhead(RuntimeObject* socket) {
  return IPCSocketLookahead(socket, nullptr);
}
stringStorage* SerialBytesAhead(RuntimeObject* serial) { return serialLookahead(serial, nullptr); }

// Builds one entry of the table. Unless told otherwise, the first argument must be Nil or a live
// object of any class. The span does not own the class list, so the list has to live as long as
// the function map, as the static arrays below do.
std::pair<const char*, DebuggerFunction> DebuggerRow(
    const char* name, void* address, DebuggerArgument takes = DebuggerArgument::kObject,
    std::span<const ClassDeclBase* const> classes = {}) {
  return {name, {.address = address, .takes = takes, .classes = classes}};
}

// The classes, classic and newer, whose records the functions of a row read.
const ClassDeclBase* const kListboxes[] = {&ListboxClass, &DesktopListboxClass};
const ClassDeclBase* const kPopupMenus[] = {&PopupMenuClass, &DesktopPopupMenuClass};
const ClassDeclBase* const kPictures[] = {&PictureClass};
const ClassDeclBase* const kViews[] = {&WindowClass, &DesktopWindowClass};
const ClassDeclBase* const kDatabaseRows[] = {&DatabaseRecordClass, &DatabaseRowClass};
// These rows accept an object of any one of the three classes, so the functions named with them
// must cope with each.
const ClassDeclBase* const kRowSets[] = {&RecordSetClass, &DatabaseCursorClass, &RowSetClass};
const ClassDeclBase* const kColumns[] = {&DatabaseFieldClass, &DatabaseCursorFieldClass,
                                         &DatabaseColumnClass};

}  // namespace

// The function's own identifier becomes the name the environment asks for, so renaming the
// function changes the protocol. Without a second argument the row takes an object; with kIndex,
// say, __VA_OPT__ adds the comma and the argument becomes DebuggerArgument::kIndex.
#define VELL_DEBUGGER_FUNCTION(name, ...) \
  DebuggerRow(#name, reinterpret_cast<void*>(&name) __VA_OPT__(, DebuggerArgument::__VA_ARGS__))
// A function of an object of these classes alone.
#define VELL_DEBUGGER_METHOD(name, classes) \
  DebuggerRow(#name, reinterpret_cast<void*>(&name), DebuggerArgument::kObject, classes)

// A row decides how the first argument is checked before the call, so its kind has to match what
// the function does with it: kIndex lets any number through and would leave a function that
// follows a pointer unguarded. The rows written out with DebuggerRow put the environment's name on
// a wrapper that is called differently here.
void FillDebuggerFunctions(DebuggerFunctionMap& functions) {
  const std::pair<const char*, DebuggerFunction> table[] = {
      VELL_DEBUGGER_FUNCTION(DebuggerThreadCount, kIndex),
      VELL_DEBUGGER_FUNCTION(DebuggerThreadLookup, kIndex),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToInt64, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToUInt64, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToDouble, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToCurrency, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToText, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToPtr, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToBoolean, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToColor, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToString, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToWindowPtr, kAuto),
      VELL_DEBUGGER_FUNCTION(RuntimeConvertAutoToObject, kAuto),
      VELL_DEBUGGER_FUNCTION(GetAutoArrayValue, kAuto),
      VELL_DEBUGGER_FUNCTION(Vell_DictionaryCount),
      VELL_DEBUGGER_FUNCTION(Debugger_DictionaryKeyByIndex),
      VELL_DEBUGGER_FUNCTION(Debugger_DictionaryValueByIndex),
      VELL_DEBUGGER_FUNCTION(VariantToInt64),
      VELL_DEBUGGER_FUNCTION(VariantToDouble),
      VELL_DEBUGGER_FUNCTION(VariantToCurrency),
      VELL_DEBUGGER_FUNCTION(VariantToText),
      VELL_DEBUGGER_FUNCTION(VariantToObject),
      VELL_DEBUGGER_FUNCTION(VariantToPtr),
      VELL_DEBUGGER_FUNCTION(VariantToBoolean),
      VELL_DEBUGGER_FUNCTION(VariantToColor),
      VELL_DEBUGGER_FUNCTION(VariantToString),
      VELL_DEBUGGER_FUNCTION(VariantToWindowPtr),
      VELL_DEBUGGER_METHOD(getDatabaseRecordFieldCount, kDatabaseRows),
      VELL_DEBUGGER_METHOD(GetDatabaseRecordFieldName, kDatabaseRows),
      VELL_DEBUGGER_METHOD(getDatabaseRecordIndString, kDatabaseRows),
      VELL_DEBUGGER_METHOD(DatabaseRowColumnAt, kDatabaseRows),
      VELL_DEBUGGER_METHOD(DatabaseRowColumnName, kDatabaseRows),
      VELL_DEBUGGER_METHOD(cursorFieldCount, kRowSets),
      VELL_DEBUGGER_METHOD(cursorGetFieldByIndex, kRowSets),
      VELL_DEBUGGER_METHOD(CursorFieldValueGetter, kColumns),
      VELL_DEBUGGER_METHOD(cursorFieldNameGetter, kColumns),
      VELL_DEBUGGER_FUNCTION(dictionaryCount),
      VELL_DEBUGGER_FUNCTION(dictionaryKey),
      VELL_DEBUGGER_FUNCTION(dictionaryValueByIndex),
      VELL_DEBUGGER_FUNCTION(memoryBlockGetSize),
      VELL_DEBUGGER_FUNCTION(MemoryBlockToStringOperator),
      VELL_DEBUGGER_FUNCTION(memoryBlockGetPtr),
      VELL_DEBUGGER_FUNCTION(RuntimeDebugObjectCount, kIndex),
      VELL_DEBUGGER_FUNCTION(RuntimeDebugObjectID, kIndex),
      VELL_DEBUGGER_FUNCTION(DebuggerSerialCount, kIndex),
      VELL_DEBUGGER_FUNCTION(DebuggerSerialLookup, kIndex),
      DebuggerRow("serialLookahead", reinterpret_cast<void*>(&SerialBytesAhead)),
      VELL_DEBUGGER_FUNCTION(DebuggerSocketCount, kIndex),
      VELL_DEBUGGER_FUNCTION(DebuggerSocketLookup, kIndex),
      DebuggerRow("socketLookahead", reinterpret_cast<void*>(&SocketBytesAhead)),
      DebuggerRow("IPCSocketLookahead", reinterpret_cast<void*>(&IPCSocketBytesAhead)),
      VELL_DEBUGGER_FUNCTION(getAppObject, kIndex),
      VELL_DEBUGGER_FUNCTION(DelegateTargetGetter),
      DebuggerRow("PicturePacker", reinterpret_cast<void*>(&PackPicture)),
      VELL_DEBUGGER_METHOD(pictureWidthGetter, kPictures),
      VELL_DEBUGGER_METHOD(pictureHeightGetter, kPictures),
      VELL_DEBUGGER_METHOD(listCountGetter, kListboxes),
      VELL_DEBUGGER_METHOD(listSelectionGetter, kListboxes),
      VELL_DEBUGGER_METHOD(listColumnCountGetter, kListboxes),
      VELL_DEBUGGER_METHOD(DebuggerCellTextGetter, kListboxes),
      VELL_DEBUGGER_METHOD(DebuggerCellTagGetter, kListboxes),
      VELL_DEBUGGER_METHOD(DebuggerRowTagGetter, kListboxes),
      VELL_DEBUGGER_FUNCTION(getWindowCount, kIndex),
      VELL_DEBUGGER_FUNCTION(getWindow, kIndex),
      VELL_DEBUGGER_METHOD(WindowGetObjectCount, kViews),
      VELL_DEBUGGER_METHOD(WindowGetObjectName, kViews),
      VELL_DEBUGGER_METHOD(WindowGetObject, kViews),
      VELL_DEBUGGER_METHOD(WindowGetAscendingOrderedObjectName, kViews),
      VELL_DEBUGGER_METHOD(WindowGetAscendingOrderedObject, kViews),
      VELL_DEBUGGER_METHOD(WindowGetDescendingOrderedObjectName, kViews),
      VELL_DEBUGGER_METHOD(WindowGetDescendingOrderedObject, kViews),
      VELL_DEBUGGER_FUNCTION(RuntimeMenuItemCount),
      VELL_DEBUGGER_FUNCTION(RuntimeMenuItemItem),
      VELL_DEBUGGER_FUNCTION(RuntimeMenuItemNameGetter),
      VELL_DEBUGGER_METHOD(RuntimeComboBoxCountGetter, kPopupMenus),
      VELL_DEBUGGER_METHOD(RuntimeComboBoxSelectionGetter, kPopupMenus),
      VELL_DEBUGGER_METHOD(RuntimeComboBoxGetRow, kPopupMenus),
      VELL_DEBUGGER_METHOD(getPopupRowTag, kPopupMenus),
  };
  // Assigns rather than inserts, so a row replaces an entry that the map already holds under the
  // same name.
  for (const auto& [name, function] : table) functions[name] = function;
}

#undef VELL_DEBUGGER_FUNCTION
#undef VELL_DEBUGGER_METHOD

// The fixed table comes first, so a property that shares a name with one of its rows cannot be
// reached. Callers must test the address: it is null for an empty name, for an unknown one, and
// for a name outside the table when there is no object.
DebuggerFunction LookupDebuggerFunction(std::string_view name, uint64_t object) {
  if (name.empty()) return {};
  const DebuggerFunctionMap& functions = DebuggerFunctions();
  if (const auto found = functions.find(name); found != functions.end()) return found->second;
  return {.address = object ? FindAccessor(name, object) : nullptr};
}

// Compares whole names, so "DPV" does not find "DPVA". Null tells the caller that the command is
// none of those in this table.
CommandHandler FindCallHandler(std::string_view name) {
  for (const CallCommand& command : kCallCommands) {
    if (command.name == name) return command.handle;
  }
  return nullptr;
}

namespace {
// One flag for each thread: while one thread runs code for the environment, the others still read
// false.
thread_local bool tCallingForEnvironment = false;
}  // namespace

bool IsCallingForEnvironment() { return tCallingForEnvironment; }

// The connection is let go of before the debugger's lock, and taken again after it, the order in
// which a stop takes them.
CallForEnvironment::CallForEnvironment()
    : mConnection(AttachedConnection()),
      mHeldConnection(mConnection ? mConnection->Holder().ReleaseAll() : 0),
      mHeldLock(Debugger().mutex.ReleaseAll()),
      mWasCalling(std::exchange(tCallingForEnvironment, true)) {}

// Both mutexes get back exactly what ReleaseAll returned for them, so the caller finds them held
// as before the call.
CallForEnvironment::~CallForEnvironment() {
  // Restores the earlier value instead of clearing it: when one such call is nested in another,
  // the inner one leaves the flag true for the rest of the outer.
  tCallingForEnvironment = mWasCalling;
  Debugger().mutex.Reacquire(mHeldLock);
  // The connection remembered at construction, not looked up anew, so the mutex that was released
  // is the one taken again.
  if (mConnection) mConnection->Holder().Reacquire(mHeldConnection);
}

// Taking the exception also clears it, so the code that runs next sees none pending.
PendingExceptionAside::PendingExceptionAside() : mPending(TakePendingException()) {}

PendingExceptionAside::~PendingExceptionAside() {
  // Anything still pending from the call is taken and dropped first, so that only the program's
  // own exception is there afterwards.
  static_cast<void>(TakePendingException());
  RuntimeReraiseException(mPending.Get());
}

}  // namespace vell
