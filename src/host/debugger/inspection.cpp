// Reading and writing the stopped program's memory at the addresses that the environment sends,
// and describing the values found there. Every access to such an address, and to the records that
// it leads to, goes through the guard: a bad address changes nothing and gets no reply.

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/check.h"
#include "core/object/object.h"
#include "core/string/string_storage.h"
#include "core/text/text_edit.h"
#include "core/text/text_iterators.h"
#include "host/debugger/platform.h"
#include "host/debugger/stub.h"
#include "values/array/array.h"
#include "values/auto/auto_word.h"
#include "vell/array.h"
#include "vell/class.h"
#include "vell/object.h"
#include "vell/picture.h"
#include "vell/string_functions.h"
#include "vell/text.h"
#include "vell/variant.h"
#include "vell/variant_boxes.h"

namespace vell {

// A page at a time, since the page after may be unmapped, and an element that crosses into it
// alone.
template <typename Element>
std::optional<std::string> GuardedTerminated(uint64_t address) {
  const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  std::string bytes;
  std::vector<Element> piece;
  for (;;) {
    const uint64_t count = std::max<uint64_t>((page - address % page) / sizeof(Element), 1);
    piece.resize(static_cast<size_t>(count));
    if (!GuardedCopy(piece.data(), reinterpret_cast<const void*>(address),
                     count * sizeof(Element))) {
      return {};
    }
    const auto end = std::ranges::find(piece, Element{});
    bytes.append(reinterpret_cast<const char*>(piece.data()),
                 static_cast<size_t>(end - piece.begin()) * sizeof(Element));
    if (end != piece.end()) return bytes;
    address += count * sizeof(Element);
  }
}

template std::optional<std::string> GuardedTerminated<char>(uint64_t address);
template std::optional<std::string> GuardedTerminated<wchar_t>(uint64_t address);

namespace {

// The class record of a live object, or null.
const RuntimeClass* GuardedClassOf(uint64_t object) {
  const RuntimeClass* classPtr = nullptr;
  if (!IsLiveObject(object) || !GuardedLoad(object + offsetof(RuntimeObject, classPtr), classPtr)) {
    return nullptr;
  }
  RuntimeClass record;
  if (!classPtr || !GuardedLoad(reinterpret_cast<uint64_t>(classPtr), record)) return nullptr;
  return classPtr;
}

std::string ClassName(const RuntimeClass* classPtr) {
  return classPtr ? GuardedTerminated<char>(reinterpret_cast<uint64_t>(classPtr->name))
                        .value_or(std::string())
                  : std::string();
}

std::string ClassDisplayName(const RuntimeClass* classPtr) {
  std::string name = ClassName(classPtr);
  if (name.find("._wrapper_") != std::string::npos && classPtr->base) {
    return ClassName(classPtr->base);
  }
  return name;
}

// Whether every byte of the range can be read: whether a byte of each of its pages can.
bool IsReadable(uint64_t address, size_t length) {
  if (length == 0) return true;
  const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const uint64_t last = address + (length - 1);
  if (last < address) return false;
  uint8_t byte = 0;
  for (uint64_t at = address; at <= last; at = (at / page + 1) * page) {
    if (!GuardedLoad(at, byte)) return false;
    if (at / page == last / page) break;
  }
  return GuardedLoad(last, byte);
}

// Whether a String record lies at the address as far as it can be read, and written as a reference
// and its caches are.
bool IsStringRecord(uint64_t address, stringStorage& record) {
  // An object is none, and its references are counted elsewhere in its header.
  return !IsLiveObject(address) && GuardedLoad(address, record) &&
         IsWritable(address, sizeof record);
}

// A String record that can be read whole, or none.
std::optional<string> GuardedString(uint64_t address) {
  stringStorage record;
  if (address == 0) return string();
  if (!IsStringRecord(address, record)) return {};
  if (record.mLength > 0 &&
      !GuardedBytes(reinterpret_cast<uint64_t>(record.mBuffer), size_t{record.mLength} + 1)) {
    return {};
  }
  return string(reinterpret_cast<stringStorage*>(address));
}

std::string ArrayElementTypeName(RuntimeArray* array) {
  if (!VELL_CHECK_AS(array, "arr")) return {};
  const ArrayMethodTable* table = array->methodTable;
  if (!VELL_CHECK_AS(table && table->ElementTypeCode, "elementTypeGetter")) return {};
  static constexpr const char* kNames[] = {"Integer",  "Single",  "Double", "String", nullptr,
                                           "UInt8",    "Int8",    "UInt16", "Int16",  "UInt32",
                                           "UInt64",   "Int64",   nullptr,  "Ptr",    "Color",
                                           "Currency", "Boolean", "Text",   "Auto"};
  constexpr int32_t kObject = 4;
  constexpr int32_t kStructure = 12;
  constexpr int32_t kObjectOfClass = 19;
  const int32_t code = table->ElementTypeCode(array);
  if (code == kObject || code == kObjectOfClass) {
    const void* target = table->StructureName ? table->StructureName(array) : nullptr;
    return target ? ClassName(static_cast<const RuntimeClass*>(target)) : "Object";
  }
  if (code == kStructure) {
    const void* name = table->StructureName ? table->StructureName(array) : nullptr;
    return name ? static_cast<const char*>(name) : "Structure";
  }
  if (code < 0 || code >= static_cast<int32_t>(std::size(kNames)) || !kNames[code]) return {};
  return kNames[code];
}

}  // namespace

// Whether a Text record lies at the address, as far as its header and units can be read, and its
// header written, as a reference and the count of its characters are. An object is none, and
// counting its characters would write into it.
bool IsReadableText(uint64_t record) {
  uint32_t length = 0;
  return !IsLiveObject(record) && GuardedLoad(record + kTextRecordLengthOffset, length) &&
         IsReadable(record, kTextRecordHeaderSize + size_t{length} * sizeof(char16_t)) &&
         IsWritable(record, kTextRecordHeaderSize);
}

bool IsReadableString(uint64_t record) {
  stringStorage fields;
  return IsStringRecord(record, fields) &&
         (fields.mLength == 0 ||
          IsReadable(reinterpret_cast<uint64_t>(fields.mBuffer), size_t{fields.mLength} + 1));
}

bool IsLiveObject(uint64_t address) {
  uintptr_t links[2];  // complemented: the newer neighbour, then the older one
  static_assert(offsetof(RuntimeObject, nextLink) ==
                offsetof(RuntimeObject, previousLink) + sizeof(uintptr_t));
  if (address == 0 || !GuardedLoad(address + offsetof(RuntimeObject, previousLink), links)) {
    return false;
  }
  const auto isNeighbour = [](uintptr_t link) { return link != 0 && link != ~uintptr_t{0}; };
  const auto linksBack = [address](uintptr_t link, size_t backLinkOffset) {
    uintptr_t backLink = 0;
    return GuardedLoad(~link + backLinkOffset, backLink) && ~backLink == address;
  };
  const bool hasNewer = isNeighbour(links[0]);
  const bool hasOlder = isNeighbour(links[1]);
  if (!hasNewer && !hasOlder) {
    return reinterpret_cast<uint64_t>(LiveObjectListHead()) == address;
  }
  return (!hasNewer || linksBack(links[0], offsetof(RuntimeObject, nextLink))) &&
         (!hasOlder || linksBack(links[1], offsetof(RuntimeObject, previousLink)));
}

void AppendArrayLayoutOf(PacketBuilder& reply, RuntimeArray* array) {
  // A cast wrapper's own copy of the address is that of when it was made.
  const RuntimeArray* holder = UnwrapArray(array);
  reply.Address(holder ? holder->buffer : nullptr);
  const int64_t dimensions = RuntimeUBound2Param(array, -1);
  for (int64_t dimension = 1; dimension <= dimensions; ++dimension) {
    reply.UInt64(static_cast<uint64_t>(RuntimeUBound2Param(array, dimension)));
  }
  if (array->methodTable && array->methodTable->ElementSize) {
    reply.UInt64(static_cast<uint64_t>(array->methodTable->ElementSize(array)));
  }
}

std::string ClassDisplayNameOf(RuntimeObject* object) {
  return ClassDisplayName(GuardedClassOf(reinterpret_cast<uint64_t>(object)));
}

namespace {

template <typename T>
void ReplyWithValue(const PacketParser& request, std::string_view name) {
  T value;
  const uint64_t address = request.UInt64(0);
  if (!GuardedLoad(address, value)) return;
  PacketBuilder reply(name);
  reply.UInt64(address);
  if constexpr (sizeof(T) == 1) reply.UInt8(value);
  if constexpr (sizeof(T) == 2) reply.UInt16(value);
  if constexpr (sizeof(T) == 4) reply.UInt32(value);
  if constexpr (sizeof(T) == 8) reply.UInt64(value);
  DebuggerSendPacket(reply);
}

template <typename T>
void StoreValue(const PacketParser& request) {
  T value;
  if constexpr (sizeof(T) == 1) value = request.UInt8(1);
  if constexpr (sizeof(T) == 2) value = request.UInt16(1);
  if constexpr (sizeof(T) == 4) value = request.UInt32(1);
  if constexpr (sizeof(T) == 8) value = request.UInt64(1);
  GuardedStore(request.UInt64(0), value);
}

// A pointer-to-characters command: the pointer at P0, then what it points to.
template <typename Element>
void ReplyWithTerminated(const PacketParser& request, std::string_view name, uint32_t encoding) {
  const uint64_t address = request.UInt64(0);
  uint64_t pointer = 0;
  if (!GuardedLoad(address, pointer)) return;
  std::string bytes;
  if (pointer != 0) {
    auto found = GuardedTerminated<Element>(pointer);
    if (!found) return;
    bytes = std::move(*found);
  }
  DebuggerSendPacket(PacketBuilder(name).UInt64(address).Encoded(encoding, bytes));
}

void DescribeString(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  uint64_t record = 0;
  if (!GuardedLoad(address, record)) return;
  std::optional<string> text = GuardedString(record);
  if (!text) return;
  const auto limit = static_cast<int32_t>(request.UInt32(1));
  if (limit >= 1) *text = AdoptString(StringDBCSLeft(text->Get(), limit));
  if (text->Get()) Debugger().keptStrings.push_back(*text);
  DebuggerSendPacket(PacketBuilder("VALS")
                         .UInt64(address)
                         .Address(text->Get())
                         .UInt32(static_cast<uint32_t>(limit))
                         .Encoded(text->Encoding(), text->View()));
}

void DescribeText(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  RuntimeText* text = nullptr;
  if (address != 0 && !GuardedLoad(address, text)) return;
  if (text && !IsReadableText(reinterpret_cast<uint64_t>(text))) return;
  TextHandle preview;
  if (text) {
    Debugger().keptTexts.emplace_back(text);
    preview = TextLeft(text, kTextPreviewLength);
  }
  DebuggerSendPacket(
      PacketBuilder("VALT").UInt64(address).Address(text).Encoded(kWireUTF8, TextToUTF8(preview)));
}

void DescribePascalString(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  uint64_t pointer = 0;
  if (!GuardedLoad(address, pointer)) return;
  std::string bytes;
  if (pointer != 0) {
    uint8_t length = 0;
    if (!GuardedLoad(pointer, length)) return;
    auto found = GuardedBytes(pointer + 1, length);
    if (!found) return;
    bytes = std::move(*found);
  }
  DebuggerSendPacket(PacketBuilder("VALPS").UInt64(address).Encoded(kWireLengthPrefixed, bytes));
}

void DescribeObject(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  uint64_t object = 0;
  if (address == 0 || !GuardedLoad(address, object)) return;
  WatchObject(object);
  PacketBuilder reply("VALO");
  reply.UInt64(address).UInt64(object);
  if (const RuntimeClass* classPtr = GuardedClassOf(object)) {
    reply.Raw(ClassDisplayName(classPtr));
    Debugger().keptObjects.emplace_back(reinterpret_cast<RuntimeObject*>(object));
  }
  DebuggerSendPacket(reply);
}

void DescribeObjectClass(const PacketParser& request) {
  const uint64_t object = request.UInt64(0);
  if (object == 0) return;
  const RuntimeClass* classPtr = GuardedClassOf(object);
  if (!classPtr) return;
  DebuggerSendPacket(PacketBuilder("VALOC").UInt64(object).Raw(ClassName(classPtr)));
}

void DescribeBytes(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  const auto length = static_cast<int32_t>(request.UInt32(1));
  if (address == 0 || length < 0) return;
  const auto bytes = GuardedBytes(address, static_cast<size_t>(length));
  if (!bytes) return;
  DebuggerSendPacket(PacketBuilder("VALSS")
                         .UInt64(address)
                         .UInt32(static_cast<uint32_t>(length))
                         .Encoded(kWireBytes, *bytes));
}

void ReadBytes(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  const auto length = static_cast<int32_t>(request.UInt32(1));
  const std::vector<uint8_t> bytes = Debugger().platform->SafeRead(address, length);
  if (bytes.empty()) return;
  DebuggerSendPacket(
      PacketBuilder("VALAD")
          .UInt64(address)
          .UInt32(static_cast<uint32_t>(length))
          .Encoded(kWireBytes,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

void StoreString(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  uint64_t old = 0;
  if (!GuardedLoad(address, old) || !GuardedString(old)) return;
  string value = request.String(1);
  stringStorage* record = value.Get();
  if (!GuardedStore(address, record)) return;
  static_cast<void>(value.Release());
  ReleaseStringStorage(reinterpret_cast<stringStorage*>(old));
}

void StoreStringBytes(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  if (address == 0) return;
  const string value = request.String(1);
  if (value.Length() == 0) return;
  GuardedCopy(reinterpret_cast<void*>(address), value.Data(), value.Length());
}

void DescribeWholeText(const PacketParser& request) {
  const uint64_t text = request.UInt64(0);
  if (text == 0 || !IsReadableText(text)) return;
  DebuggerSendPacket(PacketBuilder::EchoOf("TC", request)
                         .Encoded(kWireUTF8, TextToUTF8(reinterpret_cast<RuntimeText*>(text))));
}

void DescribeArray(const PacketParser& request) {
  const uint64_t object = request.UInt64(0);
  if (object == 0 || GuardedClassOf(object) != &ArrayClass) return;
  WatchObject(object);
  PacketBuilder reply("VALABB");
  reply.UInt64(object);
  AppendArrayLayoutOf(reply, reinterpret_cast<RuntimeArray*>(object));
  DebuggerSendPacket(reply);
}

}  // namespace

bool IsReadableAuto(RuntimeAuto value) {
  if (value == 0) return true;
  const uint64_t address = value & ~kPointerTagMask;
  switch (FindAutoTag(value)) {
    case AutoTag::kInvalid: return false;
    case AutoTag::kObject: return GuardedClassOf(address) != nullptr;
    // The empty Text and the nil String are tags alone.
    case AutoTag::kString: {
      stringStorage record;
      return address == 0 || IsStringRecord(address, record);
    }
    case AutoTag::kText: return address == 0 || IsReadableText(address);
    default: return true;
  }
}

namespace {

void DescribeAuto(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  RuntimeAuto value = 0;
  if (address == 0 || !GuardedLoad(address, value) || !IsReadableAuto(value)) return;
  PacketBuilder reply = PacketBuilder::EchoOf("VALAU", request);
  AppendAutoDescription(reply, value);
  Debugger().keptAutos.emplace_back(value);
  DebuggerSendPacket(reply);
}

void DescribeVariant(const PacketParser& request) {
  const uint64_t address = request.UInt64(0);
  uint64_t variant = 0;
  if (address == 0 || !GuardedLoad(address, variant)) return;
  if (variant != 0 && !GuardedClassOf(variant)) return;
  WatchObject(variant);
  PacketBuilder reply("VALV");
  reply.UInt64(address);
  AppendVariantDescription(reply, reinterpret_cast<RuntimeObject*>(variant));
  DebuggerSendPacket(reply);
}

// Where the number of code points per character changes, in code points: "TS" pairs.
void DescribeTextRuns(const PacketParser& request) {
  const uint64_t text = request.UInt64(0);
  if (text == 0 || !IsReadableText(text)) return;
  PacketBuilder reply = PacketBuilder::EchoOf("TS", request);
  uint64_t runLength = 1;
  uint64_t position = 0;
  for (TextCharacterIterator character(reinterpret_cast<RuntimeText*>(text)); !character.AtEnd();
       character.Advance()) {
    uint64_t codePoints = 0;
    for (const char16_t unit : character.CurrentUnits()) {
      if (unit < 0xDC00 || unit > 0xDFFF) ++codePoints;
    }
    if (codePoints != runLength) {
      reply.UInt64(position).UInt64(codePoints);
      runLength = codePoints;
    }
    position += codePoints;
  }
  DebuggerSendPacket(reply);
}

void DescribeDelegateSignature(const PacketParser& request) {
  const uint64_t delegate = request.UInt64(0);
  const char* signature = nullptr;
  if (delegate == 0 || !GuardedLoad(delegate + offsetof(RuntimeDelegate, signature), signature)) {
    return;
  }
  std::string text;
  if (signature) {
    auto found = GuardedTerminated<char>(reinterpret_cast<uint64_t>(signature));
    if (!found) return;
    text = std::move(*found);
  }
  DebuggerSendPacket(PacketBuilder("VALDS").UInt64(delegate).Encoded(kWireUTF8, text));
}

bool IsPicture(const RuntimeClass* classPtr) {
  for (int depth = 0; classPtr && depth < 64; ++depth, classPtr = classPtr->base) {
    if (ClassName(classPtr) == "Picture") return true;
  }
  return false;
}

void DescribePictureMask(const PacketParser& request) {
  const uint64_t picture = request.UInt64(0);
  if (picture == 0 || !IsPicture(GuardedClassOf(picture))) return;
  ObjectHandle mask =
      ObjectHandle::Adopt(pictureMaskGetter(reinterpret_cast<RuntimeObject*>(picture), false));
  DebuggerSendPacket(PacketBuilder("PMD").UInt64(picture).Address(mask.Get()));
  if (mask) Debugger().keptObjects.push_back(std::move(mask));
}

struct InspectionCommand {
  std::string_view name;
  CommandHandler handle;
};

const InspectionCommand kInspectionCommands[] = {
    {"DB", [](const PacketParser& request) { ReplyWithValue<uint8_t>(request, "VAL8"); }},
    {"DH", [](const PacketParser& request) { ReplyWithValue<uint16_t>(request, "VAL16"); }},
    {"DW", [](const PacketParser& request) { ReplyWithValue<uint32_t>(request, "VAL32"); }},
    {"DL", [](const PacketParser& request) { ReplyWithValue<uint64_t>(request, "VAL64"); }},
    {"DPTR", [](const PacketParser& request) { ReplyWithValue<uint64_t>(request, "VALPTR"); }},
    {"DS", DescribeString},
    {"DT", DescribeText},
    {"DCS",
     [](const PacketParser& request) { ReplyWithTerminated<char>(request, "VALCS", kWireBytes); }},
    {"DCFS", [](const PacketParser&) {}},
    {"DPS", DescribePascalString},
    {"DWS",
     [](const PacketParser& request) {
       ReplyWithTerminated<wchar_t>(request, "VALWS", kWireWide);
     }},
    {"DO", DescribeObject},
    {"DAU", DescribeAuto},
    {"DOC", DescribeObjectClass},
    {"DSS", DescribeBytes},
    {"DDSG", DescribeDelegateSignature},
    {"SB", StoreValue<uint8_t>},
    {"SH", StoreValue<uint16_t>},
    {"SW", StoreValue<uint32_t>},
    {"SL", StoreValue<uint64_t>},
    {"SLW", StoreValue<uint64_t>},
    {"SF", StoreValue<uint32_t>},
    {"DTS", DescribeTextRuns},
    {"DTC", DescribeWholeText},
    {"GAD", ReadBytes},
    {"DABB", DescribeArray},
    {"SS", StoreString},
    {"SSS", StoreStringBytes},
    {"PMG", DescribePictureMask},
    {"DV", DescribeVariant},
};

}  // namespace

void AppendAutoDescription(PacketBuilder& reply, RuntimeAuto value) {
  WatchObject(value);
  const AutoTypes type = AutoTypeCodeOf(value);
  reply.UInt64(value).UInt32(static_cast<uint32_t>(type));
  if (type == AutoTypes::Object) {
    reply.Raw(ClassName(GuardedClassOf(static_cast<uint64_t>(value))));
  } else if (type == AutoTypes::Structure) {
    const AutoStructValue structure = GetAutoStructValue(value);
    reply.Raw(structure.name ? structure.name : "").Address(structure.data);
  } else if (type == AutoTypes::Array) {
    const ObjectHandle array =
        ObjectHandle::Adopt(reinterpret_cast<RuntimeObject*>(GetAutoArrayValue(value)));
    reply.Raw(ArrayElementTypeName(reinterpret_cast<RuntimeArray*>(array.Get())) + "()");
  }
}

void AppendVariantDescription(PacketBuilder& reply, RuntimeObject* variant) {
  constexpr int64_t kObjectType = 9;
  constexpr int64_t kStructureType = 36;
  reply.Address(variant);
  if (!variant) {
    reply.UInt32(0);
    return;
  }
  const int64_t type = VarType(variant);
  reply.UInt32(static_cast<uint32_t>(type));
  if (VariantIsArray(variant)) {
    const ObjectHandle array = ObjectHandle::Adopt(VariantToObject(variant));
    reply.Raw(ArrayElementTypeName(reinterpret_cast<RuntimeArray*>(array.Get())) + "()");
  } else if (type == kObjectType) {
    const ObjectHandle object = ObjectHandle::Adopt(VariantToObject(variant));
    reply.Raw(object ? ClassDisplayName(object->classPtr) : "");
  } else if (type == kStructureType) {
    const string name = AdoptString(StructureObjectName(variant));
    // The bytes belong to the conversion, which stays until the program resumes.
    string bytes = AdoptString(VariantToString(variant));
    reply.Raw(name.View()).Address(bytes.Data());
    Debugger().keptStrings.push_back(std::move(bytes));
  }
  Debugger().keptObjects.emplace_back(variant);
}

CommandHandler FindInspectionHandler(std::string_view name) {
  for (const InspectionCommand& command : kInspectionCommands) {
    if (command.name == name) return command.handle;
  }
  return nullptr;
}

namespace {

// One after the other, so that each destructor that this runs begins with nothing pending.
template <typename Handle>
void LetGoOfEach(std::vector<Handle>& handles) {
  for (Handle& handle : handles) {
    static_cast<void>(std::exchange(handle, Handle()));
    static_cast<void>(TakePendingException());
  }
  handles.clear();
}

}  // namespace

void ReleaseKeptValues() {
  DebuggerState& debugger = Debugger();
  // Moved out first: a release may run a destructor that reaches the stub.
  auto objects = std::move(debugger.keptObjects);
  auto texts = std::move(debugger.keptTexts);
  auto strings = std::move(debugger.keptStrings);
  auto autos = std::move(debugger.keptAutos);
  // What the program's destructors raise meanwhile is not the program's. The locks stay held, so
  // that another thread that waits at its statement stops there if a breakpoint or a step asks it
  // to, once the stop is over.
  const PendingExceptionAside aside;
  // In this order, which the notices of what they kept alive follow.
  LetGoOfEach(objects);
  LetGoOfEach(texts);
  LetGoOfEach(strings);
  LetGoOfEach(autos);
}

}  // namespace vell
