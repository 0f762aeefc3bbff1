/*
 * Reads the tag bits of an Auto word, fetches the value behind them and manages the boxes for
 * values that do not fit into the word. FindAutoTag sorts words by their low bits, and
 * AutoTypeCodeOf refines the object tag into Nil, box, array or plain object. The accessors build
 * on both: they try the tagged form first, where there is one, and then the box. A wrong kind
 * fails a check and reads as zero or null. Locking works on the tag alone, and destroying a box
 * releases its payload.
 */
#include "values/auto/auto_word.h"

#include <cstdlib>

#include "base/check.h"
#include "values/array/array.h"
#include "vell/string.h"
#include "vell/text.h"

namespace vell {
namespace {

// Shared by the destruction of a box and by NewAutoBox when it gets no memory. Numbers, Ptr and
// WindowPtr fall to the default because the box owns nothing for them; a new kind that owns memory
// needs a case here.
void ReleasePayload(AutoTypes type, const RuntimeAutoObject::Payload& payload) {
  switch (type) {
    case AutoTypes::Text: return RuntimeUnlockText(payload.textValue);
    case AutoTypes::String: return RuntimeUnlockString(payload.stringValue);
    case AutoTypes::CString: return RuntimeUnlockCString(payload.cString);
    case AutoTypes::WString: return UnlockWString(payload.wString);
    case AutoTypes::PString: return RuntimeUnlockPString(payload.pString);
    case AutoTypes::Structure:
      // Plain free, because both parts were allocated with strdup and malloc.
      std::free(payload.structValue.name);
      std::free(payload.structValue.data);
      return;
    default: return;
  }
}

void DestroyBox(RuntimeObject* object) {
  // The cast relies on this hook being installed only in sAutoClass, whose instances are all
  // RuntimeAutoObject.
  const auto& box = *static_cast<RuntimeAutoObject*>(object);
  ReleasePayload(box.type, box.u);
}

// The address of this record is what marks an object as a box. The instance size counts only the
// bytes beyond the RuntimeObject base.
RuntimeClass sAutoClass = {
    .name = "Auto",
    .instanceSize = sizeof(RuntimeAutoObject) - sizeof(RuntimeObject),
    .destructorHook = DestroyBox,
};

bool IsBox(RuntimeAuto value) {
  // Tagged words must be turned away before the class is read, since they hold numbers or the
  // addresses of other things. The wide tags 1 and 2 also leave at least one of the low three bits
  // set.
  if (value == kNilAuto || (value & kPointerTagMask) != 0) return false;
  return AutoPointer<RuntimeObject>(value)->classPtr == &sAutoClass;
}

// Expects a word with the object tag. Nil must be ruled out before the later tests, which look
// into the object.
AutoTypes TypeOfObject(RuntimeAuto value) {
  if (value == kNilAuto) return AutoTypes::Nil;
  if (IsBox(value)) return AutoBoxOf(value).type;
  return RuntimeObjectIsArray(AutoPointer<RuntimeObject>(value)) ? AutoTypes::Array
                                                                 : AutoTypes::Object;
}

// The payload of a box of one of two kinds. Any other word is reported and reads as zeros.
RuntimeAutoObject::Payload PayloadOf(RuntimeAuto value, AutoTypes type, AutoTypes otherType,
                                     const char* condition, const char* article, const char* name) {
  if (!VELL_CHECK_FORMAT(IsBox(value), "false", "Invalid %s value %p", name,
                         reinterpret_cast<void*>(value))) {
    return {};
  }
  const RuntimeAutoObject& box = AutoBoxOf(value);
  // Callers that accept a single kind pass it twice.
  if (box.type == type || box.type == otherType) return box.u;
  VELL_FAIL_FORMAT(condition, "Not %s: %ld", article, static_cast<long>(box.type));
  return {};
}

}  // namespace

AutoTag FindAutoTag(RuntimeAuto value) {
  // The two-bit tags must be tested first, because the third bit then belongs to the number: Int64
  // 1 is stored as 5, which matches no three-bit tag.
  const auto wide = static_cast<AutoTag>(value & ((1U << kWideTagBits) - 1));
  if (wide == AutoTag::kInt64 || wide == AutoTag::kUInt64) return wide;
  // The low two bits are now 0 or 3, so the low three can only be 0 (object), 4 (string), 3 (text)
  // or 7, which announces a one-byte tag.
  if ((value & kPointerTagMask) != kPointerTagMask) {
    return static_cast<AutoTag>(value & kPointerTagMask);
  }
  // Each one-byte tag ends in three set bits, but not each such byte is a tag: 0x57 gives
  // kInvalid.
  switch (const auto tag = static_cast<AutoTag>(static_cast<uint8_t>(value))) {
    case AutoTag::kInt8:
    case AutoTag::kInt16:
    case AutoTag::kInt32:
    case AutoTag::kUInt8:
    case AutoTag::kUInt16:
    case AutoTag::kUInt32:
    case AutoTag::kColor:
    case AutoTag::kBoolean: return tag;
    default: return AutoTag::kInvalid;
  }
}

AutoTag AutoTagOf(RuntimeAuto value) {
  const AutoTag tag = FindAutoTag(value);
  if (tag == AutoTag::kInvalid) {
    // When the check returns, the caller still receives kInvalid and has to cope with it;
    // AutoTypeCodeOf turns it into Nil.
    VELL_FAIL_FORMAT("false", "Unknown tagged ptr %p", reinterpret_cast<void*>(value));
  }
  return tag;
}

AutoTypes AutoTypeCodeOf(RuntimeAuto value) {
  switch (AutoTagOf(value)) {
    case AutoTag::kObject: return TypeOfObject(value);
    case AutoTag::kText: return AutoTypes::Text;
    case AutoTag::kString: return AutoTypes::String;
    case AutoTag::kInt8: return AutoTypes::Int8;
    case AutoTag::kInt16: return AutoTypes::Int16;
    case AutoTag::kInt32: return AutoTypes::Int32;
    case AutoTag::kInt64: return AutoTypes::Int64;
    case AutoTag::kUInt8: return AutoTypes::UInt8;
    case AutoTag::kUInt16: return AutoTypes::UInt16;
    case AutoTag::kUInt32: return AutoTypes::UInt32;
    case AutoTag::kUInt64: return AutoTypes::UInt64;
    case AutoTag::kColor: return AutoTypes::Color;
    case AutoTag::kBoolean: return AutoTypes::Boolean;
    case AutoTag::kInvalid: break;
  }
  return AutoTypes::Nil;
}

// The payload is taken over even on failure, so callers must not release it afterwards.
RuntimeAuto NewAutoBox(AutoTypes type, RuntimeAutoObject::Payload payload) {
  auto* const box = static_cast<RuntimeAutoObject*>(RuntimeNewObject(&sAutoClass));
  if (!box) {
    ReleasePayload(type, payload);
    return kNilAuto;
  }
  box->type = type;
  box->u = payload;
  // The object tag is 0, so the bare address serves as the word, and IsBox later recognises it by
  // its class.
  return reinterpret_cast<RuntimeAuto>(box);
}

const RuntimeAutoObject& AutoBoxOf(RuntimeAuto value) {
  // Static, so that the reference returned for a wrong word stays valid. A reference to a real box
  // lasts only as long as that box.
  static constexpr RuntimeAutoObject kNilBox{};
  if (!VELL_CHECK_AS(IsBox(value), "RuntimeObjectIsa(object, &sAutoClass)")) return kNilBox;
  return *AutoPointer<RuntimeAutoObject>(value);
}

// Lends the string without locking it. The box is tried second, for strings whose address had no
// room for a tag.
stringStorage* AutoStringValue(RuntimeAuto value) {
  if (AutoTagOf(value) == AutoTag::kString) return AutoPointer<stringStorage>(value);
  return PayloadOf(value, AutoTypes::String, AutoTypes::String, "object->type == AutoTypes::String",
                   "a string", "string")
      .stringValue;
}

RuntimeText* AutoTextValue(RuntimeAuto value) {
  if (AutoTagOf(value) == AutoTag::kText) return AutoPointer<RuntimeText>(value);
  return PayloadOf(value, AutoTypes::Text, AutoTypes::Text, "object->type == AutoTypes::Text",
                   "a text", "text")
      .textValue;
}

int64_t AutoSignedValue(RuntimeAuto value) {
  switch (AutoTagOf(value)) {
    // The narrow cast restores the sign: the word for Int8 -1 yields 0xFFFFFFFF, which is cut to
    // 0xFF and read as -1.
    case AutoTag::kInt8: return static_cast<int8_t>(SmallAutoValue(value));
    case AutoTag::kInt16: return static_cast<int16_t>(SmallAutoValue(value));
    case AutoTag::kInt32: return static_cast<int32_t>(SmallAutoValue(value));
    // The cast must come before the shift, so that the sign bit is copied down: the word for -1
    // ends in 0xFD and comes back as -1. An unsigned shift would give a huge positive number.
    case AutoTag::kInt64: return static_cast<int64_t>(value) >> kWideTagBits;
    default:
      return PayloadOf(value, AutoTypes::Int32, AutoTypes::Int64,
                       "object->type == AutoTypes::Int32 || object->type == AutoTypes::Int64",
                       "an integer", "Integer")
          .signedValue;
  }
}

uint64_t AutoUnsignedValue(RuntimeAuto value) {
  switch (AutoTagOf(value)) {
    case AutoTag::kUInt8: return static_cast<uint8_t>(SmallAutoValue(value));
    case AutoTag::kUInt16: return static_cast<uint16_t>(SmallAutoValue(value));
    case AutoTag::kUInt32: return SmallAutoValue(value);
    // Here the shift has to bring in zeros, so the word stays unsigned: 14 gives 3.
    case AutoTag::kUInt64: return value >> kWideTagBits;
    default:
      return PayloadOf(value, AutoTypes::UInt32, AutoTypes::UInt64,
                       "object->type == AutoTypes::UInt32 || object->type == AutoTypes::UInt64",
                       "an unsigned integer", "UInteger")
          .unsignedValue;
  }
}

// Floating-point numbers have no tagged form, so each one is read from a box. Singles are stored
// as doubles and need no separate path.
double AutoDoubleValue(RuntimeAuto value) {
  return PayloadOf(value, AutoTypes::Single, AutoTypes::Double,
                   "(object->type == AutoTypes::Single) || (object->type == AutoTypes::Double)",
                   "a double", "Double")
      .doubleValue;
}

int64_t AutoCurrencyValue(RuntimeAuto value) {
  return PayloadOf(value, AutoTypes::Currency, AutoTypes::Currency,
                   "object->type == AutoTypes::Currency", "a currency", "Currency")
      .signedValue;
}

// Colors exist only as tagged words, so there is no box to fall back on.
uint32_t AutoColorValue(RuntimeAuto value) {
  if (AutoTagOf(value) == AutoTag::kColor) return SmallAutoValue(value);
  VELL_FAIL_FORMAT("false", "Invalid Color value %p", reinterpret_cast<void*>(value));
  return 0;
}

// The name and data pointers in the result still belong to the box, so they must not be freed and
// are good only while it lives.
AutoStructValue GetAutoStructValue(RuntimeAuto value) {
  const AutoTypes type = AutoTypeCodeOf(value);
  if (type == AutoTypes::Structure) return AutoBoxOf(value).u.structValue;
  VELL_FAIL_FORMAT("type == AutoTypes::Structure", "%ld", static_cast<long>(type));
  return {};
}

RuntimeArray* GetAutoArrayValue(RuntimeAuto value) {
  const AutoTypes type = AutoTypeCodeOf(value);
  // Unlike the string and text accessors, this hands out a reference that the caller has to
  // release.
  if (type == AutoTypes::Array) return ArrayHandle(AutoPointer<RuntimeArray>(value)).Release();
  VELL_FAIL_FORMAT("false", "not an array: %ld", static_cast<long>(type));
  return nullptr;
}

}  // namespace vell

using namespace vell;

void RuntimeLockAuto(RuntimeAuto value) {
  switch (AutoTagOf(value)) {
    // Covers boxes and arrays as well as plain objects. For a boxed String the box is locked, not
    // the string in it.
    case AutoTag::kObject: RuntimeLockObject(AutoPointer<RuntimeObject>(value)); break;
    case AutoTag::kText: RuntimeLockText(AutoPointer<RuntimeText>(value)); break;
    case AutoTag::kString: RuntimeLockString(AutoPointer<stringStorage>(value)); break;
    default: break;
  }
}

void RuntimeUnlockAuto(RuntimeAuto value) {
  switch (AutoTagOf(value)) {
    // When this drops the last reference to a box, its destructor hook releases the payload.
    case AutoTag::kObject: RuntimeUnlockObject(AutoPointer<RuntimeObject>(value)); break;
    case AutoTag::kText: RuntimeUnlockText(AutoPointer<RuntimeText>(value)); break;
    case AutoTag::kString: RuntimeUnlockString(AutoPointer<stringStorage>(value)); break;
    default: break;
  }
}

void RuntimeLockUnlockAuto(RuntimeAuto valueToLock, RuntimeAuto valueToUnlock) {
  // Locking first matters when both words refer to the same object: unlocking first could destroy
  // it before it is locked again.
  RuntimeLockAuto(valueToLock);
  RuntimeUnlockAuto(valueToUnlock);
}
